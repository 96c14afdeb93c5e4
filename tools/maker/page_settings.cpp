/*
 * Checks the names a teacher types and the categories they leave out, and keeps a choice only when
 * it passes. A typed name goes through Trimmed and then WhyNot, whose empty answer means accepted;
 * a refusal returns before anything is stored, so the earlier choice stands. The settings and the
 * maker's name live in the object, where Take replaces both without these checks.
 */
#include "tools/maker/page_settings.h"

#include <algorithm>

#include "tools/common/character_names.h"
#include "tools/common/text.h"

namespace tools::maker {

namespace {

// Blanks at either end go; what is left must be one line the game can show.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Why `name` cannot stand on the page, or empty when it can.
std::string WhyNot(const std::string& name, std::size_t most) {
  if (name.size() > most) {
    return "is langer dan " + std::to_string(most) + " tekens; kies een kortere";
  }
  // The conversion answers npos when the whole name fits Windows-1252, else an offset in `name`,
  // where DecodeUtf8 reads the character again for the message.
  std::string bytes;
  const std::size_t bad = Utf8ToWindows1252(name, bytes);
  if (bad != std::string::npos) {
    char32_t c = 0;
    DecodeUtf8(name, bad, c);
    return "heeft een teken dat het spel niet kan tonen (" + DescribeCharacter(c) + ")";
  }
  // The cast keeps é, byte 0xE9, from counting as negative where char is signed; it would then
  // fall below 0x20 and be refused.
  if (std::any_of(bytes.begin(), bytes.end(),
                  [](char b) { return static_cast<unsigned char>(b) < 0x20 || b == 0x7F; })) {
    return "heeft een stuurteken; typ alleen letters, cijfers en leestekens";
  }
  return {};
}

std::string Caption(std::size_t category) {
  return std::string(quiz::kCategories.at(category).caption);
}

}  // namespace

TStep TPageChoices::Name(std::size_t category, const std::string& typed) {
  const std::string name = Trimmed(typed);
  if (const std::string why = WhyNot(name, quiz::kMaxCategoryNameBytes); !why.empty()) {
    return {
        false,
        "De naam \"" + name + "\" " + why + ". " + Caption(category) + " heet in de quiz " +
            (settings_.names[category].empty() ? Caption(category) : settings_.names[category]) +
            ".\n"};
  }
  // The category's own caption is stored as empty, just like no name at all, so an unchanged name
  // has one form.
  settings_.names[category] = name == Caption(category) ? std::string() : name;
  return {true, Caption(category) + " heet in de quiz " +
                    (name.empty() ? Caption(category) : name) + ".\n"};
}

TStep TPageChoices::Include(std::size_t category, bool included) {
  const TIncluded now = Included();
  const auto in = std::count(now.begin(), now.end(), true);
  // Counted before the change: with one category in, taking that one out is refused, while leaving
  // out one already out still passes.
  if (!included && now[category] && in == 1) {
    return {false, "Er moet ten minste één categorie in de quiz blijven; " + Caption(category) +
                       " blijft erin.\n"};
  }
  settings_.leftOut[category] = !included;
  return {true,
          Caption(category) + (included ? " staat in de quiz.\n" : " staat niet in de quiz.\n")};
}

TStep TPageChoices::MadeBy(const std::string& typed) {
  const std::string name = Trimmed(typed);
  if (const std::string why = WhyNot(name, 64); !why.empty()) {
    return {false, "De naam \"" + name + "\" " + why + ".\n"};
  }
  madeBy_ = name;
  return {true, name.empty() ? "De pagina noemt niet wie haar maakte.\n"
                             : "De pagina noemt " + name + " als wie haar maakte.\n"};
}

TIncluded TPageChoices::Included() const {
  TIncluded included{};
  for (std::size_t i = 0; i < included.size(); ++i) included[i] = !settings_.leftOut[i];
  return included;
}

void TPageChoices::Take(const quiz::TPageSettings& settings, std::string madeBy) {
  settings_ = settings;
  madeBy_ = std::move(madeBy);
}

}  // namespace tools::maker
