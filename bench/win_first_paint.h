#pragma once

#include <windows.h>
// psapi.h needs windows.h first.
#include <psapi.h>

#include <cstdio>

namespace bench {

// Prints the wall-clock time (ns since the Unix epoch, the clock the bench
// script reads too) and the peak working set once the first paint of a
// window of this thread is done, then quits.
inline void ReportAndQuit() {
  FILETIME now{};
  ::GetSystemTimePreciseAsFileTime(&now);
  const unsigned long long ticks =
      (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  const unsigned long long unixNs = (ticks - 116444736000000000ULL) * 100;
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof memory);
  std::printf("first_paint_ns %llu\npeak_rss_kb %llu\n", unixNs,
              static_cast<unsigned long long>(memory.PeakWorkingSetSize / 1024));
  std::fflush(stdout);
  ::ExitProcess(0);
}

// WM_PAINT is taken from the queue, not sent: the hook sees it as it is
// taken, and a timer, which the queue hands out only after every paint,
// reports once it is done.
inline LRESULT CALLBACK AfterPaint(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  static bool seen = false;
  if (code == HC_ACTION && message->message == WM_PAINT && !seen) {
    seen = true;
    ::SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR, DWORD) { ReportAndQuit(); });
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Watches this thread's windows for their first paint.
inline void InstallFirstPaintProbe() {
  ::SetWindowsHookExW(WH_GETMESSAGE, AfterPaint, nullptr, ::GetCurrentThreadId());
}

}  // namespace bench
