// Saves a picture of the main window after one keystroke in each panel:
//   pelmora_screenshot OUTPUT.png          (needs a display, e.g. under xvfb-run)
// or, with --plans, of the whole screen with both panels' plan windows open
// as they first open, the left one with a few events:
//   pelmora_screenshot --plans OUTPUT.png
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "app/form1.h"
#include "app/plan_events_model.h"
#include "app/plan_link.h"
#include "app/plan_window.h"
#include "app/window_look.h"

namespace {

void typeAtEnd(QLineEdit* edit, Qt::Key key) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->end(false);
    QTest::keyClick(edit, key);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::setUpApplication(application);
    const bool plans = argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--plans");
    if (argc != 2 && !plans) {
        std::fprintf(stderr, "usage: %s [--plans] OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[argc - 1]);

    TForm1 window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window did not appear\n");
        return 1;
    }
    // Without a window manager nobody activates the window; focus changes
    // (and so the fields' selection) follow only an active one.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 2000)) std::fprintf(stderr, "the window is not active\n");
    typeAtEnd(window.Edit3, Qt::Key_Backspace);  // left panel: 3.87 % becomes 3.8 %
    typeAtEnd(window.Edit25, Qt::Key_0);         // right panel: 600 a month becomes 6000
    QTest::qWait(300);

    QPixmap picture = window.grab();
    if (plans) {
        for (calc::Pane pane : {calc::Pane::Memo2, calc::Pane::Memo1}) window.planLink().makeAction(pane)->trigger();
        app::PlanWindow* left = window.planLink().planWindow(calc::Pane::Memo1);
        using Row = app::PlanEventsModel::Row;
        // A plan with its comparison, then a row being typed that cannot be used yet.
        left->events().insertEventRows(0, {Row{"12", "提前还款", "50000", "缩短期限"}, Row{"24", "利率调整", "3.5", ""},
                                           Row{"36", "提前还款", "20000", "减少月供"}});
        QTest::qWait(200);
        left->events().insertEventRows(3, {Row{"48", "提前还款", "6o", "缩短期限"}});
        QTest::qWait(500);
        picture = window.screen()->grabWindow(0);
    }
    if (!picture.save(output, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
