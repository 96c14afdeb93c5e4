// The quiz flow against a fake window: every operation, its boxes and the
// state it leaves, the failures of a load. The flow's whole table, which is
// why it runs past 300 lines.
#include "quiz/quiz_flow.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "category_dir.h"
#include "fake_window.h"
#include "quiz/io_error.h"
#include "quiz/run_result.h"

namespace quiz::test {
namespace {

using Messages = std::vector<std::string>;

const std::vector<TControl> kQuizControls = {TControl::Label1,  TControl::Label2, TControl::Label3,
                                             TControl::Label4,  TControl::Label5, TControl::Edit1,
                                             TControl::Button1, TControl::Button3};
const std::vector<TControl> kMenuControls = {TControl::Panel1, TControl::Panel2, TControl::Panel3,
                                             TControl::Label6};

std::string KeyOf(int question) { return std::string(1, static_cast<char>('a' + question % 3)); }

// Writes a category of `count` questions "<name> i", whose key cycles a, b, c.
void WriteCategory(const TCategoryDir& dir, const TCategory& category, int count,
                   const std::string& name) {
  std::string vragen, antwoorden, sleutel;
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    vragen += "  " + name + " " + n + "?\r\n";
    antwoorden += AnswersLine(" optie a" + n, "optie b" + n, "optie c" + n + "  ") + "\r\n";
    sleutel += KeyOf(i) + "\r\n";
  }
  dir.Write(category.vragen, vragen);
  dir.Write(category.antwoorden, antwoorden);
  dir.Write(category.antwoordsleutel, sleutel);
}

class QuizFlow : public ::testing::Test {
 protected:
  QuizFlow() { quiz.FormCreate(); }

  // Types `answer` and presses "Volgende vraag".
  void Answer(const std::string& answer) {
    window.edit = answer;
    quiz.Button1Click();
  }
  // Answers the question on display right or wrong.
  void AnswerQuestion(bool right) {
    const std::string key = KeyOf(quiz.State().Positie);
    Answer(right ? key : (key == "a" ? "b" : "a"));
  }
  void ExpectMenu() const {
    for (TControl control : kQuizControls)
      EXPECT_FALSE(window.Visible(control)) << ControlName(control);
    for (TControl control : kMenuControls)
      EXPECT_TRUE(window.Visible(control)) << ControlName(control);
    EXPECT_TRUE(window.Visible(TControl::Button2));
  }
  void ExpectQuiz() const {
    for (TControl control : kQuizControls)
      EXPECT_TRUE(window.Visible(control)) << ControlName(control);
    for (TControl control : kMenuControls)
      EXPECT_FALSE(window.Visible(control)) << ControlName(control);
    EXPECT_TRUE(window.Visible(TControl::Button2));
  }

