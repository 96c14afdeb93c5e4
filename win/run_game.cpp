#include "win/run_game.h"

#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <string>
#include <string_view>

#include "form/dispatch.h"
#include "win/application.h"
#include "win/text.h"
#include "win/unit1.h"

namespace win {

int RunGame(void (*started)()) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
  // COM, which carries the controls' objects to screen readers, starts
  // when one first asks (win/accessibility_api.h).
  return form::Started(
      [started] {
        const std::wstring title = ModuleTitle();
        TApplication application(title);
        TForm1 Form1(application.Handle(), title);
        if (started != nullptr) started();
        return application.Run(Form1, StartupShowCommand());
      },
      [](std::string_view caption, const std::string& text) {
        ::MessageBoxW(nullptr, FromWindows1252(text).c_str(),
                      std::wstring(caption.begin(), caption.end()).c_str(), MB_OK | MB_ICONSTOP);
      });
}

}  // namespace win
