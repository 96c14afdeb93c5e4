#pragma once

#include <ostream>

#include "tools/common/player_folder.h"

// The installed game's own folder, for its launcher and desktop actions:
// the one rule of where it lies, and the one way each of them changes it.
namespace tools {

enum class TOwnFolderStep {
  Name,   // say where it lies
  Make,   // make it from the bundled categories if it is not there, and say where
  Aside,  // put it aside, so that the game plays the bundled categories again
  Back,   // bring the one put aside last back
};

// Exit status 0 done, 2 not (the complaint on `err`). What it did is said
// on `out`, the folder concerned last.
int OwnFolder(TOwnFolderStep step, const TDefaultFolder& standard, std::ostream& out,
              std::ostream& err);

}  // namespace tools
