#include <algorithm>

#include "platform/read_file.h"
#include "platform/system_error.h"

namespace platform {

std::string ReadAll(const std::filesystem::path& path, std::size_t cap) {
  constexpr std::size_t kFirstRead = 64 * 1024;
  TReadFile file(path);
  std::string bytes;
  std::size_t size = 0;
  // One byte more than the file holds, so that the first read that comes
  // back empty needs no second buffer.
  bytes.resize(std::clamp<std::size_t>(file.SizeHint() + 1, 1, kFirstRead));
  for (;;) {
    if (size == bytes.size()) bytes.resize(std::min(bytes.size() * 2, cap + 1));
    const std::size_t got = file.Read(bytes.data() + size, bytes.size() - size);
    size += got;
    if (size > cap) {
      throw ESystemError(TOperation::Read, path, FileTooLargeNumber(), TErrorKind::TooLarge);
    }
    if (got == 0) break;
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace platform
