// The game's own start-up, with a probe that reports and quits after the
// first paint.
#include "first_paint_probe.h"
#include "ui/run_game.h"

int main(int argc, char* argv[]) {
  return ui::RunGame(argc, argv, [] { bench::TFirstPaintProbe::Install(); });
}
