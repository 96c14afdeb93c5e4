#pragma once

#include <stdexcept>

namespace tools::workbook {

// A workbook that cannot be read, said in Dutch for the teacher.
class EWorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tools::workbook
