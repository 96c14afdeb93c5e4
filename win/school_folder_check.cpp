// The installer's check of KENNISQUIZMAP, as a custom action in
// Kennisquiz.msi: a folder no part of Windows would take as it stands is
// refused, with why, before anything is installed.
#include <windows.h>
// After windows.h:
#include <msi.h>
#include <msiquery.h>

#include <string>

#include "platform/win32/utf16.h"
#include "win/school_folder.h"

extern "C" __declspec(dllexport) UINT __stdcall CheckSchoolFolder(MSIHANDLE install) {
  DWORD size = 0;
  wchar_t none[1] = L"";
  if (::MsiGetPropertyW(install, L"KENNISQUIZMAP", none, &size) != ERROR_MORE_DATA) {
    return ERROR_SUCCESS;  // not given
  }
  std::wstring folder(size + 1, L'\0');
  size = static_cast<DWORD>(folder.size());
  if (::MsiGetPropertyW(install, L"KENNISQUIZMAP", folder.data(), &size) != ERROR_SUCCESS) {
    return ERROR_INSTALL_FAILURE;
  }
  folder.resize(size);
  const auto problem = win::SchoolFolderProblem(folder);
  if (!problem) return ERROR_SUCCESS;
  const std::string message =
      "KENNISQUIZMAP moet een volledig pad naar een map zijn, zoals "
      "D:\\Quiz of \\\\server\\quiz: " +
      *problem + ". Er is niets geïnstalleerd.";
  const MSIHANDLE record = ::MsiCreateRecord(1);
  ::MsiRecordSetStringW(record, 0, platform::win32::Utf16(message).c_str());
  ::MsiProcessMessage(install, INSTALLMESSAGE_ERROR, record);
  ::MsiCloseHandle(record);
  return ERROR_INSTALL_FAILURE;
}
