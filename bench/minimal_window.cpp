// The floor for start-up: the least a Qt Widgets program can do to show a
// window of the game's size.
#include <QApplication>
#include <QWidget>

#include "first_paint_probe.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  bench::TFirstPaintProbe::Install();
  QWidget window;
  window.resize(870, 500);
  window.show();
  return QApplication::exec();
}
