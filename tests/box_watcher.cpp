/*
 * Polls from a timer for an active modal dialog, records its title, text, icon and frame, then
 * closes it in the chosen way so that the blocked caller can go on.
 */
#include "box_watcher.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace quiz::test {

TBoxWatcher::TBoxWatcher(Close how) : how_(how) {
  // An interval of 0 fires whenever the event loop is free, including the nested loop a modal box
  // runs.
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &TBoxWatcher::Poll);
  timer_.start();
}

QStringList TBoxWatcher::Texts() const {
  QStringList texts;
  for (const Box& box : boxes) texts << box.text;
  return texts;
}

void TBoxWatcher::Poll() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !dialog->isVisible()) return;
  Box box{dialog->windowTitle(), {}, false, dialog->frameGeometry()};
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) box.stopIcon = true;
    if (!label->text().isEmpty()) box.text = label->text();
  }
  // Noted before closing, so the entry exists once the caller resumes.
  boxes.push_back(box);
  switch (how_) {
    case Close::ClickOk:
      QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
      break;
    case Close::Enter: QTest::keyClick(dialog, Qt::Key_Return); break;
    case Close::Escape: QTest::keyClick(dialog, Qt::Key_Escape); break;
    case Close::CloseButton: dialog->close(); break;
  }
}

}  // namespace quiz::test
