/*
 * Reads parts from a zip archive held in memory. The constructor finds the end record, walks the
 * central directory it points to and keeps an entry for each part; it unpacks nothing. Read then
 * finds an entry by name, holds its sizes against the limits, and only after that locates, unpacks
 * and checks the data. Offsets and lengths come from the archive itself, so each is checked
 * against its bounds before bytes are read through it.
 */
#include "tools/workbook/zip_read.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <set>

#include "tools/workbook/workbook_error.h"

namespace tools::workbook {

namespace {

// Signatures as Little reads them: the bytes 50 4B 05 06 give 0x06054b50.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
// The sizes of the fixed part of each record; names, extra fields and comments come after it.
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// Zip numbers have their lowest byte first, so this goes from the last byte to the first: 50 4B
// gives 0x4B50. The width is at most 4, and the caller makes sure that at + width lies within
// `bytes`.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = width; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

// Never returns, which is why callers go on without a return after it, as Read does after a null
// entry.
[[noreturn]] void Damaged(const std::string& why) {
  throw EWorkbookError("de werkmap is beschadigd of onvolledig (" + why + ")");
}

// An inflate stream, ended with its owner, whatever throws meanwhile.
class TInflater {
 public:
  TInflater() {
    // Negative window bits mean raw deflate data: a zip entry has no zlib header or checksum
    // around it. If this throws, the destructor does not run, and there is no stream to end.
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) throw EWorkbookError("zlib start niet");
  }
  ~TInflater() { inflateEnd(&stream_); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;
  z_stream& Stream() { return stream_; }

 private:
  // Zeroed, so that zlib uses its own allocation functions.
  z_stream stream_{};
};

// The output gets its full size up front, so the caller has to have limited `size` already. One
// call with Z_FINISH does all the work.
std::string Inflate(std::string_view data, std::size_t size, std::string_view name) {
  std::string out(size, '\0');
  TInflater inflater;
  z_stream& stream = inflater.Stream();
  // zlib's input pointer is not const by default, but inflate only reads through it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  // A stream that wants to go on with its output full holds more than
  // the directory says: never given the room.
  const bool whole = status == Z_STREAM_END && stream.total_out == size;
  if (!whole) Damaged(std::string(name) + " pakt niet goed uit");
  return out;
}

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
bool checksums_checked = true;
#else
// A constant in ordinary builds, so that nothing can switch the checksum off there.
constexpr bool checksums_checked = true;
#endif

}  // namespace

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
void SkipChecksums() { checksums_checked = false; }
#endif

TZipReader::TZipReader(std::string_view archive) : archive_(archive) {
  if (archive.size() < kEndSize) Damaged("te kort");
  // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
  std::size_t end = std::string_view::npos;
  // For an archive of 100,000 bytes this is 100,000 - 22 - 65,535 = 34,443; a shorter one is
  // searched down to 0.
  const std::size_t lowest =
      archive.size() > kEndSize + 0xFFFF ? archive.size() - kEndSize - 0xFFFF : 0;
  // Goes backwards from the last place the record fits. The test comes before the decrement, so
  // `at` reaches `lowest`, even 0, without wrapping round.
  for (std::size_t at = archive.size() - kEndSize + 1; at-- > lowest;) {
    if (Little(archive, at, 4) == kEndSignature &&
        at + kEndSize + Little(archive, at + 20, 2) == archive.size()) {
      end = at;
      break;
    }
  }
  if (end == std::string_view::npos) Damaged("het einde van het archief ontbreekt");
  const std::uint32_t count = Little(archive, end + 10, 2);
  const std::uint32_t directorySize = Little(archive, end + 12, 4);
  const std::uint32_t directory = Little(archive, end + 16, 4);
  // Both disk numbers have to be 0, and the count for this disk equal to the total.
  if (Little(archive, end + 4, 2) != 0 || Little(archive, end + 6, 2) != 0 ||
      Little(archive, end + 8, 2) != count) {
    Damaged("een archief over meer delen");
  }
  // Fields filled with ones say that the real value is in a zip64 record.
  if (count == 0xFFFF || directory == 0xFFFFFFFF) Damaged("zip64 wordt niet gelezen");
  if (count > kMaxEntries) Damaged("meer dan " + std::to_string(kMaxEntries) + " delen");
  // Added in 64 bits, as two 32-bit values could wrap round to a small sum.
  if (std::uint64_t{directory} + directorySize > end) Damaged("de inhoudsopgave valt erbuiten");

  std::set<std::string, std::less<>> seen;
  std::size_t at = directory;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The fixed part has to fit before its fields are read; the lengths found in it are then
    // checked before the name is taken.
    if (at + kCentralSize > end || Little(archive, at, 4) != kCentralSignature) {
      Damaged("de inhoudsopgave houdt op");
    }
    TEntry entry;
    entry.flags = static_cast<std::uint16_t>(Little(archive, at + 8, 2));
    entry.method = static_cast<std::uint16_t>(Little(archive, at + 10, 2));
    entry.crc = Little(archive, at + 16, 4);
    entry.compressed = Little(archive, at + 20, 4);
    entry.size = Little(archive, at + 24, 4);
    const std::size_t nameLength = Little(archive, at + 28, 2);
    const std::size_t extra = Little(archive, at + 30, 2);
    const std::size_t comment = Little(archive, at + 32, 2);
    entry.local = Little(archive, at + 42, 4);
    if (at + kCentralSize + nameLength + extra + comment > end)
      Damaged("de inhoudsopgave houdt op");
    if (nameLength > kMaxNameBytes) Damaged("een naam van meer dan 1024 bytes");
    entry.name = archive.substr(at + kCentralSize, nameLength);
    // Find returns the first match, so a second part of the same name would otherwise go
    // unnoticed.
    if (!seen.insert(entry.name).second)
      Damaged("het deel " + entry.name + " staat er twee keer in");
    entries_.push_back(std::move(entry));
    at += kCentralSize + nameLength + extra + comment;
  }
}

