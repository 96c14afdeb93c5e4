// quiz-import as a teacher runs it: arguments, messages, exit status, the
// files it leaves and the backups it keeps.
#include <gtest/gtest.h>

#include "cli_scratch.h"

namespace quiz::test {
namespace {

TEST(QuizImport, WritesTheCategoryAndSaysWhereAndHowMany) {
  TScratch scratch;
  // The sheet has bare line feeds and a capital B as key; the files must get CRLF and a small b.
  // The category's name is also given with a capital here and without one elsewhere.
  const std::string csv = scratch.Csv("vraag;a;b;c;sleutel\nnieuw;x;y;z;B\ntwee;x;y;z;c\n");
  const TRun run = Tool(tools::RunQuizImport, {"--map", scratch.dir.Folder(), "Biologie", csv});
  EXPECT_EQ(run.status, 0) << run.err;
  // Remarks about a sheet that is accepted belong to the normal output, so the error stream stays
  // empty.
  EXPECT_EQ(run.err, "");
  // What was there is kept as one backup, with the command that puts it back.
  const auto backups = Names(fs::path(scratch.dir.Folder()) / "reservekopie");
  // An assertion, because the next line reads the first name, which an empty set does not have.
  ASSERT_EQ(backups.size(), 1u);
  const fs::path backup = fs::path(scratch.dir.Folder()) / "reservekopie" / *backups.begin();
  EXPECT_EQ(run.out, csv +
                         ":2: kolom E (sleutel): sleutel \"B\" gelezen als \"b\"\n"
                         "Biologie: 2 vragen geschreven in " +
                         scratch.dir.Folder() +
                         "\n"
                         "de vorige versie is bewaard in " +
                         backup.string() + "; \"quiz-import --terug --map " + scratch.dir.Folder() +
                         " biologie\" zet het terug\n");
  EXPECT_EQ(ReadFile(scratch.dir.Path("vragen.txt")), "nieuw\r\ntwee\r\n");
  EXPECT_EQ(ReadFile(scratch.dir.Path("antwoordsleutel.txt")), "b\r\nc\r\n");
  // A backup is a folder that holds the category's files under their usual names.
  EXPECT_EQ(ReadFile(backup / "vragen.txt"), "oud\r\n");

  // That command puts it back, and keeps what it replaces in its turn.
  const TRun back =
      Tool(tools::RunQuizImport, {"--terug", "--map", scratch.dir.Folder(), "biologie"});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(ReadFile(scratch.dir.Path("vragen.txt")), "oud\r\n");
  const auto after = Names(fs::path(scratch.dir.Folder()) / "reservekopie");
  // Still one: the backup that was put back is used up, and the version it replaced takes its
  // place. Running the command again would thus undo it.
  ASSERT_EQ(after.size(), 1u);
  const fs::path kept = fs::path(scratch.dir.Folder()) / "reservekopie" / *after.begin();
  EXPECT_EQ(ReadFile(kept / "vragen.txt"), "nieuw\r\ntwee\r\n");
  // The first 19 characters of the backup folder's name are the moment that the message mentions.
  // They come from the path kept above, so it does not matter that this folder is no longer there.
  EXPECT_EQ(back.out, "Biologie: de versie van " + backup.filename().string().substr(0, 19) +
                          " staat er weer (1 vraag) in " + scratch.dir.Folder() +
                          "\nwat er stond is bewaard in " + kept.string() +
                          "; \"quiz-import --terug --map " + scratch.dir.Folder() +
                          " biologie\" zet het terug\n");

  // A moment without a backup: there is none, and what there is is named.
  const TRun none = Tool(tools::RunQuizImport, {"--terug", "--reservekopie", "1999-01-01", "--map",
                                                scratch.dir.Folder(), "biologie"});
  EXPECT_EQ(none.status, 2);
  // The list holds just the backup made by putting back. A moment that matches nothing must not
  // fall back on the newest one, which the unchanged file below confirms.
  EXPECT_EQ(none.err, "quiz-import: er is geen reservekopie van Biologie van 1999-01-01 in " +
                          scratch.dir.Folder() +
                          "; er is niets veranderd. Deze zijn er, de nieuwste eerst:\n  " +
                          kept.filename().string() + "\n");
  EXPECT_EQ(ReadFile(scratch.dir.Path("vragen.txt")), "oud\r\n");
  const TRun nothing =
      Tool(tools::RunQuizImport, {"--terug", "--map", scratch.dir.Folder(), "psychopathologie"});
  // The folder does hold a backup, but of Biologie. Backups are looked up per category, and with
  // none to name the message leaves out the list.
  EXPECT_EQ(nothing.err, "quiz-import: er is geen reservekopie van Psychopathologie in " +
                             scratch.dir.Folder() + "; er is niets veranderd\n");
}

// An empty option c is a warning, not a mistake: the status is 0, the files are written and the
// warning goes to the normal output.
TEST(QuizImport, WarnsOfWhatTheGamePlaysButHardlyAsMeantAndCountsIt) {
  TScratch scratch;
  const std::string csv = scratch.Csv("vraag;a;b;c;sleutel\nv;x;y;;a\n");
  const TRun run = Tool(tools::RunQuizImport, {"--map", scratch.dir.Folder(), "biologie", csv});
  EXPECT_EQ(run.status, 0) << run.err;
  // Compared from the start, because the lines about the backup follow. The warning is counted in
  // the closing sentence, so that it is noticed below a long list.
  EXPECT_TRUE(run.out.starts_with(csv +
                                  ":2: kolom D (c): let op: optie c is leeg\n"
                                  "Biologie: 1 vraag geschreven in " +
                                  scratch.dir.Folder() + ", met 1 waarschuwing (hierboven)\n"))
      << run.out;
  EXPECT_EQ(ReadFile(scratch.dir.Path("vragen.txt")), "v\r\n");
}

TEST(QuizImport, RefusesAndWritesNothing) {
  TScratch scratch;
  // A correct sheet, so that a refusal can come from nothing but the argument a case gets wrong.
  const std::string good = scratch.Csv("vraag;a;b;c;sleutel\nv;x;y;z;a\n");
  const std::string folder = scratch.dir.Folder();
  // The messages repeat a path as it was typed. That is what the case with the leading slash
  // checks: the path must not come back with a drive or with other slashes.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {"a folder that does not exist",
       {"--map", folder + "n", "biologie", good},
       "quiz-import: de map " + folder +
           "n bestaat niet; maak haar eerst, of kies een andere "
           "met --map\n"},
      {"an empty folder name",
       {"--map", "", "biologie", good},
       "quiz-import: de mapnaam is leeg\n"},
      {"an unknown category",
       {"--map", folder, "scheikunde", good},
       "quiz-import: onbekende categorie \"scheikunde\"; kies biologie, psychopathologie of "
       "programmeren\n"},
      {"a CSV that does not exist",
       {"--map", folder, "biologie", good + ".x"},
       "quiz-import: kan " + good + ".x niet lezen: het bestand bestaat niet\n"},
      {"a path that starts with a slash, on Windows too",
       {"--map", folder, "biologie", "/nergens/x.csv"},
       "quiz-import: kan /nergens/x.csv niet lezen: het bestand bestaat niet\n"},
      {"a folder for a CSV",
       {"--map", folder, "biologie", folder},
       "quiz-import: " + folder + " is een map, geen bestand\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const TRun run = Tool(tools::RunQuizImport, test.arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, test.err);
    // No success message may slip out before the refusal.
    EXPECT_EQ(run.out, "");
  }
  // A missing folder is reported, not created: a typing mistake in --map would otherwise put the
  // questions where the game does not look.
  EXPECT_FALSE(fs::exists(folder + "n"));
  EXPECT_EQ(ReadFile(scratch.dir.Path("vragen.txt")), "oud\r\n");
  // The exact set shows that no folder reservekopie was made either: a refused import has nothing
  // to back up.
  EXPECT_EQ(Names(folder),
            (std::set<std::string>{"vragen.txt", "antwoorden.txt", "antwoordsleutel.txt"}));
}

TEST(QuizImport, NamesEveryMistakeWithItsLineAndColumn) {
  TScratch scratch;
  const std::string csv =
      scratch.Csv("vraag;a;b;c;sleutel\r\nv;x;y;z;d\r\nw;" + std::string(31, 'a') + ";y;z;a\r\n");
  const TRun run = Tool(tools::RunQuizImport, {"--map", scratch.dir.Folder(), "biologie", csv});
  EXPECT_EQ(run.status, 2);
  // The tool goes on after the first mistake, so a teacher can mend the sheet in one go. They come
  // in the order of the lines, with the total at the end.
  EXPECT_EQ(run.err, csv + ":2: kolom E (sleutel): sleutel \"d\" is geen a, b of c\n" + csv +
                         ":3: kolom B (a): optie a is 31 tekens lang; in haar kolom passen er "
                         "hoogstens 30\n"
                         "quiz-import: 2 fouten in " +
                         csv + "; er is niets geschreven\n");
  // One mistake is enough to hold back the whole sheet, its correct parts included.
  EXPECT_EQ(ReadFile(scratch.dir.Path("vragen.txt")), "oud\r\n");
}

TEST(ToolArguments, HelpThatCannotBeWrittenFails) {
  // Both tools have the same parameters, so one loop can call them through a function pointer.
  // They are called directly because the test needs an output stream of its own that fails.
  for (const auto tool : {tools::RunQuizImport, tools::RunQuizExport}) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);  // as on a full disk
    std::ostringstream err;
    EXPECT_EQ(tool({"--help"}, out, err, nullptr), 2);
    // The end is compared, as the message starts with the name of the tool.
    EXPECT_TRUE(err.str().ends_with(": de hulptekst kan niet geschreven worden\n")) << err.str();
  }
}

TEST(ToolArguments, AWrongArgumentIsNamed) {
  // A category and a file are the two loose arguments expected, so the third and fourth are the
  // unknown ones. An argument with a blank is quoted in the message, to show where it begins and
  // ends; with more than one the message uses the plural.
  const struct {
    std::vector<std::string> arguments;
    const char* said;
  } cases[] = {
      {{"--onbekend"}, "onbekend argument: --onbekend"},
      {{"biologie", "a.csv", "mijn vragen.csv", "x"},
       "onbekende argumenten: \"mijn vragen.csv\" x"},
      {{"--map"}, "--map verwacht een waarde"},
  };
  for (const auto& test : cases) {
    const TRun run = Tool(tools::RunQuizImport, test.arguments);
    EXPECT_EQ(run.status, 2);
    // The mistake is named and the way to the help is added, rather than printing the whole help
    // text over it.
    EXPECT_EQ(run.err, std::string("quiz-import: ") + test.said +
                           "; \"quiz-import --help\" zegt welke argumenten er zijn\n");
  }
}

}  // namespace
}  // namespace quiz::test
