#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace quiz {

// Options a and b sit in fixed columns of this many characters.
inline constexpr std::size_t kOptionWidth = 30;

// One question slot. AntwoordA and AntwoordB never hold more than
// kOptionWidth bytes; all fields are the file's bytes, untrimmed.
struct TAllevragen {
  std::string Vraag;
  std::string AntwoordA;
  std::string AntwoordB;
  std::string AntwoordC;
  std::string Sleutel;

  bool operator==(const TAllevragen&) const = default;
};

// The question table: slots 1 to kSlots; there is no slot 0. Any other
// index throws std::out_of_range, so no caller can reach past the table.
class TVragenlijst {
 public:
  static constexpr int kSlots = 100;

  TAllevragen& operator[](int slot) { return slots_.at(Index(slot)); }
  const TAllevragen& operator[](int slot) const { return slots_.at(Index(slot)); }

 private:
  static std::size_t Index(int slot) {
    // A negative slot wraps to a huge index, which at() refuses as well.
    return static_cast<std::size_t>(slot) - 1;
  }

  std::array<TAllevragen, kSlots> slots_{};
};

}  // namespace quiz
