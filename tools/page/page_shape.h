#pragma once

#include <string>
#include <string_view>

// Whether a page is a game page as the project's build makes it: the
// template's text exactly, with only what the build puts in filled in (the
// licences, the style and the script with their hashes in the
// Content-Security-Policy, the program as base64) and the categories'
// element holding only file names and base64. A foreign page, the game page
// with its policy or an element changed, and a page cut short all differ
// from it somewhere.
namespace tools {

bool IsGamePage(std::string_view page);

// Whether `page` is `own` (the game page this build made) with only the
// categories' element filled in: its script, program, style and policy
// byte for byte. Only such a page is ever written by the tools, so that no
// other script runs from a page they made. Never when `own` is empty.
bool IsOwnGamePage(std::string_view page, std::string_view own);

// The template filled with the given style, script and program, as the
// build fills it (for tests, which need a small page of the right shape).
std::string FilledGamePage(std::string_view style, std::string_view script,
                           std::string_view program);

}  // namespace tools
