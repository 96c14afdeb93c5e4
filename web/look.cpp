#include "web/look.h"

namespace web {

std::string CssColour(const form::TColour& colour) {
  if (colour.source == form::TColour::TSource::Rgb) {
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
  }
  switch (colour.system) {
    case form::colours::kWindow.system: return "#ffffff";
    case form::colours::kWindowText.system: return "#000000";
    case form::colours::kActiveBorder.system: return "#b4b4b4";
    case form::colours::kBtnFace.system: return "#f0f0f0";
    case form::colours::kBtnShadow.system: return "#a0a0a0";
    case form::colours::kBtnHighlight.system: return "#ffffff";
    case form::colours::kInfoBk.system: return "#ffffe1";
    default: return "#f0f0f0";
  }
}

std::string CssFont(const form::TFont& font) {
  const std::string faces =
      font.face == form::TFace::Andalus
          ? "Andalus, \"Times New Roman\", Tinos, \"Liberation Serif\", serif"
          : "\"MS Sans Serif\", \"Microsoft Sans Serif\", Arial, Arimo, \"Liberation Sans\", "
            "sans-serif";
  return std::string(font.bold ? "bold " : "") + std::to_string(font.height) + "px " + faces;
}

}  // namespace web
