#pragma once

#include <functional>

namespace ui {

// Builds and runs the game: the application object, the window, the
// message loop. `started`, if given, runs once the application object
// exists (the start-up benchmark hooks in there). Returns the exit code.
int RunGame(int& argc, char** argv, const std::function<void()>& started = {});

}  // namespace ui
