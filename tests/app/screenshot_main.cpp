// Saves a picture of the main window after one keystroke in each panel:
//   pelmora_screenshot OUTPUT.png   (needs a display, e.g. under xvfb-run)
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "app/form1.h"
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }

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

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
