// The game's own start-up, with a probe that reports and quits after the
// first paint.
#include "app/run_game.h"
#include "first_paint_probe.h"

int main(int argc, char* argv[]) {
  return app::RunGame(argc, argv, [] { bench::TFirstPaintProbe::Install(); });
}
