/*
 * Gives the command-line tools their common steps: showing a folder, reading an input file,
 * wording the restore command and ending a run. Complaints go to `err`, apart from the result on
 * `out`. ReadInput and Finish write their message first and then tell the caller through the
 * return value, nothing or kFailure.
 */
#include "tools/common/tool_cli.h"

#include "platform/read_file.h"
#include "platform/status.h"
#include "quiz/categories.h"
#include "quiz/text_reader.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/file_messages.h"
#include "tools/common/player_folder.h"
#include "tools/common/text.h"

namespace tools {

namespace fs = std::filesystem;

std::string Absolute(const fs::path& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  // lexically_normal works on the text alone, so "/a/b/../c" becomes "/a/c" without a look at the
  // disk. On an error the folder stays as given.
  return TextOf(error ? folder : absolute.lexically_normal());
}

std::optional<std::string> ReadInput(const std::string& name, std::string_view tool,
                                     std::ostream& err) {
  if (platform::StatusOf(PathOf(name)).kind == platform::TNodeKind::Folder) {
    err << tool << ": " << name << " is een map, geen bestand\n";
    return std::nullopt;
  }
  try {
    return platform::ReadAll(PathOf(name), quiz::kMaxFileBytes);
  } catch (const platform::ESystemError& failure) {
    err << tool << ": kan " << name << " niet lezen: ";
    if (failure.Kind() == platform::TErrorKind::TooLarge) {
      err << "het is groter dan " << (quiz::kMaxFileBytes >> 20) << " MiB";
    } else if (failure.Kind() == platform::TErrorKind::FolderNotFound) {
      err << "het bestand bestaat niet";
    } else {
      err << DutchReason(failure);
    }
    err << "\n";
    return std::nullopt;
  }
}

std::string RestoreCommand(const std::string& folder, std::string_view category) {
  std::string command = "quiz-import --terug ";
  if (folder != FolderToWrite().path) command += "--map " + folder + " ";
  return "\"" + command + AsciiLower(category) + "\"";
}

int Finish(int status, std::ostream& out, std::ostream& err, std::string_view tool) {
  // Buffered output can fail as late as this flush, and that failure then replaces even a status
  // of 0.
  out.flush();
  if (!out) {
    err << tool << ": de uitvoer kan niet geschreven worden\n";
    return kFailure;
  }
  return status;
}

}  // namespace tools
