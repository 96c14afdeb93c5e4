/*
 * Turns a design colour into a QColor. An RGB colour passes straight through, while a system
 * colour is matched by its number and mostly answered with a role of the application's palette.
 * The palette is fetched on each call, so a caller that keeps the result keeps the colours of that
 * moment.
 */
#include "ui/colours.h"

#include <QGuiApplication>
#include <QPalette>

namespace ui {

QColor ToQColor(const form::TColour& colour) {
  if (colour.source == form::TColour::TSource::Rgb) {
    return {colour.red, colour.green, colour.blue};
  }
  const QPalette palette = QGuiApplication::palette();
  switch (colour.system) {
    case form::colours::kWindow.system: return palette.color(QPalette::Base);
    case form::colours::kWindowText.system: return palette.color(QPalette::WindowText);
    case form::colours::kBtnFace.system: return palette.color(QPalette::Button);
    case form::colours::kBtnShadow.system: return palette.color(QPalette::Dark);
    case form::colours::kBtnHighlight.system: return palette.color(QPalette::Light);
    case form::colours::kInfoBk.system: return palette.color(QPalette::ToolTipBase);
    // No Linux desktop palette has a colour of that meaning.
    case form::colours::kActiveBorder.system: {
      const form::TColour classic = form::ClassicColour(colour);
      return {classic.red, classic.green, classic.blue};
    }
    // A system colour without a case of its own gets the window background.
    default: return palette.color(QPalette::Window);
  }
}

}  // namespace ui
