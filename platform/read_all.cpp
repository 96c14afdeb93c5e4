#include <algorithm>

#include "platform/read_file.h"
#include "platform/system_error.h"

namespace platform {

std::string ReadAll(const std::filesystem::path& path, std::size_t cap) {
  constexpr std::size_t kUnknownSize = 64 * 1024;
  TReadFile file(path);
  std::string bytes;
  std::size_t size = 0;
  // Room for the whole file and one byte more, so that the read that finds
  // its end needs no second buffer; a file of unknown size grows as read.
  const std::size_t hint = file.SizeHint();
  bytes.resize(hint == 0 ? kUnknownSize : std::min(hint, cap) + 1);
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
