/*
 * Builds a zip archive in memory in one forward pass. Each part is compressed first, so its CRC
 * and sizes are known when its local header is written and nothing is patched afterwards. Every
 * part also adds a record to a separate directory string, which follows the last part and is
 * itself followed by the end record. Failures in zlib leave as std::runtime_error.
 */
#include "tools/workbook/zip_write.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

namespace tools::workbook {

namespace {

// The year counts from 1980 in bits 9 and up, the month sits in bits 5 to 8 and the day in the low
// five, which gives 33 here. Month and day start at 1, so a plain 0 would be no valid date.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01

// Appends the low `width` bytes of `value`, lowest first, whatever the machine's own byte order:
// 0x04034b50 in 4 bytes becomes 50 4B 03 04, which starts with "PK". Higher bytes are dropped.
void Put(std::string& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// A deflate stream, ended with its owner, whatever throws meanwhile.
class TDeflater {
 public:
  TDeflater() {
    // Negative window bits make zlib write a raw deflate stream, without its own header and
    // checksum; zip method 8 wants exactly that.
    if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
      throw std::runtime_error("zlib start niet");
    }
  }
  ~TDeflater() { deflateEnd(&stream_); }
  // zlib's internal state points back to its z_stream, so a copy would be unusable and would be
  // ended twice.
  TDeflater(const TDeflater&) = delete;
  TDeflater& operator=(const TDeflater&) = delete;
  z_stream& Stream() { return stream_; }

 private:
  z_stream stream_{};
};

std::string Deflate(std::string_view bytes) {
  TDeflater deflater;
  z_stream& stream = deflater.Stream();
  // deflateBound gives the worst-case size, so a single Z_FINISH call has room for the whole
  // stream; any result but Z_STREAM_END is therefore a failure.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("zlib pakt niet in");
  out.resize(stream.total_out);
  return out;
}

}  // namespace

std::string WriteZip(const std::vector<TZipPart>& parts, bool storeFirst) {
  std::string archive;
  std::string directory;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const TZipPart& part = parts[i];
    const bool stored = storeFirst && i == 0;
    const std::string data = stored ? part.bytes : Deflate(part.bytes);
    // The CRC covers the uncompressed bytes, also for a deflated part.
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(part.bytes.data()),
                                         static_cast<uInt>(part.bytes.size())));
    // Taken before anything of this part is appended, so it points at the signature of its local
    // header.
    const auto offset = static_cast<std::uint32_t>(archive.size());
    // The fields both headers share: version 2.0, UTF-8 names, method,
    // time, date, CRC and sizes.
    std::string common;
    Put(common, 20, 2);
    Put(common, 1 << 11, 2);
    Put(common, stored ? 0 : 8, 2);
    Put(common, 0, 2);
    Put(common, kDosDate, 2);
    Put(common, crc, 4);
    Put(common, static_cast<std::uint32_t>(data.size()), 4);
    Put(common, static_cast<std::uint32_t>(part.bytes.size()), 4);
    Put(common, static_cast<std::uint32_t>(part.name.size()), 2);
    Put(common, 0, 2);  // no extra field

    Put(archive, 0x04034b50, 4);
    archive += common + part.name + data;

    Put(directory, 0x02014b50, 4);
    Put(directory, 20, 2);  // made by: MS-DOS, 2.0
    // Only the fixed fields are shared: the name follows them at once in a local header, but comes
    // after the offset in a directory record.
    directory += common;
    Put(directory, 0, 2);  // comment
    Put(directory, 0, 2);  // disk
    Put(directory, 0, 2);  // internal attributes
    Put(directory, 0, 4);  // external attributes
    Put(directory, offset, 4);
    directory += part.name;
  }
  // The directory's start, which the end record needs, has to be noted before the directory is
  // appended.
  const auto where = static_cast<std::uint32_t>(archive.size());
  archive += directory;
  Put(archive, 0x06054b50, 4);
  Put(archive, 0, 2);
  Put(archive, 0, 2);
  // The count goes in twice: entries on this disk and entries in total.
  Put(archive, static_cast<std::uint32_t>(parts.size()), 2);
  Put(archive, static_cast<std::uint32_t>(parts.size()), 2);
  Put(archive, static_cast<std::uint32_t>(directory.size()), 4);
  Put(archive, where, 4);
  Put(archive, 0, 2);
  return archive;
}

}  // namespace tools::workbook
