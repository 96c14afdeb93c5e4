// The floor that any window with words pays: the empty window of the
// game's size with one line of text in the instruction's font, so Qt builds
// its font database and loads a first face.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_paint_probe.h"
#include "form/design.h"
#include "ui/fonts.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  bench::TFirstPaintProbe::Install();
  QWidget window;
  window.resize(870, 500);
  QLabel line(QStringLiteral("Kies \u00e9\u00e9n van de 3  spelletjes"), &window);
  line.setFont(ui::MakeFont(form::Design(quiz::TControl::Label6).font));
  line.move(56, 24);
  window.show();
  return QApplication::exec();
}