  TCategoryDir dir;
  TFakeWindow window;
  TQuiz quiz{window, dir.Folder()};
};

TEST_F(QuizFlow, OpensInTheMenuWithNoStateTouched) {
  ExpectMenu();
  EXPECT_EQ(quiz.State().VraagNummer, 0);
  EXPECT_EQ(quiz.State().Positie, 0);
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(QuizFlow, CategoryStartPresentsTheFirstQuestion) {
  WriteCategory(dir, kCategories[0], 3, "Bio");
  window.edit = "b";
  quiz.Panel1Click();
  ExpectQuiz();
  EXPECT_EQ(window.Caption(TControl::Label1), "  Bio 1?");
  EXPECT_EQ(window.Caption(TControl::Label2), "optie a1");
  EXPECT_EQ(window.Caption(TControl::Label4), "optie b1");
  EXPECT_EQ(window.Caption(TControl::Label5), "optie c1");
  EXPECT_EQ(window.edit, "b");  // a category start leaves the entry box alone
  const TQuizState& state = quiz.State();
  EXPECT_EQ(state.VraagNummer, 1);
  EXPECT_EQ(state.AantalGoed, 0);
  EXPECT_EQ(state.AantalVragen, 3);
  EXPECT_EQ(state.Positie, 1);
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(QuizFlow, WholeRunReportsTheShareOfAnswersGiven) {
  struct Case {
    int questions, right;
    std::string score;
  };
  const std::vector<Case> cases = {{10, 10, "Jou score is 100 %!"},
                                   {8, 7, "Jou score is 88 %!"},
                                   {1, 1, "Jou score is 100 %!"},
                                   {1, 0, "Jou score is 0 %!"},
                                   {3, 1, "Jou score is 33 %!"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.score + " of " + std::to_string(test.questions));
    WriteCategory(dir, kCategories[2], test.questions, "Pro");
    window.messages.clear();
    quiz.Panel3Click();
    for (int i = 1; i <= test.questions; ++i) AnswerQuestion(i <= test.right);
    ASSERT_EQ(window.messages.size(), static_cast<std::size_t>(test.questions + 1));
    EXPECT_EQ(window.messages.back(), test.score);
    // The last question stays on the labels; the quiz controls are gone.
    EXPECT_EQ(window.Caption(TControl::Label1), "  Pro " + std::to_string(test.questions) + "?");
    EXPECT_EQ(window.edit, "");
    ExpectMenu();
  }
}

TEST_F(QuizFlow, VerdictsNameTheRightAnswer) {
  WriteCategory(dir, kCategories[0], 3, "Bio");
  quiz.Panel1Click();
  Answer("b");  // key of question 1 is b
  Answer("a");  // key of question 2 is c
  EXPECT_EQ(window.messages,
            (Messages{"Dat is juist!", "Dit is helaas niet juist! Antwoord c is juist!"}));
  EXPECT_EQ(quiz.State().AantalGoed, 1);
  EXPECT_EQ(window.Caption(TControl::Label1), "  Bio 3?");
}

TEST_F(QuizFlow, InvalidAnswerKeepsTheQuestionAndEmptiesTheBox) {
  WriteCategory(dir, kCategories[0], 1, "Bio");
  quiz.Panel1Click();
  for (const char* typed : {"", "A", " b", "b ", "ab", "x"}) {
    Answer(typed);
    EXPECT_EQ(window.messages.back(), "Vul a,b of c in!");
    EXPECT_EQ(window.edit, "");
  }
  EXPECT_EQ(window.messages.size(), 6u);
  EXPECT_EQ(quiz.State().VraagNummer, 1);
  EXPECT_EQ(quiz.State().Positie, 1);
  EXPECT_EQ(quiz.State().AantalGoed, 0);
  EXPECT_EQ(quiz.State().GegevenAntwoord, "x");
  EXPECT_EQ(quiz.State().JuistAntwoord, "b");
  ExpectQuiz();
}

TEST_F(QuizFlow, StopReportsTheRunIfOneWasStarted) {
  quiz.Button2Click();
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.terminated, 1);

  WriteCategory(dir, kCategories[0], 5, "Bio");
  quiz.Panel1Click();
  quiz.Button2Click();
  EXPECT_EQ(window.messages, Messages{"Jou score is 0%"});

  AnswerQuestion(true);
  AnswerQuestion(false);
  AnswerQuestion(true);
  quiz.Button2Click();
  EXPECT_EQ(window.messages.back(), "Jou score is 67%");
  EXPECT_EQ(window.terminated, 3);
}

TEST_F(QuizFlow, OtherQuizReportsAndReturnsToTheMenu) {
  WriteCategory(dir, kCategories[0], 5, "Bio");
  quiz.Panel1Click();
  AnswerQuestion(true);
  window.edit = "c";
  quiz.Button3Click();
  EXPECT_EQ(window.messages.back(), "Jou score is 100%!");
  ExpectMenu();
  // Nothing can be answered from the menu.
  quiz.Button1Click();
  quiz.Button3Click();
  EXPECT_EQ(window.messages.size(), 2u);
  // Text left in the box is the first answer of the next run.
  quiz.Panel1Click();
  quiz.Button1Click();
  EXPECT_EQ(window.messages.back(), "Dit is helaas niet juist! Antwoord b is juist!");
  quiz.Button2Click();
  EXPECT_EQ(window.messages.back(), "Jou score is 0%");
}

TEST_F(QuizFlow, ShorterCategoryNeverShowsTheLongerOnesSlots) {
  WriteCategory(dir, kCategories[0], 20, "Bio");
  WriteCategory(dir, kCategories[1], 2, "Psy");
  quiz.Panel1Click();
  for (int i = 0; i < 20; ++i) AnswerQuestion(true);
  quiz.Panel2Click();
  AnswerQuestion(true);
  AnswerQuestion(true);
  EXPECT_EQ(window.messages.back(), "Jou score is 100 %!");
  EXPECT_EQ(window.Caption(TControl::Label1), "  Psy 2?");
  ExpectMenu();
  EXPECT_EQ(quiz.State().Vragenlijst[3].Vraag, "  Bio 3?");  // left in the table, unseen
}

TEST_F(QuizFlow, FullTableEndsAtItsLastSlot) {
  WriteCategory(dir, kCategories[0], 120, "Bio");
  quiz.Panel1Click();
  EXPECT_EQ(quiz.State().AantalVragen, 100);
  for (int i = 0; i < 100; ++i) AnswerQuestion(true);
  EXPECT_EQ(window.messages.back(), "Jou score is 100 %!");
  EXPECT_EQ(quiz.State().Positie, 100);
  ExpectMenu();
}

TEST_F(QuizFlow, EmptyCategoryStaysInTheMenu) {
  WriteCategory(dir, kCategories[0], 4, "Bio");
  quiz.Panel1Click();
  AnswerQuestion(true);
  quiz.Button3Click();
  const TQuizState before = quiz.State();
  dir.Write(kCategories[1].vragen, "");
  dir.Write(kCategories[1].antwoorden, "x\r\n");
  dir.Write(kCategories[1].antwoordsleutel, "a\r\n");
  quiz.Panel2Click();
  EXPECT_EQ(window.messages.back(), "Deze categorie bevat geen vragen.");
  ExpectMenu();
  EXPECT_EQ(quiz.State().VraagNummer, before.VraagNummer);
  EXPECT_EQ(quiz.State().AantalGoed, before.AantalGoed);
  EXPECT_EQ(quiz.State().AantalVragen, before.AantalVragen);
  EXPECT_EQ(quiz.State().Positie, before.Positie);
  EXPECT_EQ(quiz.State().Vragenlijst[1], before.Vragenlijst[1]);
}

TEST_F(QuizFlow, FailedLoadChangesNothing) {
  WriteCategory(dir, kCategories[0], 4, "Bio");
  quiz.Panel1Click();
  AnswerQuestion(true);
  quiz.Button3Click();
  const TQuizState before = quiz.State();
  const std::size_t shown = window.messages.size();
  // Psychopathologie has no key file; its other files exist.
  dir.Write(kCategories[1].vragen, "Psy?\r\n");
  dir.Write(kCategories[1].antwoorden, "x\r\n");
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      quiz.Panel2Click();
      FAIL() << "loaded without a key file";
    } catch (const EInOutError& error) {
      EXPECT_STREQ(error.what(), "File not found");
    }
  }
  ExpectMenu();
  EXPECT_EQ(window.messages.size(), shown);
  EXPECT_EQ(window.Caption(TControl::Label1), "  Bio 2?");
  EXPECT_EQ(quiz.State().VraagNummer, before.VraagNummer);
  EXPECT_EQ(quiz.State().AantalGoed, before.AantalGoed);
  EXPECT_EQ(quiz.State().AantalVragen, before.AantalVragen);
  EXPECT_EQ(quiz.State().Positie, before.Positie);
  EXPECT_EQ(quiz.State().Vragenlijst[1], before.Vragenlijst[1]);
  quiz.Button2Click();
  EXPECT_EQ(window.messages.back(), "Jou score is 100%");
}

