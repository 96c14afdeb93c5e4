// The maker page's program: the maker over the browser's in-memory file
// system, reached from the page's script. Bytes cross as Uint8Arrays.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>

#include "form/design.h"
#include "platform/local_time.h"
#include "platform/write.h"
#include "quiz/categories.h"
#include "quiz/text_reader.h"
#include "tools/maker/embedded.h"
#include "tools/maker/file_name.h"
#include "tools/maker/maker.h"
#include "tools/maker/page_settings.h"
#include "tools/maker/scorm_package.h"
#include "tools/page/web_page.h"
#include "tools/sheets/sheet_formats.h"
#include "tools/store/backup_names.h"
#include "tools/workbook/workbook_write.h"
#include "web/look.h"

namespace {

using emscripten::val;

// The game page among the embedded files: GamePage looks it up by this name, and main keeps it out
// of the category folder by it.
constexpr std::string_view kGamePage = "kennisquiz-leeg.html";

// Empty until main has filled the folder; the functions below that use it need main to have run,
// which makerReady tells the script.
std::unique_ptr<tools::maker::TMaker> maker;
// What the last call handed out; the script copies it before the next.
std::string handedOut;

// Copies a Uint8Array into a string in one call: the view lies over the string's own memory, and
// its `set` fills it from the array. The string gets its full length first, since a later resize
// could move the bytes away from under the view.
std::string BytesOf(const val& array) {
  const auto length = array["length"].as<std::size_t>();
  std::string bytes(length, '\0');
  val view(emscripten::typed_memory_view(length, reinterpret_cast<unsigned char*>(bytes.data())));
  view.call<void>("set", array);
  return bytes;
}

// Gives the script a view of the bytes, not a copy. They stay in handedOut because a local string
// would be gone on return; the next hand-out replaces them, and growth of the program's memory
// detaches the view too.
val HandOut(std::string bytes) {
  handedOut = std::move(bytes);
  return val(emscripten::typed_memory_view(
      handedOut.size(), reinterpret_cast<const unsigned char*>(handedOut.data())));
}

val Step(const tools::maker::TStep& step) {
  val result = val::object();
  result.set("ok", step.ok);
  result.set("report", val(step.report));
  result.set("whole", step.whole);
  return result;
}

std::string_view GamePage() { return tools::EmbeddedFile(tools::maker::Embedded(), kGamePage); }

val Choose(std::size_t category, const std::string& file, const val& bytes,
           const std::string& sheet) {
  // The index comes from the script and picks from arrays of kCategoryCount, so one past the last
  // is answered with null before the maker sees it.
  if (category >= tools::maker::kCategoryCount) return val::null();
  return Step(maker->Choose(category, file, BytesOf(bytes), sheet));
}

val Sheets(const val& bytes) {
  // Asks the class, not the maker held here, so looking at a file's sheets changes no category.
  val names = val::array();
  for (const std::string& name : tools::maker::TMaker::Sheets(BytesOf(bytes))) {
    names.call<void>("push", val(name));
  }
  return names;
}

val TooLarge(std::size_t category, const std::string& file) {
  if (category >= tools::maker::kCategoryCount) return val::null();
  return Step(maker->TooLarge(category, file));
}

val Open(const std::string& file, const val& bytes) {
  return Step(maker->Open(file, BytesOf(bytes)));
}

// A refusal still carries the report, with null for the page; trying out and saving differ only in
// the purpose passed on.
val Page(bool tryOut) {
  const tools::maker::TMadePage made =
      maker->Page(GamePage(), tools::store::MomentOf(platform::LocalNow()),
                  tryOut ? tools::maker::TPurpose::Try : tools::maker::TPurpose::Save);
  val result = val::object();
  result.set("report", val(made.report));
  result.set("page", made.page ? HandOut(*made.page) : val::null());
  return result;
}

// The page as a SCORM 1.2 package for a learning environment, the page in
// it named `pageName` (its title comes from that name).
val Scorm(const std::string& pageName) {
  // The page is made anew, as for saving, so a package is refused for the same reasons as the page
  // itself.
  const tools::maker::TMadePage made = maker->Page(
      GamePage(), tools::store::MomentOf(platform::LocalNow()), tools::maker::TPurpose::Save);
  val result = val::object();
  result.set("report", val(made.report));
  std::string title = pageName;
  // "biologie.html" gives the title "biologie", 13 bytes cut to 8; a name of nothing but ".html"
  // is kept, as the cut would leave no title.
  if (title.size() > 5 && title.ends_with(".html")) title.resize(title.size() - 5);
  result.set("package", made.page ? HandOut(tools::maker::ScormPackage(title, pageName, *made.page))
                                  : val::null());
  return result;
}

val Workbook(std::size_t category) {
  if (category >= tools::maker::kCategoryCount) return val::null();
  const auto bytes = maker->Workbook(category);
  return bytes ? HandOut(*bytes) : val::null();
}

// Both arrays run in the order of the categories, so one index fits both; an empty name means the
// category shows its own caption.
val Choices() {
  const tools::maker::TPageChoices& choices = maker->Choices();
  val names = val::array();
  val included = val::array();
  for (std::size_t i = 0; i < tools::maker::kCategoryCount; ++i) {
    names.call<void>("push", val(choices.Settings().names[i]));
    included.call<void>("push", val(choices.Included()[i]));
  }
  val result = val::object();
  result.set("names", names);
  result.set("included", included);
  result.set("shuffled", choices.Settings().shuffled);
  result.set("madeBy", val(choices.Maker()));
  return result;
}

// The class's codes read against the quiz the maker holds now: per pupil
// (each answer as "a+", "b-" or "-"), per question, and each refused line;
// `ready` is false while no page can be made to read them against.
val Results(const std::string& text) {
  val table = val::object();
  const auto quiz = maker->ForResults();
  // Set before the early return, so that a refusal gives an object with `ready` alone; the script
  // must look at it before the tables.
  table.set("ready", quiz.has_value());
  if (!quiz) return table;
  const tools::maker::TClassResults results = tools::maker::ReadClassResults(text, *quiz);
  val pupils = val::array();
  for (const tools::maker::TPupilResult& pupil : results.pupils) {
    val row = val::object();
    row.set("line", pupil.line);
    row.set("name", val(pupil.name));
    row.set("category", val(quiz->names[pupil.result.category]));
    row.set("score", pupil.result.score);
    row.set("moment", val(pupil.moment));
    val answers = val::array();
    for (const quiz::TAnswerMark& mark : pupil.result.answers) {
      // Letter 0 has no character to show and gives "-" alone; letter b with `right` false gives
      // "b-".
      answers.call<void>(
          "push", val(mark.letter == 0 ? std::string("-")
                                       : std::string(1, mark.letter) + (mark.right ? "+" : "-")));
    }
    row.set("answers", answers);
    pupils.call<void>("push", row);
  }
  val questions = val::array();
  for (const tools::maker::TQuestionResult& question : results.questions) {
    val row = val::object();
    row.set("category", val(quiz->names[question.category]));
    row.set("number", question.number);
    row.set("text", val(question.text));
    row.set("answered", question.answered);
    row.set("right", question.right);
    row.set("share", val(tools::maker::Share(question.right, question.answered)));
    // Here too 0 becomes "-", since a string made of it would hold a zero byte.
    row.set("mostWrong",
            val(question.mostWrong == 0 ? std::string("-") : std::string(1, question.mostWrong)));
    questions.call<void>("push", row);
  }
  val refused = val::array();
  for (const tools::maker::TRefusedLine& line : results.refused) {
    refused.call<void>("push", val(line.why));
  }
  table.set("pupils", pupils);
  table.set("questions", questions);
  table.set("refused", refused);
  return table;
}

// Both tables as one workbook (.xlsx); nothing while no page can be made.
val ResultsWorkbook(const std::string& text) {
  // Reads the codes again instead of keeping those of Results, so the workbook goes by the quiz as
  // the maker holds it at this call.
  const auto quiz = maker->ForResults();
  if (!quiz) return val::null();
  return HandOut(tools::workbook::WriteXlsx(
      tools::maker::ResultsTable(tools::maker::ReadClassResults(text, *quiz), *quiz)));
}

std::string Source(std::size_t category) {
  // An index out of range gives an empty string here, as the return type has no null.
  return category < tools::maker::kCategoryCount ? maker->Source(category) : std::string();
}

}  // namespace

