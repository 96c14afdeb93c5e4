#pragma once

// A category folder for the store's tests: the old and the new Biologie,
// what the folder holds, and a file beside it that nothing may touch.
#include <filesystem>
#include <set>
#include <string>

#include "category_dir.h"
#include "quiz/categories.h"
#include "tool_run.h"
#include "tools/common/category_files.h"
#include "tools/store/backup_names.h"

namespace quiz::test {

inline const TCategory& kBiologie = kCategories[0];
inline const tools::TCategoryFiles kOld{"oud\r\n", "oude opties\r\n", "a\r\n"};
inline const tools::TCategoryFiles kNew{"nieuw\r\nnog een\r\n", "nieuwe opties\r\nmeer\r\n",
                                        "b\r\nc\r\n"};

// What stands in the folder as Biologie.
enum class TVersion { None, Old, New, Mixed };

inline std::string Describe(TVersion version) {
  switch (version) {
    case TVersion::None: return "none";
    case TVersion::Old: return "old";
    case TVersion::New: return "new";
    case TVersion::Mixed: return "mixed";
  }
  return "?";
}

class TStoreFolder {
 public:
  explicit TStoreFolder(bool withOld = true) {
    if (withOld) dir_.WriteBiologie(kOld.vragen, kOld.antwoorden, kOld.sleutel);
    WriteFile(Outside(), "van iemand anders");
  }

  std::string Folder() const { return dir_.Folder(); }
  std::string Path(std::string_view name) const { return dir_.Path(name); }
  std::filesystem::path Root() const { return std::filesystem::path(dir_.Folder()).parent_path(); }
  std::filesystem::path Outside() const { return Root() / "buiten.txt"; }
  const TCategoryDir& Dir() const { return dir_; }

  TVersion Version() const {
    namespace fs = std::filesystem;
    const bool any = fs::exists(Path(kBiologie.vragen)) || fs::exists(Path(kBiologie.antwoorden)) ||
                     fs::exists(Path(kBiologie.antwoordsleutel));
    if (!any) return TVersion::None;
    const tools::TCategoryFiles found{ReadFile(Path(kBiologie.vragen)),
                                      ReadFile(Path(kBiologie.antwoorden)),
                                      ReadFile(Path(kBiologie.antwoordsleutel))};
    const auto same = [&found](const tools::TCategoryFiles& files) {
      return found.vragen == files.vragen && found.antwoorden == files.antwoorden &&
             found.sleutel == files.sleutel;
    };
    return same(kOld) ? TVersion::Old : same(kNew) ? TVersion::New : TVersion::Mixed;
  }

  // Every name below the scratch root, folders with a slash, a backup's
  // moment written as "MOMENT".
  std::set<std::string> Contents() const {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(Root())) {
      std::string name;
      for (const fs::path& part : entry.path().lexically_relative(Root())) {
        std::string piece = part.string();
        if (tools::store::IsBackupName(piece, kBiologie.caption)) piece.replace(0, 19, "MOMENT");
        name += (name.empty() ? "" : "/") + piece;
      }
      if (entry.is_directory() && !entry.is_symlink()) name += "/";
      names.insert(name);
    }
    return names;
  }

  bool OutsideUntouched() const { return ReadFile(Outside()) == "van iemand anders"; }

 private:
  TCategoryDir dir_;
};

// The folder as a finished replacement of the old Biologie leaves it.
inline std::set<std::string> ContentsWhenNew(bool hadOld = true) {
  std::set<std::string> names{"buiten.txt", "bestanden/", "bestanden/vragen.txt",
                              "bestanden/antwoorden.txt", "bestanden/antwoordsleutel.txt"};
  if (hadOld) {
    names.insert({"bestanden/reservekopie/", "bestanden/reservekopie/MOMENT Biologie/",
                  "bestanden/reservekopie/MOMENT Biologie/vragen.txt",
                  "bestanden/reservekopie/MOMENT Biologie/antwoorden.txt",
                  "bestanden/reservekopie/MOMENT Biologie/antwoordsleutel.txt"});
  }
  return names;
}

// As a replacement that never happened leaves it: the backup folder may
// stand there empty.
inline bool IsContentsWhenOld(std::set<std::string> names, bool hadOld = true) {
  names.erase("bestanden/reservekopie/");
  std::set<std::string> expected{"buiten.txt", "bestanden/"};
  if (hadOld) {
    expected.insert(
        {"bestanden/vragen.txt", "bestanden/antwoorden.txt", "bestanden/antwoordsleutel.txt"});
  }
  return names == expected;
}

}  // namespace quiz::test
