/*
 * Answers the front ends' questions about the constant design tables: which fonts to try, what a
 * system colour looks like, which labels are read out and how a control is laid out. Nothing here
 * changes state, and the references returned point to static data, so they stay valid.
 */
#include "form/design.h"

#include <stdexcept>

namespace form {

std::string_view FaceName(TFace face) {
  return face == TFace::Andalus ? "Andalus" : "MS Sans Serif";
}

const TFaceNames& FaceNames(TFace face) {
  static constexpr TFaceNames kSerif{
      {"Andalus", "Times New Roman", "Tinos", "Liberation Serif", ""}, true};
  static constexpr TFaceNames kSans{
      {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Arimo", "Liberation Sans"}, false};
  return face == TFace::Andalus ? kSerif : kSans;
}

TColour ClassicColour(const TColour& colour) {
  if (colour.source == TColour::TSource::Rgb) return colour;
  // The cases reuse the named colours' own numbers; a system colour not listed gets the same grey
  // as the button face.
  switch (colour.system) {
    case colours::kWindow.system: return TColour::Rgb(255, 255, 255);
    case colours::kWindowText.system: return TColour::Rgb(0, 0, 0);
    case colours::kActiveBorder.system: return TColour::Rgb(180, 180, 180);
    case colours::kBtnFace.system: return TColour::Rgb(240, 240, 240);
    case colours::kBtnShadow.system: return TColour::Rgb(160, 160, 160);
    case colours::kBtnHighlight.system: return TColour::Rgb(255, 255, 255);
    case colours::kInfoBk.system: return TColour::Rgb(255, 255, 225);
    default: return TColour::Rgb(240, 240, 240);
  }
}

bool IsReadOutOnChange(quiz::TControl control) {
  for (quiz::TControl read : kReadOutOnChange) {
    if (read == control) return true;
  }
  return false;
}

std::string Instruction(std::size_t categories) {
  const std::string design(Design(quiz::TControl::Label6).text);
  if (categories >= quiz::kCategories.size()) return design;
  // Zero categories get this single-panel sentence as well.
  if (categories <= 1) return "Klik op de button om het spelletje te beginnen!";
  std::string instruction = design;
  const std::string all = std::to_string(quiz::kCategories.size());
  // Matching the blanks on both sides replaces only a number standing alone. With 2 of 3
  // categories, both "van de 3" become "van de 2"; the loop ends because the smaller number no
  // longer matches.
  for (std::size_t at; (at = instruction.find(" " + all + " ")) != std::string::npos;) {
    instruction.replace(at + 1, all.size(), std::to_string(categories));
  }
  return instruction;
}

const TControlDesign& Design(quiz::TControl control) {
  for (const TControlDesign& design : kControls) {
    if (design.control == control) return design;
  }
  // Reached only for a value without a row in kControls.
  throw std::out_of_range("no such control");
}

}  // namespace form