// Ties the functions to the names the page's script calls. A lambda's leading + turns it into a
// plain function pointer, whose signature tells emscripten how to convert the arguments and the
// result.
EMSCRIPTEN_BINDINGS(kennisquiz_maker) {
  emscripten::function("makerChoose", &Choose);
  emscripten::function("makerSheets", &Sheets);
  emscripten::function("makerTooLarge", &TooLarge);
  // As a double, the size reaches the script as an ordinary number, exact for whole numbers up to
  // 2^53.
  emscripten::function(
      "makerLargest", +[] { return static_cast<double>(quiz::kMaxFileBytes); });
  emscripten::function(
      "makerLargestPage", +[] { return static_cast<double>(tools::kMaxPageBytes); });
  emscripten::function("makerOpen", &Open);
  emscripten::function(
      "makerCategories", +[] {
        // The place of a caption in this array is the index the other functions take for its
        // category.
        val captions = val::array();
        for (const quiz::TCategory& category : quiz::kCategories) {
          captions.call<void>("push", val(std::string(category.caption)));
        }
        return captions;
      });
  emscripten::function(
      "makerAccepted", +[] { return tools::AcceptedExtensions(); });
  emscripten::function(
      "makerName", +[](std::size_t category, const std::string& name) {
        return category < tools::maker::kCategoryCount ? Step(maker->Choices().Name(category, name))
                                                       : val::null();
      });
  emscripten::function(
      "makerInclude", +[](std::size_t category, bool included) {
        return category < tools::maker::kCategoryCount
                   ? Step(maker->Choices().Include(category, included))
                   : val::null();
      });
  // No step comes back, as shuffling has nothing to refuse.
  emscripten::function(
      "makerShuffle", +[](bool shuffled) { maker->Choices().Shuffle(shuffled); });
  emscripten::function(
      "makerMadeBy", +[](const std::string& name) { return Step(maker->Choices().MadeBy(name)); });
  emscripten::function("makerChoices", &Choices);
  emscripten::function(
      "makerPanelRoom", +[] {
        // The panel's caption area: its width less the bevel on either side.
        const form::TControlDesign& panel = form::Design(quiz::TControl::Panel1);
        val room = val::object();
        room.set("font", val(web::CssFont(panel.font)));
        room.set("width", panel.width - 2 * form::kBevelWidth);
        return room;
      });
  emscripten::function(
      "makerFileName", +[](const std::string& typed, const std::string& extension) {
        return tools::maker::SavedFileName(typed, "kennisquiz", extension);
      });
  emscripten::function("makerPage", &Page);
  emscripten::function("makerScorm", &Scorm);
  emscripten::function("makerWorkbook", &Workbook);
  emscripten::function("makerSource", &Source);
  emscripten::function("makerResults", &Results);
  emscripten::function("makerResultsWorkbook", &ResultsWorkbook);
}

// Starts up in a fixed order: the folder, the bundled files in it, the maker over them, and last
// the call to makerReady, a global function the page must have defined by then.
int main() {
  // The bundled categories, in the folder the maker works on.
  const std::string folder(quiz::kCategoryFolder);
  platform::MakeFolder(folder);
  for (const tools::TEmbedded& file : tools::maker::Embedded()) {
    if (file.name != kGamePage)
      platform::CreateNewFile(folder + "/" + std::string(file.name), file.Bytes());
  }
  maker = std::make_unique<tools::maker::TMaker>(folder);
  val::global("makerReady")();
  return 0;
}
