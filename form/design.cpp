#include "form/design.h"

#include <stdexcept>

namespace form {

std::string_view FaceName(TFace face) {
  return face == TFace::Andalus ? "Andalus" : "MS Sans Serif";
}

const TControlDesign& Design(quiz::TControl control) {
  for (const TControlDesign& design : kControls) {
    if (design.control == control) return design;
  }
  throw std::out_of_range("no such control");
}

}  // namespace form
