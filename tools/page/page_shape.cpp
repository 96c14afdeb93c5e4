#include "tools/page/page_shape.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "quiz/page_carrier.h"
#include "tools/page/page_template.h"
#include "tools/page/web_page.h"

namespace tools {

namespace {

bool IsBase64(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
  });
}

// "sha256-" and 44 characters of base64.
bool IsHash(std::string_view text) {
  return text.size() == 51 && text.starts_with("sha256-") && IsBase64(text.substr(7));
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  return Contains(lower, part);
}

// What the categories' element may hold: names and base64.
bool IsCarrierText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=' ||
           c == '.' || c == ' ' || c == '\n';
  });
}

// What the build may put in place of each of the template's @NAME@s; the
// categories' element, empty in the template, counts as one more.
bool Fits(std::string_view name, std::string_view text) {
  if (name == "LICENCES") return !Contains(text, "--");
  if (name == "SCRIPT_HASH" || name == "STYLE_HASH") return IsHash(text);
  if (name == "STYLE") return !Contains(text, "<");
  if (name == "PROGRAM") return IsBase64(text);
  if (name == "SCRIPT") return !ContainsNoCase(text, "</script") && !Contains(text, "<!--");
  // The form's markup: elements, never a script or the end of its own.
  if (name == "FORM") {
    return !ContainsNoCase(text, "<script") && !ContainsNoCase(text, "</main") &&
           !Contains(text, "<!--");
  }
  if (name == "BESTANDEN") return IsCarrierText(text);
  return false;
}

// The template with the categories' element as one more place to fill.
std::string Template() {
  std::string text(kGamePageTemplate);
  const std::string empty = std::string(quiz::kPageCategoriesTag) + "\n</script>";
  const std::size_t at = text.find(empty);
  if (at != std::string::npos) {
    text.replace(at, empty.size(), std::string(quiz::kPageCategoriesTag) + "@BESTANDEN@</script>");
  }
  return text;
}

}  // namespace

bool IsGamePage(std::string_view page) {
  const std::string shape = Template();
  std::string_view rest = shape;
  std::optional<std::string_view> pending;  // the place to fill before the next fixed text
  for (;;) {
    const std::size_t open = rest.find('@');
    const std::size_t close = open == std::string_view::npos ? open : rest.find('@', open + 1);
    const std::string_view fixed =
        rest.substr(0, close == std::string_view::npos ? rest.size() : open);
    if (pending) {
      const std::size_t at = fixed.empty() ? page.size() : page.find(fixed);
      if (at == std::string_view::npos || !Fits(*pending, page.substr(0, at))) return false;
      page.remove_prefix(at);
    }
    if (!page.starts_with(fixed)) return false;
    page.remove_prefix(fixed.size());
    if (close == std::string_view::npos) return page.empty();
    pending = rest.substr(open + 1, close - open - 1);
    rest.remove_prefix(close + 1);
  }
}

bool IsOwnGamePage(std::string_view page, std::string_view own) {
  const auto place = quiz::CarrierPlace(page);
  const auto ownPlace = quiz::CarrierPlace(own);
  if (own.empty() || !place || !ownPlace) return false;
  return page.substr(0, place->start) == own.substr(0, ownPlace->start) &&
         page.substr(place->end) == own.substr(ownPlace->end) &&
         IsCarrierText(page.substr(place->start, place->end - place->start));
}

std::string FilledGamePage(std::string_view style, std::string_view script,
                           std::string_view program) {
  std::string page(kGamePageTemplate);
  const auto fill = [&page](std::string_view name, std::string_view text) {
    const std::string place = "@" + std::string(name) + "@";
    for (std::size_t at; (at = page.find(place)) != std::string::npos;) {
      page.replace(at, place.size(), text);
    }
  };
  // Not the real digests: the tools never check them, a browser would.
  const std::string hash = "sha256-" + std::string(43, 'A') + "=";
  fill("STYLE_HASH", hash);
  fill("SCRIPT_HASH", hash);
  fill("LICENCES", "MIT");
  fill("STYLE", style);
  fill("SCRIPT", script);
  fill("PROGRAM", program);
  fill("FORM", "");
  return page;
}

}  // namespace tools
