// The web page's program: the categories the page carries into the
// in-memory file system, the title from the page's own file name, the form,
// and the one entry through which the page's clicks reach it.
#include <emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "form/application_title.h"
#include "form/design.h"
#include "form/dispatch.h"
#include "quiz/categories.h"
#include "quiz/page_carrier.h"
#include "quiz/run_result.h"
#include "quiz/utf8.h"
#include "web/bundled.h"
#include "web/message_box.h"
#include "web/text.h"
#include "web/unit1.h"

namespace {

using emscripten::val;

std::unique_ptr<web::TForm1> form1;
// What the page's maker chose beside the categories.
quiz::TPageSettings settings;
// Which quiz this page is, in a pupil's result code.
quiz::TQuizFingerprint fingerprint = quiz::Fingerprint({}, {});
// The run that ended last, for its code; the name is typed later.
std::optional<quiz::TRunResult> lastRun;

// Page addresses are UTF-8 once decoded; lower case follows Unicode, as
// the browser knows it.
const form::TTitleText kPageTitle{
    form::Utf8FirstLength, [](std::string_view text) {
      return val(std::string(text)).call<val>("toLowerCase").as<std::string>();
    }};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The address's path with its escapes decoded, when they make UTF-8; as it
// stands otherwise (a bare "%" in "100%.html", "%E9" of a Latin-1 name), so
// that any page starts.
std::string DecodedPath(const std::string& path) {
  std::string decoded;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      decoded += path[i];
      continue;
    }
    if (i + 2 >= path.size() || HexDigit(path[i + 1]) < 0 || HexDigit(path[i + 2]) < 0) {
      return path;
    }
    decoded += static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2]));
    i += 2;
  }
  char32_t c = 0;
  for (std::size_t at = 0, length = 0; at < decoded.size(); at += length) {
    if ((length = quiz::DecodeUtf8(decoded, at, c)) == 0) return path;
  }
  return decoded;
}

// The title rule on the page's file name: "KennisQuiz.toets.html" gives
// "Kennisquiz". A page without a name of its own (an address ending in
// "/") is called after the game.
std::string PageTitle() {
  val location = val::global("location");
  std::string path = DecodedPath(location["pathname"].as<std::string>());
  // A quiz tried out from the maker page has no file name of its own: the
  // maker gives the name it will be saved under after "#".
  if (location["protocol"].as<std::string>() == "blob:") {
    const std::string hash = location["hash"].as<std::string>();
    path = "/" + DecodedPath(hash.empty() ? hash : hash.substr(1));
  }
  // A copy kept beside the page, "toets (reservekopie 2026-12-16 03.55.07).html",
  // is still the quiz "Toets": the moment's points are no extension.
  if (const std::size_t mark = path.find(form::kKeptCopyMark);
      mark != std::string::npos && path.find('/', mark) == std::string::npos) {
    path.erase(mark);
  }
  const std::string title = form::ApplicationTitle(path, "/", kPageTitle);
  return title.empty() ? "Kennisquiz" : title;
}

// Which version of a quiz this is, on the screen after "Stop": the moment
// the maker made it, when it says.
void ShowWhenMade(const std::string& moment) {
  if (moment.empty()) return;
  val document = val::global("document");
  val ended = document.call<val>("getElementById", val(std::string("afgesloten")));
  if (ended.isNull()) return;
  val line = document.call<val>("createElement", val(std::string("p")));
  line.set("id", val(std::string("gemaakt")));
  line.set("textContent", val("Deze quiz is gemaakt op " + moment + "."));
  ended.call<void>("insertBefore", line,
                   ended.call<val>("querySelector", val(std::string("button"))));
}

