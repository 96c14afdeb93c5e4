#pragma once

#include <filesystem>
#include <string>

#include "tools/store/transaction.h"

// A recorded replacement run to its end, and how it stands, in words for
// the teacher.
namespace tools::store {

// Runs a recorded replacement to its end: forward, or back when going
// forward fails. Throws EStoreError saying what it left.
void Complete(TTransaction& transaction, const std::filesystem::path& folder);

// "Biologie is nog half vervangen (vragen.txt is al nieuw)".
std::string StateOf(const TTransaction& transaction);

// The command that finishes what a run left in `folder`, as typed.
std::string Herstel(const std::filesystem::path& folder);

}  // namespace tools::store
