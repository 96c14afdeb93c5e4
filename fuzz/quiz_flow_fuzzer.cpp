// Plays random events through the quiz flow on fuzzed category files
// against the fake window, and checks after every event that the state
// still makes sense.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "category_dir.h"
#include "fake_window.h"
#include "fuzz_input.h"
#include "quiz/io_error.h"
#include "quiz/load_category.h"
#include "quiz/quiz_flow.h"

namespace {

using quiz::TControl;

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::array kTyped = {"a", "b", "c", "", "A", "a ", " b", "ab", "\x1a", "\xE9"};

// Biologie gets the fuzzed files; Programmeren the first half of each;
// Psychopathologie has no key file, so it always fails.
void WriteCategories(const quiz::test::TCategoryDir& folder, const tools::TCategoryFiles& files) {
  const quiz::TCategory& bio = quiz::kCategories[0];
  folder.Write(bio.vragen, files.vragen);
  folder.Write(bio.antwoorden, files.antwoorden);
  folder.Write(bio.antwoordsleutel, files.sleutel);
  const quiz::TCategory& psy = quiz::kCategories[1];
  folder.Write(psy.vragen, files.vragen);
  folder.Write(psy.antwoorden, files.antwoorden);
  folder.Remove(psy.antwoordsleutel);
  const quiz::TCategory& pro = quiz::kCategories[2];
  folder.Write(pro.vragen, files.vragen.substr(0, files.vragen.size() / 2));
  folder.Write(pro.antwoorden, files.antwoorden.substr(0, files.antwoorden.size() / 2));
  folder.Write(pro.antwoordsleutel, files.sleutel.substr(0, files.sleutel.size() / 2));
}

void CheckState(const quiz::TQuiz& quiz, const quiz::test::TFakeWindow& window,
                const std::vector<quiz::TAllevragen>& category) {
  const quiz::TQuizState& state = quiz.State();
  Check(state.AantalGoed >= 0 && state.VraagNummer >= 0);
  Check(state.AantalGoed <= (state.VraagNummer > 0 ? state.VraagNummer - 1 : 0));
  Check(state.AantalVragen >= 0 && state.AantalVragen <= quiz::TVragenlijst::kSlots);
  Check(window.Visible(TControl::Button2));
  Check(window.Visible(TControl::Button1) == quiz.InQuiz());
  Check(window.Visible(TControl::Panel1) == !quiz.InQuiz());
  if (!quiz.InQuiz()) return;
  // On display: a question of the category just loaded, and no other.
  Check(state.Positie >= 1 && state.Positie <= state.AantalVragen);
  Check(state.VraagNummer == state.Positie);
  Check(static_cast<std::size_t>(state.AantalVragen) == category.size());
  Check(window.Caption(TControl::Label1) ==
        category[static_cast<std::size_t>(state.Positie - 1)].Vraag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const quiz::test::TCategoryDir folder;  // TMPDIR=/dev/shm speeds it up
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first byte says how many bytes at the end are events.
  const std::size_t events = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
  input.remove_prefix(input.empty() ? 0 : 1);
  const std::string_view moves = input.substr(input.size() - std::min(events, input.size()));
  input.remove_suffix(moves.size());
  WriteCategories(folder, quiz::fuzz::SplitCategory(input));

  quiz::test::TFakeWindow window;
  quiz::TQuiz quiz(window, folder.Folder());
  quiz.FormCreate();
  std::vector<quiz::TAllevragen> category;
  for (const char move : moves) {
    const auto byte = static_cast<unsigned char>(move);
    switch (byte % 8) {
      case 0:
      case 1:
      case 2: {
        const quiz::TCategory& chosen = quiz::kCategories[byte % 8];
        try {
          quiz.StartCategory(chosen);
          if (quiz.InQuiz() && window.messages.empty()) {
            category = quiz::LoadCategory(chosen, folder.Folder());
          }
        } catch (const quiz::EInOutError&) {
          Check(byte % 8 == 1);
        }
        break;
      }
      case 3: window.edit = kTyped[(byte >> 3) % kTyped.size()]; break;
      case 4: quiz.Button1Click(); break;
      case 5: quiz.Button3Click(); break;
      case 6: quiz.Button2Click(); break;
      case 7:
        window.edit = kTyped[(byte >> 3) % kTyped.size()];
        quiz.Button1Click();
        break;
    }
    window.messages.clear();
    CheckState(quiz, window, category);
  }
  return 0;
}
