/*
 * Runs one tool and turns an exception that escapes it into a Dutch message and status 2. On
 * Windows a console of its own selects onItsOwn, and any other start goes to run. Output is
 * flushed before the wait for Enter, so the person sees the outcome first.
 */
#include "tools/common/tool_main.h"

#include <exception>
#include <iostream>

#include "platform/process.h"
#ifdef _WIN32
#include "platform/win32/utf16.h"
#endif
#include "tools/common/on_its_own.h"
#include "tools/common/text.h"

namespace tools {

namespace {

int LastResort(std::string_view name, std::string_view what) {
  std::cerr << name << ": onverwachte fout: " << Printable(what)
            << "; wat er niet gemeld is, is niet gedaan\n";
  return 2;
}

}  // namespace

#ifdef _WIN32
std::vector<std::string> ToolArguments(int argc, wchar_t* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(platform::win32::Utf8(argv[i]));
  return arguments;
}
#endif

int RunTool(std::string_view name, TToolRun run, TToolOnItsOwn onItsOwn,
            const std::vector<std::string>& arguments) {
  bool ownConsole = false;
  int status = 2;
  try {
#ifdef _WIN32
    platform::UseUtf8Console();
    const std::string folder = FolderOnItsOwn();
    ownConsole = platform::ConsoleOfItsOwn();
    if (ownConsole) {
      status = onItsOwn(arguments, folder, std::cin, std::cout, std::cerr);
    } else
#else
    (void)onItsOwn;
#endif
    {
      // On Windows this block belongs to the else above; elsewhere it runs unconditionally.
      status =
          run(arguments, std::cout, std::cerr, platform::InputIsTerminal() ? &std::cin : nullptr);
    }
  } catch (const std::exception& failure) {
    status = LastResort(name, failure.what());
  } catch (...) {
    status = LastResort(name, "onbekend");
  }
  std::cout.flush();
  // Stands after the handlers, so the window also stays open when the tool threw.
  if (ownConsole) WaitForEnter(std::cin, std::cout);
  return status;
}

}  // namespace tools
