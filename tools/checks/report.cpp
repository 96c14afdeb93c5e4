/*
 * Turns finished category checks into text for the terminal, JSON for programs, a preview of one
 * category and an exit status. Nothing is loaded or checked anew, apart from asking whether a key
 * is valid for the preview. Record fields arrive as Windows-1252 bytes and pass through one helper
 * that cuts and converts them, so JSON and preview stop at the same length. The preview and the
 * text report also make control characters printable, which JSON leaves to its own escaping.
 */
#include "tools/checks/report.h"

#include <nlohmann/json.hpp>

#include "quiz/answer_rules.h"
#include "tools/common/cli_dutch.h"
#include "tools/common/text.h"

namespace quiz_check {

namespace {

using nlohmann::json;
using tools::Windows1252ToUtf8;

// No label shows more; a report that did would only be the file again, and
// a file full of control characters would swell it six times over.
constexpr std::size_t kShownCharacters = 65536;

// A field as the player could see it, in UTF-8; `cut` says when it was
// longer.
std::string Shown(std::string_view bytes, bool& cut) {
  // Sets the flag either way, so a caller need not clear it. The cut is made before the
  // conversion, while one byte is still one character; afterwards it could split a UTF-8 sequence.
  cut = bytes.size() > kShownCharacters;
  return Windows1252ToUtf8(bytes.substr(0, kShownCharacters));
}

// The names of the shortened fields are gathered apart and added only if there are any, so a
// record without "afgekapt" is complete.
json RecordJson(const quiz::TAllevragen& record) {
  json fields = json::object();
  json cutFields = json::array();
  for (const auto& [key, bytes] :
       {std::pair<const char*, const std::string*>{"vraag", &record.Vraag},
        {"antwoordA", &record.AntwoordA},
        {"antwoordB", &record.AntwoordB},
        {"antwoordC", &record.AntwoordC},
        {"sleutel", &record.Sleutel}}) {
    bool cut = false;
    fields[key] = Shown(*bytes, cut);
    if (cut) cutFields.push_back(key);
  }
  if (!cutFields.empty()) fields["afgekapt"] = cutFields;
  return fields;
}

// A field for the terminal: cut as a label cuts it, control characters
// spelled out.
std::string Preview(std::string_view bytes) {
  bool cut = false;
  std::string text = tools::Printable(Shown(bytes, cut));
  // The length given is that of the whole field: one of 70000 bytes shows its first 65536 and
  // reports 70000.
  if (cut) {
    text += " ... (afgekapt; het veld is " + std::to_string(bytes.size()) + " tekens lang)";
  }
  return text;
}

// The library reads a braced list of pairs that start with a string as an object, which is how the
// warnings, the error and the result are built.
json CategoryJson(const TCategoryCheck& check) {
  json files = json::array();
  json records = json::array();
  json warnings = json::array();
  for (const std::string& file : check.files) files.push_back(file);
  for (const quiz::TAllevragen& record : check.records) records.push_back(RecordJson(record));
  for (const TWarning& warning : check.warnings) {
    warnings.push_back(
        {{"file", warning.file}, {"line", warning.line}, {"message", warning.message.Text()}});
  }
  // The key is always written, as null for a category that loaded, so a reader can test its value
  // without first looking whether it exists.
  json error = nullptr;
  if (check.error) error = {{"code", check.error->code}, {"message", check.error->message}};
  return {{"caption", check.caption},
          {"files", files},
          {"error", error},
          {"records", records},
          {"warnings", warnings}};
}

}  // namespace

// A category that failed gets one line with its error and skips the count, which would otherwise
// read as an empty but loaded category.
std::string TextReport(const std::vector<TCategoryCheck>& checks,
                       const std::optional<std::string>& unfinished) {
  std::string report;
  if (unfinished) report += "Let op: " + *unfinished + "\n";
  for (const TCategoryCheck& check : checks) {
    report += check.caption + ": ";
    if (check.error) {
      report += "kan niet geladen worden: " + check.error->message + " (code " +
                std::to_string(check.error->code) + ")";
      // The place is empty when the failure was not about a missing path, and then the separator
      // is left out too.
      if (!check.error->where.empty()) report += "; " + check.error->where;
      report += '\n';
      continue;
    }
    report += tools::QuestionCount(check.records.size()) + "\n";
    for (const TWarning& warning : check.warnings) {
      report += "  " + warning.file + ":" + std::to_string(warning.line) + ": " +
                tools::Printable(warning.message.Text()) + "\n";
    }
  }
  return report;
}

// The dump does not escape to ASCII, so accented letters stay as UTF-8. "unfinishedImport" is
// absent, not null, when no import was stopped.
std::string JsonReport(std::string_view folder, const std::vector<TCategoryCheck>& checks,
                       const std::optional<std::string>& unfinished) {
  json categories = json::array();
  for (const TCategoryCheck& check : checks) categories.push_back(CategoryJson(check));
  json root = {{"folder", std::string(folder)}, {"categories", categories}};
  if (unfinished) root["unfinishedImport"] = *unfinished;
  // A name that is no valid UTF-8 is written with replacement characters
  // rather than refused.
  return root.dump(4, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string PreviewReport(const TCategoryCheck& check) {
  if (check.error) {
    return check.caption + ": kan niet geladen worden: " + check.error->message + "\n";
  }
  std::string report = check.caption + ", zoals de game haar laadt (" +
                       tools::QuestionCount(check.records.size()) + "):\n";
  int number = 0;
  // Counting from 1 makes the number equal to the record's line in each of the three files.
  for (const quiz::TAllevragen& record : check.records) {
    report += "\n" + std::to_string(++number) + ". " + Preview(record.Vraag) + "\n";
    const std::string options[] = {record.AntwoordA, record.AntwoordB, record.AntwoordC};
    for (int i = 0; i < 3; ++i) {
      const std::string letter(1, static_cast<char>('a' + i));
      report += "   " + letter + ") " + Preview(quiz::TrimOption(options[i]));
      // The whole key is compared, so "a " or "A" marks no option; the line after the options then
      // shows what the key really holds.
      if (record.Sleutel == letter) report += "   <- sleutel";
      report += "\n";
    }
    if (!quiz::IsValidAnswer(record.Sleutel)) {
      // VisibleShort counts and cuts bytes, so it has to run before the conversion to UTF-8.
      report += "   sleutel \"" + Windows1252ToUtf8(VisibleShort(record.Sleutel)) +
                "\" is geen a, b of c: geen antwoord is goed\n";
    }
  }
  return report;
}

// A category that cannot be loaded decides the result at once, even after others with warnings:
// warnings, then an error, gives 2. An empty list gives 0.
int ExitStatus(const std::vector<TCategoryCheck>& checks) {
  int status = 0;
  for (const TCategoryCheck& check : checks) {
    if (check.error) return 2;
    if (!check.warnings.empty()) status = 1;
  }
  return status;
}

}  // namespace quiz_check
