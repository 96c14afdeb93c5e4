#pragma once

#include <string>
#include <string_view>

namespace form {

// The executable's file name: what follows the last of `separators`, cut
// at its first "." (everything from there on goes, not only the
// extension).
std::string_view TitleName(std::string_view path, std::string_view separators);

// Lower case as Windows' ANSI code page 1252 knows it: A to Z, the
// accented capitals and Š, Œ, Ž, Ÿ.
char LowerWindows1252(char c);

// How a system's file names are written: how long the first character at
// the start of a text is, and the text in lower case.
struct TTitleText {
  std::size_t (*firstLength)(std::string_view text);
  std::string (*lower)(std::string_view text);
};

// Windows-1252 bytes: one per character, lower case as the code page knows
// it.
extern const TTitleText kWindows1252Title;

// The length of the first character of UTF-8 text (a Linux file name, a
// web page's address): "/" and "." never occur inside a multi-byte one.
std::size_t Utf8FirstLength(std::string_view text);

// What the tools put between a file's name and the moment when they keep
// the file it replaces beside it: "toets (reservekopie 2026-12-16
// 03.55.07).html".
inline constexpr std::string_view kKeptCopyMark = " (reservekopie ";

// The title that captions every message box and the task-bar entry: the
// title name with every character after the first in lower case.
// "QUIZ.EXE" gives "Quiz", "kennis.quiz.exe" gives "kennis".
std::string ApplicationTitle(std::string_view path, std::string_view separators,
                             const TTitleText& text = kWindows1252Title);

}  // namespace form
