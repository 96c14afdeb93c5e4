#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/read_file.h"

namespace quiz {

// Reads one category file line by line, byte for byte, through a buffer.
//  - A line ends at LF; every CR is dropped, so CR LF ends a line as well
//    and a lone CR vanishes from the text.
//  - A Ctrl-Z ends the file's data wherever it stands: the text before it
//    still counts, nothing after it is read. (At the start of a line this
//    simply means the file has ended.)
// Failures throw EInOutError.
//
// No category needs more than kMaxFileBytes: reading past them fails as
// the system's "file too large", so that an endless device or a huge file
// cannot take the machine's memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

class TTextReader {
 public:
  explicit TTextReader(std::string path);
  TTextReader(const TTextReader&) = delete;
  TTextReader& operator=(const TTextReader&) = delete;

  // Opens an existing file for reading.
  void Open();
  // True once no further data can be read.
  bool Eof();
  // The rest of the current line; the line end stays unread.
  std::string ReadRest();
  // At most `n` characters of the current line, not counting dropped CRs.
  std::string ReadUpTo(std::size_t n);
  // Discards everything up to and including the next LF.
  void SkipLine();

 private:
  // The next byte, or -1 at the end of the data. Refills the buffer.
  int Peek();
  // Appends line text from the buffer until a line end, the end of data or
  // `limit` characters; returns how many characters it appended.
  std::size_t AppendLine(std::string& out, std::size_t limit);

  std::string path_;
  std::unique_ptr<platform::TReadFile> file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::size_t total_ = 0;  // bytes read from the file so far
};

}  // namespace quiz
