// The rule that Kennisquiz.msi and its Start menu entry hold a school's
// folder (KENNISQUIZMAP) against: a whole path every part of Windows takes.
#include "win/school_folder.h"

#include <gtest/gtest.h>

namespace quiz::test {
namespace {

// SchoolFolderProblem answers nullopt for a folder it takes and the Dutch text of one problem
// otherwise. The whole text is compared, so a reworded message has to be changed here too.
TEST(SchoolFolder, AWholePathOnADriveOrAShare) {
  for (std::wstring_view good : {L"D:\\Quiz", L"d:\\quiz\\", L"C:\\", L"\\\\server\\quiz",
                                 L"\\\\server\\quiz\\bio 2026", L"D:\\Quiz\\Café één"}) {
    EXPECT_EQ(win::SchoolFolderProblem(good), std::nullopt) << std::wstring(good).size();
  }
  // The drive, colon and backslash take three characters, so the limit less 3 letters gives a path
  // of exactly the greatest length. One letter more, in the table below, is refused.
  const std::wstring longest = L"D:\\" + std::wstring(win::kMostSchoolFolderCharacters - 3, L'a');
  EXPECT_EQ(win::SchoolFolderProblem(longest), std::nullopt);
  // Some rows break more than one rule and so pin which problem is named: \\.\C:\x is a device
  // before it is a path with a colon in it, \\\quiz lacks a server rather than holding a double
  // backslash, and D:\quiz\..\.. is refused for its dot parts, not for a name that ends in a dot.
  const struct {
    std::wstring folder;
    std::string problem;
  } bad[] = {
      {L"..", "het pad begint niet met een schijf (D:\\) of een server (\\\\server\\quiz)"},
      {L"quiz", "het pad begint niet met een schijf (D:\\) of een server (\\\\server\\quiz)"},
      {L"", "het pad begint niet met een schijf (D:\\) of een server (\\\\server\\quiz)"},
      {L"D:quiz", "het pad begint niet met een schijf (D:\\) of een server (\\\\server\\quiz)"},
      {L"\\\\", "een netwerkpad noemt een server en een gedeelde map (\\\\server\\quiz)"},
      {L"\\\\server", "een netwerkpad noemt een server en een gedeelde map (\\\\server\\quiz)"},
      {L"\\\\\\quiz", "een netwerkpad noemt een server en een gedeelde map (\\\\server\\quiz)"},
      {L"\\\\.\\C:\\x", "dit is geen map, maar een apparaat"},
      {L"\\\\?\\C:\\x", "dit is geen map, maar een apparaat"},
      {longest + L"a", "het pad is langer dan 200 tekens"},
      {L"D:\\quiz\\..\\..", "het pad bevat . of .."},
      {L"D:\\quiz\\.", "het pad bevat . of .."},
      {L"D:\\a:b", "het pad bevat een teken dat in geen mapnaam mag"},
      {L"D:\\a|b", "het pad bevat een teken dat in geen mapnaam mag"},
      {L"D:\\quiz\u202Eziuq", "het pad bevat een teken dat in geen mapnaam mag"},
      {L"D:\\quiz\\\\bio", "het pad bevat twee \\ na elkaar"},
      {L"D:\\quiz ", "een mapnaam eindigt op een spatie of een punt, die Windows weglaat"},
      {L"D:\\quiz.\\bio", "een mapnaam eindigt op een spatie of een punt, die Windows weglaat"},
      {L"D:\\CON", "een mapnaam is een apparaat van Windows (zoals CON of NUL)"},
      {L"\\\\server\\quiz\\nul.txt", "een mapnaam is een apparaat van Windows (zoals CON of NUL)"},
  };
  for (const auto& test : bad) {
    // The number printed on failure is the folder's length, not its row.
    EXPECT_EQ(win::SchoolFolderProblem(test.folder), test.problem) << test.folder.size();
  }
}

}  // namespace
}  // namespace quiz::test
