#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "quiz/quiz_flow.h"
#include "quiz/window_ops.h"

// The game window's design, once for every front end (Qt, Windows, the page): the
// controls with their kind, place, size, text at start, colour, font and
// tab order, the colours and the fonts. Texts are Windows-1252 bytes.
namespace form {

struct TColour {
  enum class TSource { Rgb, System };
  TSource source;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  // Windows' number of a system colour (COLOR_INFOBK is 24, ...), which
  // follows the desktop's colour scheme.
  int system = 0;

  static constexpr TColour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {TSource::Rgb, r, g, b, 0};
  }
  static constexpr TColour System(int index) { return {TSource::System, 0, 0, 0, index}; }
};

namespace colours {
inline constexpr TColour kSkyBlue = TColour::Rgb(166, 202, 240);
inline constexpr TColour kFuchsia = TColour::Rgb(255, 0, 255);
inline constexpr TColour kYellow = TColour::Rgb(255, 255, 0);
inline constexpr TColour kAqua = TColour::Rgb(0, 255, 255);
inline constexpr TColour kLime = TColour::Rgb(0, 255, 0);
inline constexpr TColour kCream = TColour::Rgb(255, 251, 240);
inline constexpr TColour kRed = TColour::Rgb(255, 0, 0);
inline constexpr TColour kWindow = TColour::System(5);
inline constexpr TColour kWindowText = TColour::System(8);
inline constexpr TColour kActiveBorder = TColour::System(10);
inline constexpr TColour kBtnFace = TColour::System(15);
inline constexpr TColour kBtnShadow = TColour::System(16);
inline constexpr TColour kBtnHighlight = TColour::System(20);
inline constexpr TColour kInfoBk = TColour::System(24);
}  // namespace colours

enum class TFace {
  Andalus,      // asks for the ANSI character set
  MsSansSerif,  // asks for the default character set
};

struct TFont {
  TFace face;
  int height;  // character height in pixels: the cell less its internal leading
  bool bold;
};

std::string_view FaceName(TFace face);

// The face and, where it is missing, the faces of the same metrics or kind
// to show instead, best first, for every front end that names fonts by
// family: Andalus falls back to a serif (Times New Roman's metrics), MS Sans
// Serif to a sans serif.
struct TFaceNames {
  std::array<std::string_view, 5> names;  // an empty one ends the list
  bool serif;
};
const TFaceNames& FaceNames(TFace face);

// What the classic Windows scheme shows for a system colour, for a front
// end whose desktop has no colour of that meaning (the page, and Linux for
// the active border).
TColour ClassicColour(const TColour& colour);

enum class TKind { Label, Button, Edit, Panel };

struct TControlDesign {
  quiz::TControl control;
  TKind kind;
  int left;
  int top;
  int width;
  int height;
  std::string_view text;
  TColour colour;
  TFont font;
  int tabOrder;  // -1: not a tab stop
  // The quiz flow's handler that a click on the control runs; none for a
  // control a click starts nothing on. Every front end forwards a click to
  // form::Clicked, which runs it.
  void (quiz::TQuiz::*click)();
};

// The window itself.
inline constexpr std::string_view kCaption = "Quiz";
inline constexpr int kOuterLeft = 192;
inline constexpr int kOuterTop = 122;
inline constexpr int kOuterWidth = 870;  // frame and caption bar included
inline constexpr int kOuterHeight = 500;
// The frame a Windows desktop draws on either side of the game's window at
// 96 DPI; the client area of the design is the outer width less both. Each
// window measures its own frame at run time; this is for what has no
// window to measure (quiz-check's estimate of what fits).
inline constexpr int kDesignFrameWidth = 8;
inline constexpr int kDesignClientWidth = kOuterWidth - 2 * kDesignFrameWidth;
// And the caption bar above the client area, at 96 DPI; the web page's form
// is the client area alone.
inline constexpr int kDesignCaptionHeight = 23;
inline constexpr int kDesignClientHeight =
    kOuterHeight - 2 * kDesignFrameWidth - kDesignCaptionHeight;
inline constexpr TColour kBackground = colours::kSkyBlue;
// Buttons, the entry box and the panels.
inline constexpr TFont kWindowFont{TFace::MsSansSerif, 11, false};
// Each panel's raised bevel: its width in pixels, lit at the top and left
// and shaded at the bottom and right.
inline constexpr int kBevelWidth = 10;
inline constexpr TColour kBevelLight = colours::kBtnHighlight;
inline constexpr TColour kBevelShadow = colours::kBtnShadow;

namespace detail {
inline constexpr TFont kAndalus21{TFace::Andalus, 21, true};
inline constexpr TFont kAndalus19{TFace::Andalus, 19, true};
inline constexpr TFont kAndalus24{TFace::Andalus, 24, true};
inline constexpr TFont kSansSerif16Bold{TFace::MsSansSerif, 16, true};
}  // namespace detail

inline constexpr std::size_t kControlCount = 13;

