// The tools' words in a console window: the program speaks UTF-8, and a
// console shows it right only when given UTF-16 (a console told UTF-8 still
// shows "één" as "Ã©Ã©n" where a character's bytes reach it in two writes).
#include <windows.h>

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/process.h"
#include "platform/win32/utf16.h"

namespace platform {

namespace {

// The bytes of `text` up to its last whole UTF-8 character: what follows
// waits for the rest of its bytes.
std::size_t WholeCharacters(const std::string& text) {
  std::size_t end = text.size();
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto c = static_cast<unsigned char>(text[text.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (length > back) end = text.size() - back;
    break;
  }
  return end;
}

// Writes what the program says to a console as UTF-16, a line at a time
// (and whatever is there before input is read).
class TConsoleBuffer : public std::streambuf {
 public:
  explicit TConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (c == '\n') Write();
    return c;
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    pending_.append(text, static_cast<std::size_t>(count));
    if (pending_.find('\n') != std::string::npos || pending_.size() > 4096) Write();
    return count;
  }
  int sync() override { return Write() ? 0 : -1; }

 private:
  bool Write() {
    const std::size_t whole = WholeCharacters(pending_);
    const std::wstring text = win32::Utf16(std::string_view(pending_).substr(0, whole));
    pending_.erase(0, whole);
    for (std::size_t at = 0; at < text.size();) {
      DWORD written = 0;
      const DWORD count = static_cast<DWORD>(std::min<std::size_t>(text.size() - at, 8192));
      if (::WriteConsoleW(console_, text.data() + at, count, &written, nullptr) == 0 ||
          written == 0) {
        return false;
      }
      at += written;
    }
    return true;
  }

  HANDLE console_;
  std::string pending_;
};

// The stream's writes go to the console through UTF-16 when its handle is
// one; to a file or a pipe its bytes go as they are, UTF-8.
void ThroughConsole(std::ostream& stream, DWORD which) {
  const HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetConsoleMode(handle, &mode) == 0) {
    return;
  }
  static TConsoleBuffer* buffers[2] = {};
  TConsoleBuffer*& buffer = buffers[which == STD_OUTPUT_HANDLE ? 0 : 1];
  if (buffer == nullptr) buffer = new TConsoleBuffer(handle);  // lives as long as the stream
  stream.flush();
  stream.rdbuf(buffer);
}

}  // namespace

void UseUtf8Console() {
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleCP(CP_UTF8);
  ThroughConsole(std::cout, STD_OUTPUT_HANDLE);
  ThroughConsole(std::cerr, STD_ERROR_HANDLE);
}

}  // namespace platform
