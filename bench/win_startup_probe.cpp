// Quiz.exe's own start-up, with a probe that reports and quits after the
// first paint.
#include "win/run_game.h"
#include "win_first_paint.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return win::RunGame(bench::InstallFirstPaintProbe);
}
