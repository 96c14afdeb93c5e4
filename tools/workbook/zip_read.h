#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The parts of a zip archive (an .xlsx or .ods workbook), read from its
// central directory with every size bounded: an archive can make the tool
// spend no more than its own size plus one part's cap. Names from the
// archive only ever pick parts; they never become file names.
namespace tools::workbook {

// No part the tools read is larger in a real workbook (100 questions make
// some 100 KB), and this stays well below the game's own file cap.
inline constexpr std::size_t kMaxPartBytes = std::size_t{16} << 20;
// A part above kRatioFreeBytes may not inflate more than this many times
// its compressed size: deflate can reach about 1,000, real sheets some 20.
inline constexpr std::size_t kMaxRatio = 200;
inline constexpr std::size_t kRatioFreeBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxEntries = 10000;
inline constexpr std::size_t kMaxNameBytes = 1024;

class TZipReader {
 public:
  // Throws EWorkbookError for anything but a whole, plain zip archive. The
  // reader keeps a view of `archive`, whose bytes must outlive it.
  explicit TZipReader(std::string_view archive);

  bool Has(std::string_view name) const;
  // A part's bytes, inflated and checked against its CRC-32; throws
  // EWorkbookError when it is missing, too large or damaged.
  std::string Read(std::string_view name) const;

 private:
  struct TEntry {
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0;
    std::uint64_t size = 0;
    std::uint64_t local = 0;  // offset of its local header
  };
  const TEntry* Find(std::string_view name) const;

  std::string_view archive_;
  std::vector<TEntry> entries_;
};

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Mutated parts rarely keep their checksum: a fuzzer turns the check off so
// that its search reaches the XML behind it. Tests and the tools keep it.
void SkipChecksums();
#endif

}  // namespace tools::workbook
