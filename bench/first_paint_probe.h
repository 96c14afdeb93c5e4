#pragma once

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>

namespace bench {

// Prints the wall-clock time (ns since the epoch) and the peak resident
// memory once the first paint of any widget is done, then quits. The bench
// script compares the time with the moment it started the process.
class TFirstPaintProbe : public QObject {
 public:
  static void Install() { qApp->installEventFilter(new TFirstPaintProbe); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Report once this paint and its flush to the screen are done.
      QTimer::singleShot(0, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first_paint_ns %lld\npeak_rss_kb %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    PeakRssKb());
        std::fflush(stdout);
        QApplication::exit(0);
      });
    }
    return false;
  }

 private:
  static long long PeakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toLongLong();
    }
    return -1;
  }

  bool seen_ = false;
};

}  // namespace bench
