#include "win/run_game.h"

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>
#include <objbase.h>

#include <exception>

#include "form/error_text.h"
#include "win/application.h"
#include "win/text.h"
#include "win/unit1.h"

namespace win {

namespace {

class TComApartment {
 public:
  TComApartment() : ok_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~TComApartment() {
    if (ok_) ::CoUninitialize();
  }
  TComApartment(const TComApartment&) = delete;
  TComApartment& operator=(const TComApartment&) = delete;

 private:
  bool ok_;
};

}  // namespace

int RunGame(void (*started)()) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  // COM carries the controls' objects to screen readers; without it the
  // game plays the same, only unread.
  const TComApartment com;
  try {
    const std::wstring title = ModuleTitle();
    TApplication application(title);
    TForm1 Form1(application.Handle(), title);
    if (started != nullptr) started();
    return application.Run(Form1, StartupShowCommand());
  } catch (const std::exception& failure) {
    // Nothing of the window can be trusted here, so the box stands alone.
    const std::wstring text = FromWindows1252(form::ErrorText(failure.what()));
    const std::wstring caption(form::kStartFailureCaption.begin(),
                               form::kStartFailureCaption.end());
    ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP);
    return 1;
  }
}

}  // namespace win
