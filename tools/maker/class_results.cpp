/*
 * Turns handed-in text into pupils' results, tallies per question and refused lines, and those
 * into one sheet. ReadClassResults splits the text into lines and the lines into fields, keeps the
 * best code of each line and checks it against the quiz before it becomes a pupil. The tally runs
 * after that, over the accepted pupils only. ResultsTable needs the same quiz that the results
 * were read against, since it finds a category's name by its index.
 */
#include "tools/maker/class_results.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/local_time.h"
#include "quiz/utf8.h"

namespace tools::maker {

namespace {

// Quotes go as well as blanks, so a CSV field "Jan" comes out as Jan. The result is a view into
// the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A field that means to be a code: every code begins with a digit and has
// more than a dozen characters of its alphabet, dashes and spaces.
bool LooksLikeACode(std::string_view field) {
  // The size is tested first, so that field[0] is never read from an empty field.
  if (field.size() < 12 || field[0] < '0' || field[0] > '9') return false;
  return std::all_of(field.begin(), field.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == ' ';
  });
}

// Splits at comma, semicolon and tab alike, so the separator need not be known. Quotes do not hold
// a field together: a comma inside them splits it too, but no code has a comma in it.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= line.size(); ++at) {
    // The end of the line closes the last field and is tested before line[at] is read. So "a;b"
    // gives two fields, and "a;" gives "a" and an empty one.
    if (at == line.size() || line[at] == ',' || line[at] == ';' || line[at] == '\t') {
      fields.push_back(Trimmed(line.substr(start, at - start)));
      start = at + 1;
    }
  }
  return fields;
}

std::string Moment(std::uint32_t minute) {
  // The minute is widened to 64 bits before it is multiplied: in 32 bits the seconds would wrap
  // from minute 71582789 on.
  const platform::TLocalTime local =
      platform::LocalTimeAt(quiz::kResultEpoch + std::int64_t{minute} * 60);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.year, local.month, local.day,
                local.hour, local.minute);
  return text;
}

std::string Why(quiz::TCodeFault fault) {
  switch (fault) {
    case quiz::TCodeFault::kCutShort: return "niet compleet: er ontbreken tekens";
    case quiz::TCodeFault::kMistyped: return "verkeerd overgenomen: een teken klopt niet";
    case quiz::TCodeFault::kNone: break;
  }
  return "";
}

}  // namespace

// Rounds half up in whole numbers, by adding half of `whole` before dividing, with both sides
// doubled to avoid fractions: 1 of 8 is (200 + 8) / 16 = 13%, 2 of 3 is (400 + 3) / 6 = 67%.
std::string Share(std::size_t part, std::size_t whole) {
  if (whole == 0) return "-";
  return std::to_string((part * 200 + whole) / (whole * 2)) + "%";
}

