#include "quiz/text_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <utility>

#include "quiz/io_error.h"

namespace quiz {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1a';

}  // namespace

TTextReader::TTextReader(std::string path) : path_(std::move(path)) {}

TTextReader::~TTextReader() {
  if (fd_ >= 0) ::close(fd_);
}

void TTextReader::Open() {
  // Non-blocking, so that a pipe standing in for a category file cannot
  // stall the game; regular files ignore the flag.
  fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw EInOutError(OpenErrorCode(errno, path_));
  buffer_.resize(kBufferSize);
}

int TTextReader::Peek() {
  if (ended_) return -1;
  if (pos_ == end_) {
    ssize_t got = 0;
    do {
      got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      if (errno == EAGAIN) {  // an empty pipe: nothing more to come now
        ended_ = true;
        return -1;
      }
      throw EInOutError(ReadErrorCode(errno));
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    if (end_ == 0) {
      ended_ = true;
      return -1;
    }
  }
  const char c = buffer_[pos_];
  if (c == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

bool TTextReader::Eof() { return Peek() < 0; }

std::size_t TTextReader::AppendLine(std::string& out, std::size_t limit) {
  std::size_t taken = 0;
  while (taken < limit) {
    const int next = Peek();
    if (next < 0 || next == kLineFeed) break;
    // Copy a run of plain characters at once; stop at anything special.
    std::size_t run = pos_;
    while (run < end_ && taken < limit) {
      const char c = buffer_[run];
      if (c == kLineFeed || c == kCarriageReturn || c == kCtrlZ) break;
      ++run;
      ++taken;
    }
    out.append(buffer_.data() + pos_, run - pos_);
    pos_ = run;
    if (pos_ < end_ && buffer_[pos_] == kCarriageReturn) ++pos_;
  }
  return taken;
}

std::string TTextReader::ReadRest() {
  std::string line;
  AppendLine(line, std::numeric_limits<std::size_t>::max());
  return line;
}

std::string TTextReader::ReadUpTo(std::size_t n) {
  std::string text;
  AppendLine(text, n);
  return text;
}

void TTextReader::SkipLine() {
  for (int next = Peek(); next >= 0; next = Peek()) {
    ++pos_;
    if (next == kLineFeed) return;
  }
}

}  // namespace quiz
