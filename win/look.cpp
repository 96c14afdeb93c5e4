#include "win/look.h"

#include <string>

namespace win {

COLORREF ToColorRef(const form::TColour& colour) {
  if (colour.source == form::TColour::TSource::System) return ::GetSysColor(colour.system);
  return RGB(colour.red, colour.green, colour.blue);
}

HFONT CreateDesignFont(const form::TFont& font) {
  const std::string_view name = form::FaceName(font.face);
  const std::wstring face(name.begin(), name.end());
  const DWORD charset = font.face == form::TFace::Andalus ? ANSI_CHARSET : DEFAULT_CHARSET;
  return ::CreateFontW(-font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

}  // namespace win
