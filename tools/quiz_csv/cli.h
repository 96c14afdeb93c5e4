#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools {

// quiz-import and quiz-export with their arguments (the program's name
// left out). Exit status 0 done, 2 nothing written (the complaint on `err`).
int RunQuizImport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
int RunQuizExport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tools
