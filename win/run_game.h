#pragma once

namespace win {

// The whole program: the application window, the game window and the
// message loop; returns the exit code. `started`, when given, runs once the
// game window exists, before the loop (the start-up benchmark's probe).
int RunGame(void (*started)());

}  // namespace win
