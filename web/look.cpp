/*
 * Turns the design's colours and fonts into CSS values for the form's style rules.
 */
#include "web/look.h"

namespace web {

std::string CssColour(const form::TColour& colour) {
  const form::TColour shown = form::ClassicColour(colour);
  return "rgb(" + std::to_string(shown.red) + "," + std::to_string(shown.green) + "," +
         std::to_string(shown.blue) + ")";
}

std::string CssFont(const form::TFont& font) {
  const form::TFaceNames& faces = form::FaceNames(font.face);
  std::string families;
  for (std::string_view name : faces.names) {
    // An empty name ends the list. Each name brings its own comma, so the generic family can
    // follow directly, even when there are no names.
    if (name.empty()) break;
    families += (name.find(' ') == std::string_view::npos ? std::string(name)
                                                          : "\"" + std::string(name) + "\"") +
                ", ";
  }
  families += faces.serif ? "serif" : "sans-serif";
  return std::string(font.bold ? "bold " : "") + std::to_string(font.height) + "px " + families;
}

}  // namespace web
