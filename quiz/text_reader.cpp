#include "quiz/text_reader.h"

#include "platform/paths.h"
#include "quiz/io_error.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <limits>
#include <utility>

namespace quiz {

namespace {

// The fuzz build makes it small, so that short inputs refill it too.
#ifdef QUIZ_READER_BUFFER
constexpr std::size_t kBufferSize = QUIZ_READER_BUFFER;
#else
constexpr std::size_t kBufferSize = 64 * 1024;
#endif
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kCtrlZ = '\x1a';

// The first LF, CR or Ctrl-Z in [begin, end), or end. Lines run to
// megabytes, so this is the loader's inner loop: sixteen bytes a step where
// the processor allows.
const char* FindLineSpecial(const char* begin, const char* end) {
  const char* p = begin;
#ifdef __SSE2__
  const __m128i lineFeed = _mm_set1_epi8(kLineFeed);
  const __m128i carriageReturn = _mm_set1_epi8(kCarriageReturn);
  const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
  for (; end - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(block, lineFeed), _mm_cmpeq_epi8(block, carriageReturn)),
        _mm_cmpeq_epi8(block, ctrlZ));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  for (; p < end; ++p) {
    if (*p == kLineFeed || *p == kCarriageReturn || *p == kCtrlZ) return p;
  }
  return end;
}

// The file layer's failures as the game reports them.
template <typename TCall>
auto AsGameFailure(TCall call) {
  try {
    return call();
  } catch (const platform::ESystemError& failure) {
    throw GameFailure(failure);
  }
}

std::unique_ptr<platform::TReadFile> OpenFile(const std::string& path) {
  return AsGameFailure(
      [&] { return std::make_unique<platform::TReadFile>(platform::PathOf(path)); });
}

std::size_t ReadSome(platform::TReadFile& file, char* buffer, std::size_t size) {
  return AsGameFailure([&] { return file.Read(buffer, size); });
}

}  // namespace

TTextReader::TTextReader(std::string path) : path_(std::move(path)) {}

void TTextReader::Open() {
  file_ = OpenFile(path_);
  // A small file needs no large buffer; the buffer is not cleared, only
  // ever filled by reads.
  const std::size_t size = file_->SizeHint();
  capacity_ = size == 0 ? kBufferSize : std::clamp<std::size_t>(size + 1, 1, kBufferSize);
  buffer_.reset(new char[capacity_]);
}

int TTextReader::Peek() {
  if (ended_) return -1;
  if (pos_ == end_) {
    const std::size_t got = ReadSome(*file_, buffer_.get(), capacity_);
    total_ += got;
    if (total_ > kMaxFileBytes) throw FileTooLarge();
    pos_ = 0;
    end_ = got;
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
    // Copy a run of plain characters at once; it ends at anything special
    // or at the limit, and holds no CR, so every byte of it counts.
    const char* begin = buffer_.get() + pos_;
    const std::size_t room = std::min(end_ - pos_, limit - taken);
    const char* stop = FindLineSpecial(begin, begin + room);
    const auto run = static_cast<std::size_t>(stop - begin);
    out.append(begin, run);
    taken += run;
    pos_ += run;
    if (pos_ < end_ && buffer_[pos_] == kCarriageReturn) ++pos_;
    // A line that runs on past the buffer may run to the end of the file:
    // room for that once, rather than growing a megabyte line step by step.
    if (pos_ == end_ && file_->SizeHint() > total_) {
      out.reserve(out.size() + std::min(file_->SizeHint() - total_, limit - taken));
    }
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
  // Runs of plain bytes at once, as in AppendLine; Peek refills the buffer
  // and marks a Ctrl-Z as the end.
  while (Peek() >= 0) {
    const char* begin = buffer_.get() + pos_;
    const char* stop = FindLineSpecial(begin, buffer_.get() + end_);
    pos_ = static_cast<std::size_t>(stop - buffer_.get());
    if (pos_ == end_ || *stop == kCtrlZ) continue;
    ++pos_;
    if (*stop == kLineFeed) return;
  }
}

}  // namespace quiz
