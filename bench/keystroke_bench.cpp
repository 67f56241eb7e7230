// One keystroke in the real window (offscreen): the calculation, the pane
// refill and the field updates, 360 schedule rows each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "app/form1.h"
#include "app/message_boxes.h"

namespace {

void KeystrokeInWindow(benchmark::State& state, QLineEdit* TForm1::*loanField, QLineEdit* TForm1::*yearsField) {
    TForm1 window;
    window.show();
    (window.*yearsField)->setText(QStringLiteral("30"));
    QLineEdit* loan = window.*loanField;
    int i = 0;
    for (auto _ : state) {
        // Each text differs from the last, so each one runs the calculation.
        loan->setText(QString::number(270000 + (i++ & 1)));
        QCoreApplication::processEvents();
    }
}

void LeftPanelKeystroke(benchmark::State& state) { KeystrokeInWindow(state, &TForm1::Edit1, &TForm1::Edit2); }
BENCHMARK(LeftPanelKeystroke)->Unit(benchmark::kMillisecond);

void RightPanelKeystroke(benchmark::State& state) { KeystrokeInWindow(state, &TForm1::Edit16, &TForm1::Edit17); }
BENCHMARK(RightPanelKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::replaceModalBoxRunner([](QMessageBox&) {});  // the sixth run's reminder would wait for a click
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
