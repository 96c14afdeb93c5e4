// The Windows edition's message box under Wine: from the call until the box
// is shown, painted and closed by its own message loop, for an ordinary
// verdict and for the longest texts a box may hold. Prints milliseconds,
// the median of five.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "win/message_box.h"

namespace {

void CALLBACK CloseBox(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  // The box is the active window of this thread once it is up.
  if (HWND box = ::GetActiveWindow()) ::PostMessageW(box, WM_CLOSE, 0, 0);
}

double OpenMs(HWND owner, const std::wstring& text) {
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ::SetTimer(nullptr, 0, 0, CloseBox);
    win::ShowMessageDialog(owner, L"Quiz", text);
    runs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(runs.begin(), runs.end());
  return runs[2];
}

std::wstring Words(std::size_t characters) {
  static const wchar_t* const kWords[] = {L"plant",  L"kat", L"energie",     L"mitochondri\u00EBn",
                                          L"WWWWWW", L"il",  L"fotosynthese"};
  std::wstring text;
  for (int i = 0; text.size() < characters; ++i) text += std::wstring(kWords[i % 7]) + L" ";
  return text.substr(0, characters);
}

}  // namespace

int main() {
  HWND owner = ::CreateWindowW(L"STATIC", L"Quiz", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 192, 122, 870,
                               500, nullptr, nullptr, nullptr, nullptr);
  std::printf("ordinary box        %9.2f ms\n",
              OpenMs(owner, L"Dit is helaas niet juist! Antwoord c is juist!"));
  std::printf("65,536 of words     %9.2f ms\n", OpenMs(owner, Words(65536)));
  std::printf("one word of 65,536  %9.2f ms\n", OpenMs(owner, std::wstring(65536, L'x')));
  std::printf("65,536 NULs         %9.2f ms\n", OpenMs(owner, std::wstring(65536, L'\0')));
  ::DestroyWindow(owner);
  return 0;
}