// The pointer is into entries_, and null when no part has this exact name.
const TZipReader::TEntry* TZipReader::Find(std::string_view name) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [name](const TEntry& entry) { return entry.name == name; });
  return found == entries_.end() ? nullptr : &*found;
}

bool TZipReader::Has(std::string_view name) const { return Find(name) != nullptr; }

std::string TZipReader::Read(std::string_view name) const {
  const TEntry* entry = Find(name);
  if (entry == nullptr) Damaged("het deel " + std::string(name) + " ontbreekt");
  // Bit 0 of the flags marks an encrypted entry.
  if ((entry->flags & 1) != 0) {
    throw EWorkbookError("de werkmap is met een wachtwoord versleuteld; sla haar zonder op");
  }
  // The size limits come before Inflate, which allocates as much as the directory claims.
  if (entry->size > kMaxPartBytes) {
    throw EWorkbookError("het deel " + entry->name + " is groter dan " +
                         std::to_string(kMaxPartBytes >> 20) +
                         " MiB; zo groot is geen blad met vragen");
  }
  if (entry->size > kRatioFreeBytes &&
      entry->size / std::max<std::uint64_t>(entry->compressed, 1) > kMaxRatio) {
    throw EWorkbookError("het deel " + entry->name +
                         " pakt uit tot meer dan 200 keer zijn grootte; dat doet geen werkmap");
  }
  // Each offset is held against the archive's size before it is used as
  // one, which a 32-bit size (the web build's) also holds.
  if (entry->local + kLocalSize > archive_.size()) {
    Damaged("het deel " + entry->name + " ontbreekt");
  }
  const auto local = static_cast<std::size_t>(entry->local);
  if (Little(archive_, local, 4) != kLocalSignature) {
    Damaged("het deel " + entry->name + " ontbreekt");
  }
  // The local header has its own name and extra lengths, which may differ from the directory's, so
  // the data's start is worked out from these. The sizes come from the directory, as a local
  // header may leave them at 0.
  const std::uint64_t data =
      local + kLocalSize + Little(archive_, local + 26, 2) + Little(archive_, local + 28, 2);
  if (data + entry->compressed > archive_.size()) Damaged("het deel " + entry->name + " houdt op");
  const std::string_view compressed =
      archive_.substr(static_cast<std::size_t>(data), static_cast<std::size_t>(entry->compressed));
  std::string bytes;
  if (entry->method == kStored) {
    // Stored data is not packed, so the two sizes have to be equal.
    if (entry->compressed != entry->size) Damaged("het deel " + entry->name + " klopt niet");
    bytes = compressed;
  } else if (entry->method == kDeflated) {
    bytes = Inflate(compressed, static_cast<std::size_t>(entry->size), entry->name);
  } else {
    Damaged("het deel " + entry->name + " is op een onbekende manier ingepakt");
  }
  // The checksum is over the unpacked bytes, so this one check serves both methods.
  if (checksums_checked && crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                 static_cast<uInt>(bytes.size())) != entry->crc) {
    Damaged("het deel " + entry->name + " is beschadigd");
  }
  return bytes;
}

}  // namespace tools::workbook
