#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace quiz_check {

// quiz-check with its arguments (the program's name left out), writing
// its report to `out` and complaints to `err`. Returns the exit status:
// 0 clean, 1 warnings, 2 a category cannot be loaded, the arguments are
// wrong or the report cannot be written.
int RunQuizCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 std::istream* terminal = nullptr);

// The same started on its own (a double-click, or a folder dropped onto
// it): checks the folder dropped, or `folder`, the categories' folder
// beside the program.
int RunQuizCheckOnItsOwn(const std::vector<std::string>& files, const std::string& folder,
                         std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace quiz_check
