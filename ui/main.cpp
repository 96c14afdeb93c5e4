/*
 * Hands the command line to ui::RunGame and returns its exit code.
 */
#include "ui/run_game.h"

int main(int argc, char* argv[]) { return ui::RunGame(argc, argv); }
