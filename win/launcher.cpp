// The installed game's Start menu entry: starts Quiz.exe in the folder whose
// "bestanden" it plays. That is the folder the shortcut starts in when a
// school named one at installation (KENNISQUIZMAP); otherwise the player's
// own folder (%LOCALAPPDATA%\Kennisquiz), which the tools make with the
// first import, when it is there; otherwise the program's own folder with
// the bundled categories. The game itself reads only the folder it runs in.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/process.h"
#include "platform/user_folders.h"

namespace {

namespace fs = std::filesystem;

fs::path FolderToPlay(const fs::path& programs) {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  if (!error && !fs::equivalent(here, programs, error) && !error) return here;
  if (const auto data = platform::UserDataFolder()) {
    const fs::path own = *data / "Kennisquiz";
    if (fs::is_directory(own / "bestanden", error)) return own;
  }
  return programs;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  const fs::path programs = platform::ProgramFolder();
  const fs::path game = programs / "Quiz.exe";
  const fs::path folder = FolderToPlay(programs);
  std::wstring command = L"\"" + game.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(game.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started)) {
    const std::wstring message = L"Kennisquiz kan niet starten: " + game.wstring() +
                                 L" (systeemfout " + std::to_wstring(::GetLastError()) + L")";
    ::MessageBoxW(nullptr, message.c_str(), L"Kennisquiz", MB_OK | MB_ICONERROR);
    return 1;
  }
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return 0;
}