TEST_F(QuizFlow, FailedFirstStartLeavesTheProgramAsNew) {
  EXPECT_THROW(quiz.Panel3Click(), EInOutError);
  ExpectMenu();
  EXPECT_EQ(quiz.State().Positie, 0);
  quiz.Button1Click();
  quiz.Button2Click();
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(window.terminated, 1);
}

// A window whose labels fail from some point on, as they would when the
// memory for a huge question runs out.
class TFailingWindow : public TFakeWindow {
 public:
  void SetCaption(TControl label, const std::string& text) override {
    if (failAt == label) throw std::bad_alloc();
    TFakeWindow::SetCaption(label, text);
  }
  std::optional<TControl> failAt;
};

TEST(QuizFlowFailure, FailedFirstQuestionLeavesTheWindowAndStateAsBefore) {
  TCategoryDir dir;
  WriteCategory(dir, kCategories[0], 4, "Bio");
  WriteCategory(dir, kCategories[1], 2, "Psy");
  TFailingWindow window;
  TQuiz quiz(window, dir.Folder());
  quiz.FormCreate();
  quiz.Panel1Click();
  window.edit = "x";
  quiz.Button1Click();  // refused: the first question stays
  quiz.Button3Click();
  const TQuizState before = quiz.State();
  const std::string shown = window.Caption(TControl::Label1);
  const std::string optionA = window.Caption(TControl::Label2);

  window.failAt = TControl::Label4;  // after the question and option a
  EXPECT_THROW(quiz.Panel2Click(), std::bad_alloc);
  window.failAt.reset();
  EXPECT_EQ(window.Caption(TControl::Label1), shown);
  EXPECT_EQ(window.Caption(TControl::Label2), optionA);
  EXPECT_TRUE(window.Visible(TControl::Panel1));
  EXPECT_FALSE(window.Visible(TControl::Button1));
  EXPECT_EQ(quiz.State().AantalVragen, before.AantalVragen);
  EXPECT_EQ(quiz.State().Positie, before.Positie);
  EXPECT_EQ(quiz.State().VraagNummer, before.VraagNummer);
  EXPECT_EQ(quiz.State().Vragenlijst[1], before.Vragenlijst[1]);
  EXPECT_FALSE(quiz.InQuiz());

  // Never shown anything: the labels go back to empty.
  TFailingWindow fresh;
  TQuiz first(fresh, dir.Folder());
  fresh.failAt = TControl::Label5;
  EXPECT_THROW(first.Panel1Click(), std::bad_alloc);
  EXPECT_EQ(fresh.Caption(TControl::Label1), "");
  EXPECT_EQ(first.State().VraagNummer, 0);
}

