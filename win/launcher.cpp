// The installed game's Start menu entry: starts Quiz.exe in the folder whose
// "bestanden" it plays. That is the folder a school named at installation
// (KENNISQUIZMAP, as the installer kept it in the registry); otherwise the
// folder the shortcut starts in, when it is another than the program's;
// otherwise the player's own folder (%LOCALAPPDATA%\Kennisquiz), which the
// tools make with the first import, when it is there; otherwise the
// program's own folder with the bundled categories. The game itself reads
// only the folder it runs in.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/process.h"
#include "platform/user_folders.h"
#include "platform/win32/utf16.h"
#include "win/school_folder.h"

namespace {

namespace fs = std::filesystem;

// The school's folder as the installer wrote it, as given; nothing when
// none was given.
std::optional<std::wstring> SchoolFolder() {
  DWORD bytes = 0;
  constexpr DWORD kView = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Kennisquiz", L"Map", kView, nullptr, nullptr,
                     &bytes) != ERROR_SUCCESS ||
      bytes <= sizeof(wchar_t)) {
    return std::nullopt;
  }
  std::wstring folder(bytes / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Kennisquiz", L"Map", kView, nullptr,
                     folder.data(), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  folder.resize(bytes / sizeof(wchar_t));
  while (!folder.empty() && folder.back() == L'\0') folder.pop_back();
  if (folder.empty()) return std::nullopt;
  return folder;
}

void Refuse(const std::wstring& message) {
  ::MessageBoxW(nullptr, message.c_str(), L"Kennisquiz", MB_OK | MB_ICONERROR);
}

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
  fs::path folder;
  if (const auto school = SchoolFolder()) {
    if (const auto problem = win::SchoolFolderProblem(*school)) {
      Refuse(L"De map van de school voor Kennisquiz (" + *school + L") is niet te gebruiken: " +
             platform::win32::Utf16(*problem) + L".");
      return 1;
    }
    folder = *school;
  } else {
    folder = FolderToPlay(programs);
  }
  std::wstring command = L"\"" + game.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(game.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started)) {
    Refuse(L"Kennisquiz kan niet starten: " + game.wstring() + L" in " + folder.wstring() +
           L" (systeemfout " + std::to_wstring(::GetLastError()) + L")");
    return 1;
  }
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return 0;
}
