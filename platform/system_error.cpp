/*
 * Builds the exception's text once, from the operation's word, the path as UTF-8 and the system's
 * number, and keeps the parts as fields for code that decides by them. The base class is
 * initialised before the members, so the text reads the path before it is moved into its field.
 */
#include "platform/system_error.h"

#include "platform/paths.h"

namespace platform {

namespace {

// Gives the text its first words: a failed open of a.txt with number 2 reads "open a.txt: system
// error 2".
const char* NameOf(TOperation operation) {
  switch (operation) {
    case TOperation::Open: return "open";
    case TOperation::Read: return "read";
    case TOperation::Create: return "create";
    case TOperation::Write: return "write";
    case TOperation::Flush: return "flush";
    case TOperation::Rename: return "rename";
    case TOperation::Link: return "link";
    case TOperation::Remove: return "remove";
    case TOperation::MakeFolder: return "make folder";
    case TOperation::RemoveFolder: return "remove folder";
    case TOperation::SyncFolder: return "sync folder";
    case TOperation::List: return "list";
    case TOperation::Lock: return "lock";
  }
  return "call";
}

}  // namespace

// The text is for logs and tests only; what a person reads is worded by
// the program that shows it.
ESystemError::ESystemError(TOperation operation, std::filesystem::path path, int number,
                           TErrorKind kind)
    : std::runtime_error(std::string(NameOf(operation)) + " " + TextOf(path) + ": system error " +
                         std::to_string(number)),
      operation_(operation),
      path_(std::move(path)),
      number_(number),
      kind_(kind) {}

}  // namespace platform
