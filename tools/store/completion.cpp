/*
 * Runs a recorded replacement forward and, when a step throws, settles how the folder is left and
 * says so in an EStoreError whose TLeft matches its Dutch text. The ending depends on three
 * questions in turn: whether a staged file still waits, whether the record could be turned round,
 * and whether the undo succeeded.
 */
#include "tools/store/completion.h"

#include "platform/paths.h"
#include "platform/system_error.h"
#include "tools/common/file_messages.h"
#include "tools/store/store_error.h"

namespace tools::store {

namespace fs = std::filesystem;
using platform::ESystemError;
using platform::TextOf;

std::string Herstel(const fs::path& folder) {
  return "\"quiz-import --herstel --map " + TextOf(folder) + "\"";
}

// What a record says of the category now, for a teacher who must decide.
std::string StateOf(const TTransaction& transaction) {
  const quiz::TCategory& category = CategoryOf(transaction.Journal());
  const std::vector<std::string> inPlace = transaction.InPlace();
  if (inPlace.empty()) return std::string(category.caption) + " is nog helemaal de oude";
  if (inPlace.size() == transaction.Journal().entries.size()) {
    return std::string(category.caption) + " is al helemaal de nieuwe";
  }
  std::string names;
  for (std::size_t i = 0; i < inPlace.size(); ++i) {
    // Two names give "a en b": the first gets no separator, and at i = 1 the test i + 1 == 2 picks
    // " en ".
    names += (i == 0 ? "" : i + 1 == inPlace.size() ? " en " : ", ") + inPlace[i];
  }
  return std::string(category.caption) + " is nog half vervangen (" + names +
         (inPlace.size() == 1 ? " is" : " zijn") + " al nieuw)";
}

void Complete(TTransaction& transaction, const fs::path& folder) {
  try {
    transaction.Forward();
    return;
  } catch (const ESystemError& failure) {
    const std::string why = DutchFailure(failure);
    // With no staged file left the new files are in place, so nothing is undone; what failed is a
    // later sync or tidying step.
    if (transaction.Committed()) {
      throw EStoreError(why + "; de nieuwe bestanden staan er wel. " + Herstel(folder) +
                            " ruimt de rest op (elke volgende quiz-import of quiz-export in deze "
                            "map doet dat ook)",
                        TLeft::New);
    }
    try {
      // The record is turned round before any old file moves, so that a stop during Backward is
      // resumed as an undo. If this throws, the forward record still stands, hence
      // NextRunFinishes.
      transaction.Record(false);
    } catch (const ESystemError&) {
      throw EStoreError(why + "; " + StateOf(transaction) + ". " + Herstel(folder) +
                            " maakt de import af (elke volgende quiz-import of quiz-export in "
                            "deze map doet dat eerst)",
                        TLeft::NextRunFinishes);
    }
    try {
      transaction.Backward();
    } catch (const ESystemError& again) {
      throw EStoreError(why + "; terugzetten lukte ook niet helemaal (" + DutchFailure(again) +
                            "). " + Herstel(folder) +
                            " zet de oude bestanden terug (elke volgende quiz-import of "
                            "quiz-export in deze map doet dat eerst)",
                        TLeft::NextRunPutsBack);
    }
    throw EStoreError(why + "; de categorie is weer zoals ze was", TLeft::PutBack);
  }
}

}  // namespace tools::store
