#pragma once

#include <filesystem>

// What a program started from a terminal, a double-click or a drop can
// learn about how it was started.
namespace platform {

// True when the program has a console of its own that closes the moment it
// ends (Windows: started by a double-click or a drop); false when it shares
// its caller's, and always on Linux.
bool ConsoleOfItsOwn();

// True when a person can answer on standard input: it is a terminal.
bool InputIsTerminal();

// Makes the console read UTF-8 and show the UTF-8 that std::cout and
// std::cerr write (Windows); nothing elsewhere, where terminals do already.
void UseUtf8Console();

// The folder the running program lies in.
std::filesystem::path ProgramFolder();

}  // namespace platform
