// Test-only input driver. Preloaded into an unchanged pelmora (LD_PRELOAD),
// it waits for the main window, types a letter after the left panel's loan
// amount so that the calculation ends in its error box, prints the box's
// caption and text as "Caption=..." and "Box=..." lines, closes the box and
// the window. The caption is the application title, which comes from the
// name the executable was started under.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "box caption driver: %s\n", why);
    std::fflush(stdout);
    std::_Exit(3);
}

QWidget* mainWindow() {
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->inherits("TForm1") && candidate->isVisible()) return candidate;
    return nullptr;
}

// Runs inside the box's own event loop, which the keystroke entered. Looks
// again until the box shows, however long a busy machine takes; the script's
// own time limit ends a run in which it never does.
void reportTheBox() {
    QMessageBox* box = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMessageBox*>(candidate); shown && shown->isVisible()) box = shown;
    if (!box) {
        QTimer::singleShot(10, qApp, reportTheBox);
        return;
    }
    std::printf("Caption=%s\nBox=%s\n", box->windowTitle().toUtf8().constData(), box->text().toUtf8().constData());
    std::fflush(stdout);
    box->done(QMessageBox::Ok);
}

void typeALetter() {
    QWidget* window = mainWindow();
    if (!window) fail("no main window is shown");
    auto* loan = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    if (!loan) fail("Edit1");
    QTimer::singleShot(0, qApp, reportTheBox);
    loan->setFocus();
    loan->end(false);
    QTest::keyClick(loan, Qt::Key_A, Qt::NoModifier);  // returns once the box is closed
    window->close();
}

void driveOnceTheWindowShows() { QTimer::singleShot(0, qApp, typeALetter); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(driveOnceTheWindowShows)