// A shuffled run presents the records in its order; each verdict, the
// count and the score are those of the questions as presented, and the run
// knows which record each slot holds. An order that is no order of all the
// records is passed over.
TEST_F(QuizFlow, AShuffledRunJudgesEachQuestionAsPresented) {
  WriteCategory(dir, kCategories[0], 3, "Vraag");
  quiz.SetOrder([](std::size_t count) {
    std::vector<std::size_t> order;
    for (std::size_t i = count; i > 0; --i) order.push_back(i - 1);
    return order;
  });
  quiz.Panel1Click();
  EXPECT_EQ(window.Caption(TControl::Label1), "  Vraag 3?");
  EXPECT_EQ(quiz.State().Records, (std::vector<std::int32_t>{3, 2, 1}));
  Answer(KeyOf(3));  // right for question 3
  EXPECT_EQ(window.Caption(TControl::Label1), "  Vraag 2?");
  Answer(KeyOf(1));  // wrong for question 2
  EXPECT_EQ(window.Caption(TControl::Label1), "  Vraag 1?");
  Answer(KeyOf(1));
  EXPECT_EQ(
      window.messages,
      (Messages{"Dat is juist!", "Dit is helaas niet juist! Antwoord " + KeyOf(2) + " is juist!",
                "Dat is juist!", "Jou score is 67 %!"}));

  for (const auto& broken : {std::vector<std::size_t>{0, 0, 1}, std::vector<std::size_t>{0, 1},
                             std::vector<std::size_t>{0, 1, 7}}) {
    quiz.SetOrder([broken](std::size_t) { return broken; });
    quiz.Panel1Click();
    EXPECT_EQ(window.Caption(TControl::Label1), "  Vraag 1?");
    EXPECT_EQ(quiz.State().Records, (std::vector<std::int32_t>{1, 2, 3}));
    quiz.Button3Click();
  }
}

// The result of a run names each record's letter and verdict, in the
// files' order however the run was shuffled, and the score the box showed.
TEST_F(QuizFlow, ARunsResultFollowsTheRecordsNotTheSlots) {
  WriteCategory(dir, kCategories[1], 4, "Vraag");
  quiz.SetOrder([](std::size_t) { return std::vector<std::size_t>{2, 0, 3, 1}; });
  quiz.Panel2Click();
  Answer(KeyOf(3));  // record 3, right
  Answer("d");       // refused: the question stays
  Answer(KeyOf(3));  // record 1 (key b), wrong
  quiz.Button3Click();
  EXPECT_EQ(window.messages.back(), "Jou score is 50%!");
  const TRunResult result = RunResult(quiz.State(), {7, 9}, 1234, "Noor");
  EXPECT_EQ(result.category, 1);
  EXPECT_EQ(result.answers, (std::vector<TAnswerMark>{{'a', false}, {}, {'a', true}, {}}));
  EXPECT_EQ(result.score, 50);
  EXPECT_EQ(result.quiz, (TQuizFingerprint{7, 9}));
  EXPECT_EQ(result.minute, 1234u);
  EXPECT_EQ(result.name, "Noor");
  // A new run starts with nothing answered.
  quiz.Panel2Click();
  EXPECT_EQ(quiz.State().Antwoorden, (std::vector<char>(4, 0)));
}

}  // namespace
}  // namespace quiz::test
