// Quiz.exe: the Windows edition of the game.
#include <windows.h>

#include "win/run_game.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return win::RunGame(nullptr); }
