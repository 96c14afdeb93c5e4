#pragma once

#include <QDialog>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <Qt>
#include <vector>

namespace quiz::test {

// Closes every modal box the code under test opens, and notes what it said.
class TBoxWatcher : public QObject {
 public:
  struct Box {
    QString title;
    QString text;
    bool stopIcon = false;
    QRect frame;
  };
  enum class Close { ClickOk, Enter, Escape, CloseButton };

  explicit TBoxWatcher(Close how = Close::ClickOk);

  std::vector<Box> boxes;
  QStringList Texts() const;

 private:
  void Poll();

  Close how_;
  QTimer timer_;
};

}  // namespace quiz::test
