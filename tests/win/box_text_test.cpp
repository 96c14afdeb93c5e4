// A message box's text is laid out with the call that draws it: every line
// fits the box, and no character is lost or cut at the right edge.
#include "win/box_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

namespace quiz::test {
namespace {

std::wstring Words(std::size_t characters) {
  static const wchar_t* const kWords[] = {
      L"plant", L"kat",          L"energie", L"mitochondri\u00EBn", L"WWWWWW", L"il",
      L"m&m",   L"fotosynthese", L"a\tb",    L"mmmmmmmmmm"};
  std::wstring text;
  for (std::size_t i = 0; text.size() < characters; ++i)
    text += std::wstring(kWords[i % 10]) + L" ";
  return text.substr(0, characters);
}

std::wstring WithoutBlanks(std::wstring text) {
  text.erase(std::remove(text.begin(), text.end(), L' '), text.end());
  return text;
}

TEST(BoxText, EveryLineFitsAndNothingIsLost) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font);
  const int maxWidth = ::GetSystemMetrics(SM_CXSCREEN) / 2;
  for (const std::wstring& text :
       {Words(3000), Words(20000), std::wstring(5000, L'x'), std::wstring(300, L'W') + L" kat"}) {
    SCOPED_TRACE(text.size());
    const win::TBoxText laid = win::LayOutBoxText(dc, text, maxWidth);
    ASSERT_FALSE(laid.lines.empty());
    EXPECT_LE(laid.width, maxWidth);
    EXPECT_GT(laid.lineHeight, 0);
    std::wstring joined;
    for (const std::wstring& line : laid.lines) {
      EXPECT_LE(win::BoxLineWidth(dc, line), laid.width) << std::string(line.begin(), line.end());
      joined += line;
    }
    EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(text));
  }
  // Words keep together where they fit: none of the words above is split.
  const win::TBoxText words = win::LayOutBoxText(dc, Words(3000), maxWidth);
  for (const std::wstring& line : words.lines) {
    EXPECT_NE(line.back(), L'\u00EB') << "a word split after \"mitochondri\u00EB\"";
  }
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  ::DeleteObject(font);
}

}  // namespace
}  // namespace quiz::test
