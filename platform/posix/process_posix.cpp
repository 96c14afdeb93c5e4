/*
 * Answers two of the start-up questions with fixed results and asks isatty and the /proc link to
 * the running program for the others.
 */
#include <unistd.h>

#include "platform/process.h"

namespace platform {

bool ConsoleOfItsOwn() { return false; }

void UseUtf8Console() {}

bool InputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without a readable link the current folder stands in.
  return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace platform
