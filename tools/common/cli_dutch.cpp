#include "tools/common/cli_dutch.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "tools/common/text.h"

namespace tools {

void SpeakDutch(CLI::App& app) {
  // A path such as /tmp/vragen.csv is a file on every system, never an
  // option written the Windows way.
  app.allow_windows_style_options(false);
  app.set_help_flag("-h,--help", "Toon deze hulp en stop.");
  app.option_defaults()->group("Opties");
  auto formatter = std::make_shared<CLI::Formatter>();
  formatter->label("Usage", "Gebruik");
  formatter->label("OPTIONS", "OPTIES");
  formatter->label("Positionals", "Argumenten");
  formatter->label("REQUIRED", "VERPLICHT");
  formatter->label("TEXT", "TEKST");
  app.formatter(formatter);
  app.get_help_ptr()->group("Opties");
}

namespace {

// What was wrong, named: CLI11 says it in English, with the arguments after
// the last ": " or the option before the first.
std::string DutchParseError(const CLI::App& app, const CLI::ParseError& error) {
  const std::string what = error.what();
  const std::size_t colon = what.find(": ");
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::vector<std::string> extras = app.remaining();
    std::string names;
    for (const std::string& extra : extras) {
      names += (names.empty() ? "" : " ") +
               (extra.find(' ') == std::string::npos ? extra : "\"" + extra + "\"");
    }
    return (extras.size() == 1 ? "onbekend argument: " : "onbekende argumenten: ") + names;
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && colon != std::string::npos) {
    return what.substr(0, colon) + " verwacht een waarde";
  }
  return "de argumenten kloppen niet";
}

}  // namespace

std::optional<int> Parse(CLI::App& app, const std::vector<std::string>& arguments,
                         std::ostream& out, std::ostream& err) {
  // CLI11 takes a vector of arguments last one first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // Help that cannot be written is no help given.
    out << app.help() << std::flush;
    if (!out) {
      err << app.get_name() << ": de hulptekst kan niet geschreven worden\n";
      return 2;
    }
    return 0;
  } catch (const CLI::ParseError& error) {
    err << app.get_name() << ": " << Printable(DutchParseError(app, error)) << "; \""
        << app.get_name() << " --help\" zegt welke argumenten er zijn\n";
    return 2;
  }
  return std::nullopt;
}

std::string QuestionCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " vraag" : " vragen");
}

std::string CategoryChoices() {
  std::string choices;
  for (std::size_t i = 0; i < quiz::kCategories.size(); ++i) {
    if (i > 0) choices += i + 1 == quiz::kCategories.size() ? " of " : ", ";
    choices += AsciiLower(quiz::kCategories[i].caption);
  }
  return choices;
}

const quiz::TCategory* FindCategory(const std::string& name, std::string_view tool,
                                    std::ostream& err) {
  const std::string wanted = AsciiLower(name);
  for (const quiz::TCategory& category : quiz::kCategories) {
    if (AsciiLower(category.caption) == wanted) return &category;
  }
  err << tool << ": onbekende categorie \"" << name << "\"; kies " << CategoryChoices() << "\n";
  return nullptr;
}

}  // namespace tools
