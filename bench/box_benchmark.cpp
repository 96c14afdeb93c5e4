// Opening a message box, from the call to its being shown and closed: an
// ordinary verdict against the longest texts a box may hold.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <string>

#include "ui/message_box.h"

namespace {

QString Words(int characters) {
  static const char* const kWords[] = {"plant",  "kat", "energie",     "mitochondri\xC3\xAB",
                                       "WWWWWW", "il",  "fotosynthese"};
  QString text;
  for (int i = 0; text.size() < characters; ++i) {
    text += QString::fromUtf8(kWords[i % 7]) + QLatin1Char(' ');
  }
  return text.left(characters);
}

void OpenBox(benchmark::State& state, const QString& text) {
  QWidget window;
  window.resize(870, 500);
  window.show();
  for (auto _ : state) {
    // Closed as soon as the box's own event loop runs.
    QTimer::singleShot(0, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    ui::ShowMessageBox(&window, QStringLiteral("Quiz"), text);
  }
}

void BM_OrdinaryBox(benchmark::State& state) {
  OpenBox(state, QStringLiteral("Dit is helaas niet juist! Antwoord c is juist!"));
}
void BM_LongBoxOfWords(benchmark::State& state) { OpenBox(state, Words(65536)); }
void BM_LongBoxOneWord(benchmark::State& state) {
  OpenBox(state, QString(65536, QLatin1Char('x')));
}
void BM_LongBoxOfNuls(benchmark::State& state) { OpenBox(state, QString(65536, QChar(0))); }

BENCHMARK(BM_OrdinaryBox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongBoxOfWords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongBoxOneWord)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongBoxOfNuls)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