TClassResults ReadClassResults(std::string_view text, const TQuizForResults& quiz) {
  TClassResults results;
  std::size_t number = 0;
  // A last line without a newline puts start one past the size, which ends the loop. Text that
  // ends in a newline gives one more, empty line, which is passed over.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Empty lines are counted too, so that "regel 4" is the fourth line of the text as it was
    // handed in.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trimmed(line).empty()) continue;
    const auto refuse = [&](const std::string& why) {
      results.refused.push_back({number, "regel " + std::to_string(number) + ": " + why});
    };
    // The field that holds a good code, or else the first that means to.
    std::optional<quiz::TDecodedResult> found;
    for (std::string_view field : Fields(line)) {
      if (!LooksLikeACode(field)) continue;
      quiz::TDecodedResult decoded = quiz::DecodeResult(field);
      // The first good code of a line stays; a faulty one gives way to a good one further on. A
      // phone number such as 0612 345 678 also looks like a code, and must not hide the real one
      // behind it.
      if (!found ||
          (found->fault != quiz::TCodeFault::kNone && decoded.fault == quiz::TCodeFault::kNone)) {
        found = std::move(decoded);
      }
    }
    if (!found) {
      refuse("geen resultaatcode");
      continue;
    }
    if (found->fault != quiz::TCodeFault::kNone) {
      refuse(Why(found->fault));
      continue;
    }
    const quiz::TRunResult& result = found->result;
    if (result.quiz.quiz != quiz.fingerprint.quiz) {
      refuse("van een andere quiz");
      continue;
    }
    const auto& questions = quiz.questions[result.category];
    // The number of answers must match as well: the tally below uses a question's place in the
    // list as the index into each pupil's answers.
    if (result.quiz.version != quiz.fingerprint.version ||
        result.answers.size() != questions.size()) {
      refuse("van een andere versie van deze quiz");
      continue;
    }
    // Whole results are compared, not the text of the lines. The first one handed in stays, and
    // the later line is refused with the number of the first.
    const auto twin =
        std::find_if(results.pupils.begin(), results.pupils.end(),
                     [&](const TPupilResult& pupil) { return pupil.result == result; });
    if (twin != results.pupils.end()) {
      refuse("dezelfde code als regel " + std::to_string(twin->line));
      continue;
    }
    results.pupils.push_back(
        {number, result, quiz::Windows1252ToUtf8(result.name), Moment(result.minute)});
  }
  // Per question, over the pupils who answered it.
  for (std::size_t category = 0; category < quiz.questions.size(); ++category) {
    for (std::size_t record = 0; record < quiz.questions[category].size(); ++record) {
      TQuestionResult question{category, record + 1, quiz.questions[category][record]};
      std::map<char, std::size_t> wrong;
      for (const TPupilResult& pupil : results.pupils) {
        if (pupil.result.category != category) continue;
        const quiz::TAnswerMark& mark = pupil.result.answers[record];
        // Letter 0 is a question left unanswered. It counts neither as answered nor as wrong, so
        // the percentage is over those who chose something.
        if (mark.letter == 0) continue;
        ++question.answered;
        if (mark.right) {
          ++question.right;
        } else {
          ++wrong[mark.letter];
        }
      }
      // A question that nobody answered gets no row, so Share has no zero to divide by here.
      if (question.answered == 0) continue;
      std::size_t most = 0;
      // The map runs in the order of the letters and only a higher count replaces the last, so of
      // a and c, both chosen three times, a is named.
      for (const auto& [letter, count] : wrong) {
        if (count > most) {
          most = count;
          question.mostWrong = letter;
        }
      }
      results.questions.push_back(std::move(question));
    }
  }
  return results;
}

workbook::TTable ResultsTable(const TClassResults& results, const TQuizForResults& quiz) {
  workbook::TTable table{"Resultaten", {}};
  // Categories can differ in length: the header gets as many question columns as the longest run,
  // and shorter rows simply end earlier.
  std::size_t most = 0;
  for (const TPupilResult& pupil : results.pupils)
    most = std::max(most, pupil.result.answers.size());
  std::vector<std::string> header{"Naam", "Categorie", "Score (%)", "Moment"};
  for (std::size_t i = 1; i <= most; ++i) header.push_back("Vraag " + std::to_string(i));
  table.rows.push_back(header);
  for (const TPupilResult& pupil : results.pupils) {
    std::vector<std::string> row{pupil.name, quiz.names[pupil.result.category],
                                 std::to_string(pupil.result.score), pupil.moment};
    for (const quiz::TAnswerMark& mark : pupil.result.answers) {
      row.push_back(
          mark.letter == 0 ? "-" : std::string(1, mark.letter) + (mark.right ? " goed" : " fout"));
    }
    table.rows.push_back(std::move(row));
  }
  // An empty row parts the two tables, which share the sheet and its columns.
  table.rows.push_back({});
  table.rows.push_back(
      {"Categorie", "Vraag", "Tekst", "Beantwoord", "Goed", "Goed (%)", "Vaakst gekozen fout"});
  for (const TQuestionResult& question : results.questions) {
    table.rows.push_back({quiz.names[question.category], std::to_string(question.number),
                          question.text, std::to_string(question.answered),
                          std::to_string(question.right), Share(question.right, question.answered),
                          question.mostWrong == 0 ? "-" : std::string(1, question.mostWrong)});
  }
  return table;
}

}  // namespace tools::maker
