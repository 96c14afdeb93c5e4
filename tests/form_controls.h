#pragma once

// The Qt window's controls by name, typed, as the tests reach them: through
// the window's Control(), since they stay its own.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "quiz/window_ops.h"
#include "ui/tlabel.h"
#include "ui/tpanel.h"
#include "ui/unit1.h"

namespace quiz::test {

inline QPushButton* Button(const ui::TForm1& form, TControl control) {
  return qobject_cast<QPushButton*>(form.Control(control));
}
inline ui::TLabel* Label(const ui::TForm1& form, TControl control) {
  return qobject_cast<ui::TLabel*>(form.Control(control));
}
inline ui::TPanel* Panel(const ui::TForm1& form, TControl control) {
  return qobject_cast<ui::TPanel*>(form.Control(control));
}
inline QLineEdit* Edit(const ui::TForm1& form) {
  return qobject_cast<QLineEdit*>(form.Control(TControl::Edit1));
}
// The window's horizontal scroll bar.
inline QScrollBar* HorizontalBar(const ui::TForm1& form) {
  return form.findChild<QScrollArea*>()->horizontalScrollBar();
}

}  // namespace quiz::test
