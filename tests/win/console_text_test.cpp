// What the tools write reaches a console window whole: Dutch letters, also
// when a character's bytes come in two writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <iostream>
#include <string>

#include "platform/process.h"

namespace quiz::test {
namespace {

// The text of the console's row `row`, without the blanks after it.
std::wstring Row(HANDLE console, short row) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(console, &info) == 0) return L"(no screen buffer)";
  std::wstring text(static_cast<std::size_t>(info.dwSize.X), L' ');
  DWORD read = 0;
  ::ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), {0, row},
                                &read);
  text.resize(read);
  return text.substr(0, text.find_last_not_of(L' ') + 1);
}

TEST(ConsoleText, DutchLettersReachTheConsoleWhole) {
  // A console of the test's own, whose screen can be read back.
  const HANDLE given[] = {::GetStdHandle(STD_INPUT_HANDLE), ::GetStdHandle(STD_OUTPUT_HANDLE),
                          ::GetStdHandle(STD_ERROR_HANDLE)};
  std::streambuf* const out = std::cout.rdbuf();
  std::streambuf* const err = std::cerr.rdbuf();
  ::FreeConsole();
  ASSERT_NE(::AllocConsole(), 0);
  const HANDLE console =
      ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  ::SetStdHandle(STD_OUTPUT_HANDLE, console);
  ::SetStdHandle(STD_ERROR_HANDLE, console);
  platform::UseUtf8Console();
  std::cout << "de andere categorie\xC3";
  std::cout << "\xAB"
            << "n\n";
  std::cerr << "op \xC3\xA9\xC3\xA9n regel\n";
  std::cout << "Nummer: ";
  std::cout.flush();
  const std::wstring rows[] = {Row(console, 0), Row(console, 1), Row(console, 2)};
  std::cout.rdbuf(out);
  std::cerr.rdbuf(err);
  ::CloseHandle(console);
  ::FreeConsole();
  ::SetStdHandle(STD_INPUT_HANDLE, given[0]);
  ::SetStdHandle(STD_OUTPUT_HANDLE, given[1]);
  ::SetStdHandle(STD_ERROR_HANDLE, given[2]);
  EXPECT_EQ(rows[0], L"de andere categorie\u00EBn");
  EXPECT_EQ(rows[1], L"op \u00E9\u00E9n regel");
  EXPECT_EQ(rows[2], L"Nummer:");
}

}  // namespace
}  // namespace quiz::test