// In the order of creation, which is also the order of the tab stops.
inline constexpr std::array<TControlDesign, kControlCount> kControls{{
    {quiz::TControl::Label1, TKind::Label, 0, 40, 6, 32, "", colours::kFuchsia, detail::kAndalus21,
     -1, nullptr},
    {quiz::TControl::Label2, TKind::Label, 80, 144, 6, 29, "", colours::kYellow, detail::kAndalus19,
     -1, nullptr},
    {quiz::TControl::Label3, TKind::Label, 336, 280, 196, 20, "Typ hier je antwoord in!!!",
     colours::kAqua, detail::kSansSerif16Bold, -1, nullptr},
    {quiz::TControl::Label4, TKind::Label, 80, 184, 6, 29, "", colours::kLime, detail::kAndalus19,
     -1, nullptr},
    {quiz::TControl::Label5, TKind::Label, 80, 224, 6, 29, "", colours::kCream, detail::kAndalus19,
     -1, nullptr},
    {quiz::TControl::Label6, TKind::Label, 56, 24, 751, 37,
     "Kies \xE9\xE9n van de 3  spelletjes door op \xE9\xE9n van de 3 buttons te klikken!",
     colours::kInfoBk, detail::kAndalus24, -1, nullptr},
    {quiz::TControl::Button1, TKind::Button, 304, 376, 241, 65, "Volgende vraag", colours::kBtnFace,
     kWindowFont, 0, &quiz::TQuiz::Button1Click},
    {quiz::TControl::Button2, TKind::Button, 640, 392, 177, 41, "Stop", colours::kBtnFace,
     kWindowFont, 1, &quiz::TQuiz::Button2Click},
    {quiz::TControl::Edit1, TKind::Edit, 416, 328, 33, 21, "", colours::kWindow, kWindowFont, 2,
     nullptr},
    // Each panel is captioned with its category, which its click starts.
    {quiz::TControl::Panel1, TKind::Panel, 592, 88, 113, 81, quiz::kCategories[0].caption,
     colours::kLime, kWindowFont, -1, &quiz::TQuiz::Panel1Click},
    {quiz::TControl::Panel2, TKind::Panel, 376, 88, 113, 81, quiz::kCategories[1].caption,
     colours::kActiveBorder, kWindowFont, -1, &quiz::TQuiz::Panel2Click},
    {quiz::TControl::Panel3, TKind::Panel, 152, 88, 113, 81, quiz::kCategories[2].caption,
     colours::kRed, kWindowFont, -1, &quiz::TQuiz::Panel3Click},
    {quiz::TControl::Button3, TKind::Button, 40, 392, 145, 41, "Ander quiz kiezen",
     colours::kBtnFace, kWindowFont, 6, &quiz::TQuiz::Button3Click},
}};

// A label or a message box shows at most this many characters: far more
// than any player scrolls through, few enough to lay out and paint at once.
inline constexpr std::size_t kMaxShownLength = 65536;

constexpr std::string_view ShownText(std::string_view text) {
  return text.substr(0, kMaxShownLength);
}

// A label sizes itself to its text; an empty one measures as one blank,
// so that it keeps its line's height.
constexpr std::string_view MeasuredText(std::string_view text) { return text.empty() ? " " : text; }

// The message box, in every front end. Its text wraps at half the
// screen's width; a text taller than the screen less this reserve (caption
// bar, margins and the OK button) scrolls in the room there is, so that OK
// stays on the screen. `chrome` is the reserve at the screen's scale.
inline constexpr int kBoxChromeHeight = 160;
inline constexpr int kBoxWrapPercent = 50;
constexpr int BoxWrapWidth(int screenWidth) { return screenWidth * kBoxWrapPercent / 100; }
constexpr int BoxTextRoom(int screenHeight, int chrome = kBoxChromeHeight) {
  return screenHeight - chrome;
}
constexpr bool BoxTextScrolls(int textHeight, int screenHeight, int chrome = kBoxChromeHeight) {
  return textHeight > BoxTextRoom(screenHeight, chrome);
}

// The design of one control.
const TControlDesign& Design(quiz::TControl control);

// The panel that starts each category, in the order of quiz::kCategories.
inline constexpr std::array<quiz::TControl, quiz::kCategories.size()> kCategoryPanels{
    quiz::TControl::Panel1, quiz::TControl::Panel2, quiz::TControl::Panel3};

// The instruction (Label6) for a menu of `categories` panels, in
// Windows-1252: the design's own for all of them, the same words with
// their number for fewer, and one for a single panel.
std::string Instruction(std::size_t categories);

// For a screen reader, in every front end: the order it reads the form in
// (the instruction, the panels from left to right, the question and its
// options, the prompt and its entry box, then the buttons), and the labels
// it reads out when their text changes (the question and its options). The
// entry box is named after its prompt.
inline constexpr std::array<quiz::TControl, kControlCount> kReadingOrder{
    quiz::TControl::Label6, quiz::TControl::Panel3,  quiz::TControl::Panel2,
    quiz::TControl::Panel1, quiz::TControl::Label1,  quiz::TControl::Label2,
    quiz::TControl::Label4, quiz::TControl::Label5,  quiz::TControl::Label3,
    quiz::TControl::Edit1,  quiz::TControl::Button1, quiz::TControl::Button3,
    quiz::TControl::Button2};
inline constexpr std::array<quiz::TControl, 4> kReadOutOnChange{
    quiz::TControl::Label1, quiz::TControl::Label2, quiz::TControl::Label4, quiz::TControl::Label5};
inline constexpr quiz::TControl kEntry = quiz::TControl::Edit1;
inline constexpr quiz::TControl kEntryPrompt = quiz::TControl::Label3;
bool IsReadOutOnChange(quiz::TControl control);

}  // namespace form
