/*
 * Builds Dutch error sentences from the platform layer's enums. DutchFailure joins three parts:
 * what was being done (Doing), the path, and the reason (DutchReason), which can also be used
 * alone. DutchObstacle is separate: it words a state that stands in the way of replacing a file,
 * not a failed operation. Nothing here keeps state between calls.
 */
#include "tools/common/file_messages.h"

#include "platform/paths.h"

namespace tools {

namespace {

using platform::TErrorKind;
using platform::TOperation;

// Each phrase must read on into the path that DutchFailure puts after it, so the one for Write
// ends in "in" and the others end in a colon.
std::string Doing(TOperation operation) {
  switch (operation) {
    case TOperation::Open:
    case TOperation::Read: return "kan niet lezen:";
    case TOperation::Create: return "kan niet maken:";
    case TOperation::Write: return "kan niet schrijven in";
    case TOperation::Flush: return "kan niet naar de schijf schrijven:";
    case TOperation::Rename: return "kan niet vervangen:";
    case TOperation::Link: return "kan de reservekopie niet maken:";
    case TOperation::Remove: return "kan niet weghalen:";
    case TOperation::MakeFolder: return "kan de map niet maken:";
    case TOperation::RemoveFolder: return "kan de map niet weghalen:";
    case TOperation::SyncFolder: return "kan de map niet naar de schijf schrijven:";
    case TOperation::List: return "kan de map niet lezen:";
    case TOperation::Lock: return "kan de map niet vastzetten:";
  }
  // Reached only by a value outside the listed ones; without a default label, a compiler can warn
  // when a new operation has no phrase.
  return "kan niet:";
}

}  // namespace

std::string DutchReason(const platform::ESystemError& failure) {
  switch (failure.Kind()) {
    case TErrorKind::NotFound: return "het bestand bestaat niet";
    case TErrorKind::FolderNotFound:
      return "de map bestaat niet, of een deel van het pad is geen map";
    case TErrorKind::AccessDenied: return "geen toestemming";
    case TErrorKind::InUse: return "het is geopend in een ander programma";
    case TErrorKind::DiskFull: return "de schijf is vol";
    case TErrorKind::ReadOnlyDisk: return "de schijf is alleen-lezen";
    case TErrorKind::Exists: return "die naam bestaat al";
    case TErrorKind::IsFolder: return "het is een map";
    case TErrorKind::IsLink: return "het is een koppeling";
    case TErrorKind::TooManyOpen: return "er zijn te veel bestanden open";
    case TErrorKind::TooLarge: return "het bestand is te groot";
    case TErrorKind::DeviceError: return "leesfout of schrijffout op de schijf";
    // Leaves the switch for the system's own number, the only clue left for a kind without words
    // here.
    case TErrorKind::Other: break;
  }
  return "systeemfout " + std::to_string(failure.Number());
}

std::string DutchFailure(const platform::ESystemError& failure) {
  return Doing(failure.Operation()) + " " + platform::TextOf(failure.Path()) + ": " +
         DutchReason(failure);
}

std::string DutchObstacle(platform::TObstacle obstacle) {
  switch (obstacle) {
    // No obstacle gives an empty text; the other texts are predicates that need the file name in
    // front.
    case platform::TObstacle::None: return {};
    case platform::TObstacle::IsFolder: return "is een map";
    case platform::TObstacle::ReadOnly: return "is alleen-lezen";
    case platform::TObstacle::InUse:
      return "is geopend in een ander programma; sluit het daar eerst";
    case platform::TObstacle::AccessDenied: return "mag niet vervangen worden (geen toestemming)";
    case platform::TObstacle::FolderMissing: return "ligt in een map die niet bestaat";
    case platform::TObstacle::FolderNotWritable:
      return "ligt in een map waarin je niet mag schrijven";
    case platform::TObstacle::OwnedByOther:
      return "is van een andere gebruiker in een gedeelde map";
  }
  return {};
}

}  // namespace tools
