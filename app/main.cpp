/*
 * Hands the process arguments to the game and returns its exit code.
 */
#include "app/run_game.h"

int main(int argc, char* argv[]) { return app::RunGame(argc, argv); }