// Each answered question of a run, in the order answered, as a learning
// environment records it: "categorie1-vraag3", the letter given, the key
// and the verdict.
val Interactions(const quiz::TQuizState& state) {
  val list = val::array();
  for (std::size_t slot = 0; slot < state.Antwoorden.size() && slot < state.Records.size();
       ++slot) {
    const char letter = state.Antwoorden[slot];
    if (letter == 0) continue;
    const std::string& key = state.Vragenlijst[static_cast<std::int32_t>(slot) + 1].Sleutel;
    val question = val::object();
    question.set("id", val("categorie" + std::to_string(state.Categorie + 1) + "-vraag" +
                           std::to_string(state.Records[slot])));
    question.set("response", val(std::string(1, letter)));
    question.set("pattern", val(web::FromWindows1252(form::ShownText(key))));
    question.set("right", val(key.size() == 1 && key[0] == letter));
    list.call<void>("push", question);
  }
  return list;
}

// The program from its start: a new form over the page's controls, with
// nothing of a run before it.
void StartForm() {
  val document = val::global("document");
  val root = document.call<val>("getElementById", val("kennisquiz"));
  form1.reset();
  root.set("hidden", val(false));
  form1 = std::make_unique<web::TForm1>(root, document["title"].as<std::string>());
  form1->Choose(settings);
  form1->runStarted = [] { val::global("kennisquizResultGone")(); };
  form1->runEnded = [](const quiz::TQuizState& state) {
    lastRun = quiz::RunResult(state, fingerprint, quiz::ResultMinute(std::time(nullptr)), "");
    val::global("kennisquizResult")(val(quiz::EncodeResult(*lastRun)));
    val::global("kennisquizReport")(val(static_cast<int>(lastRun->score)), Interactions(state));
  };
  val::global("kennisquizFit")();
  form1->Start();
}

// The last run's code with the name the pupil typed (its first 40
// characters, in Windows-1252 like the rest; "?" for one it lacks).
std::string ResultCode(std::string_view name) {
  if (!lastRun) return "";
  std::string bytes = web::ToWindows1252(name);
  std::replace(bytes.begin(), bytes.end(), '\x1A', '?');
  bytes.resize(std::min(bytes.size(), quiz::kMaxResultName));
  quiz::TRunResult result = *lastRun;
  result.name = bytes;
  return quiz::EncodeResult(result);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* kennisquiz_result_code(const char* name) {
  static std::string code;
  code = ResultCode(name);
  return code.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void kennisquiz_event(int control) {
  if (form1) form1->Click(control);
}

// "Opnieuw spelen" after the game has ended: started again in the page,
// which a tab opened from a blob: address could not reload.
extern "C" EMSCRIPTEN_KEEPALIVE void kennisquiz_restart() {
  val::global("document").call<val>("getElementById", val("afgesloten")).set("hidden", val(true));
  StartForm();
}

int main() {
  val document = val::global("document");
  val bundled = document.call<val>("getElementById", val(std::string(quiz::kPageCategoriesId)));
  if (!bundled.isNull()) {
    const std::string carried = bundled["textContent"].as<std::string>();
    web::UnpackCategories(carried, std::string(quiz::kCategoryFolder));
    ShowWhenMade(quiz::MadeAt(quiz::CarriedProvenance(carried)));
    settings = quiz::CarriedSettings(carried);
    fingerprint = quiz::Fingerprint(quiz::CarriedFiles(carried), settings);
  }
  document.set("title", val(PageTitle()));
  form::Started(
      [] {
        StartForm();
        return 0;
      },
      [](std::string_view caption, const std::string& text) {
        // Nothing of the form can be trusted: a box of its own, then the
        // page's closed screen.
        web::ShowMessageDialog(std::string(caption), text, web::TBoxKind::Error);
        val::global("document").call<val>("getElementById", val("kennisquiz")).set("hidden", true);
        val::global("document").call<val>("getElementById", val("afgesloten")).set("hidden", false);
      });
  val::global("performance").call<void>("mark", val("kennisquiz-klaar"));
  val::global("Module").call<void>("kennisquizStarted");
  return 0;
}
