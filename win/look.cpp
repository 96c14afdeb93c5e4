#include "win/look.h"

#include <string>

#include "win/dpi.h"

namespace win {

COLORREF ToColorRef(const form::TColour& colour) {
  if (colour.source == form::TColour::TSource::System) return ::GetSysColor(colour.system);
  return RGB(colour.red, colour.green, colour.blue);
}

TFont CreateDesignFont(const form::TFont& font, int dpi) {
  const std::string_view name = form::FaceName(font.face);
  const std::wstring face(name.begin(), name.end());
  const DWORD charset = font.face == form::TFace::Andalus ? ANSI_CHARSET : DEFAULT_CHARSET;
  // Where the face is missing, the font mapper keeps to its kind: a serif
  // for Andalus (as the Linux edition's Liberation Serif), a sans serif for
  // MS Sans Serif.
  const DWORD family = form::FaceNames(font.face).serif ? FF_ROMAN : FF_SWISS;
  return TFont(
      Checked(::CreateFontW(-Scaled(font.height, dpi), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                            FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | family, face.c_str()),
              "CreateFontW"));
}

}  // namespace win
