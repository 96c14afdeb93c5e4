#pragma once

#include <stdexcept>
#include <string>

namespace tools::store {

// What a failed change left in the folder. The teacher is told it in the
// message; the tests hold it against the folder.
enum class TLeft {
  Unchanged,        // this run changed no category file
  PutBack,          // what it replaced is back: the category is as it was
  NextRunFinishes,  // half replaced; the record says the new files go in next time
  NextRunPutsBack,  // half replaced; the record says the old files come back next time
  New,              // the new files are in place; only tidying up failed
};

// A change of the folder that failed or was refused, with a Dutch message
// that ends in what it left.
class EStoreError : public std::runtime_error {
 public:
  EStoreError(const std::string& message, TLeft left) : std::runtime_error(message), left_(left) {}
  TLeft Left() const { return left_; }

 private:
  TLeft left_;
};

}  // namespace tools::store
