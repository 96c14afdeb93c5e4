/*
 * Judges one loaded record by what the player would see of it and returns the findings in a fixed
 * order: empty options, a key that points at an empty option, then texts that run past the
 * window's edge. The options are trimmed once at the start and the later tests share that result.
 * Each finding names a field instead of a file, so the caller decides where it belongs. Nothing is
 * kept between calls; repeats are left for the caller to count by kind.
 */
#include "tools/checks/record_warnings.h"

#include <array>

#include "form/design.h"
#include "quiz/answer_rules.h"
#include "tools/checks/text_width.h"

namespace tools::checks {

namespace {

std::string Letter(std::size_t option) { return std::string(1, static_cast<char>('a' + option)); }

}  // namespace

std::vector<TRecordWarning> RecordWarnings(const quiz::TAllevragen& record) {
  std::vector<TRecordWarning> warnings;
  const std::array<std::string, 3> shown{quiz::TrimOption(record.AntwoordA),
                                         quiz::TrimOption(record.AntwoordB),
                                         quiz::TrimOption(record.AntwoordC)};
  constexpr std::array<TField, 3> kOptions{TField::OptionA, TField::OptionB, TField::OptionC};
  // Three empty options give one warning in place of three. A valid key still adds its own below,
  // since it then points at an empty option.
  if (shown[0].empty() && shown[1].empty() && shown[2].empty()) {
    warnings.push_back({TField::OptionA,
                        TUtf8("alle drie de opties zijn leeg: de speler ziet drie lege stroken"),
                        {}});
  } else {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].empty()) {
        warnings.push_back({kOptions[i], TUtf8("optie " + Letter(i) + " is leeg"), {}});
      }
    }
  }
  // Only a valid key may be turned into an index: "b" gives 1, while another letter could fall
  // outside the array.
  if (quiz::IsValidAnswer(record.Sleutel)) {
    const auto keyed = static_cast<std::size_t>(record.Sleutel[0] - 'a');
    if (shown[keyed].empty()) {
      warnings.push_back({TField::Key,
                          TUtf8("de sleutel wijst naar optie " + record.Sleutel +
                                ", maar die is leeg: de speler ziet het goede antwoord niet"),
                          "sleutels die naar een lege optie wijzen"});
    }
  }
  // Room on the window: the question and the options where their labels
  // stand, in their fonts.
  const form::TControlDesign& questionLabel = form::Design(quiz::TControl::Label1);
  const form::TControlDesign& optionLabel = form::Design(quiz::TControl::Label2);
  // The label's left edge plus the text's width is the right edge of the text: a label at 20 with
  // 700 pixels of text ends at 720.
  const int question = questionLabel.left + EstimatedWidth(record.Vraag, questionLabel.font.height);
  // The message holds the measured width, which differs from question to question, so a fixed kind
  // is needed to group the repeats.
  if (question > form::kDesignClientWidth) {
    warnings.push_back(
        {TField::Question,
         TUtf8("de vraag is te breed voor het venster (ongeveer " + std::to_string(question) +
               " pixels, er is plaats voor " + std::to_string(form::kDesignClientWidth) +
               "): de speler moet opzij schuiven om haar te lezen; maak haar korter"),
         "vragen te breed voor het venster"});
  }
  // All three options are measured with the position and font of Label2. The kind stays empty, so
  // repeats are counted per option letter.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (optionLabel.left + EstimatedWidth(shown[i], optionLabel.font.height) >
        form::kDesignClientWidth) {
      warnings.push_back(
          {kOptions[i],
           TUtf8("optie " + Letter(i) + " is te breed voor het venster: maak haar korter"),
           {}});
    }
  }
  return warnings;
}

}  // namespace tools::checks
