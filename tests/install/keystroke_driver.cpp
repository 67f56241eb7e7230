// Test-only input driver. Preloaded into an unchanged pelmora (LD_PRELOAD),
// it waits for the main window, types one keystroke at the end of the left
// panel's loan amount, prints the fields that calculation wrote as
// "Name=text" lines and closes the window. The program itself has no test
// mode; this is how the installed executable is driven.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* why) {
    std::fprintf(stderr, "keystroke driver: %s\n", why);
    std::fflush(stdout);
    std::_Exit(3);
}

void typeOneKeystroke() {
    QWidget* window = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->inherits("TForm1") && candidate->isVisible()) window = candidate;
    if (!window) fail("no main window is shown");

    auto field = [&](const char* name) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!edit) fail(name);
        return edit;
    };
    QLineEdit* loan = field("Edit1");
    loan->setFocus();
    loan->end(false);
    QTest::keyClick(loan, Qt::Key_0);

    for (const char* name : {"Edit1", "Edit12", "Edit13", "Edit4", "Edit5", "Edit14", "Edit9"})
        std::printf("%s=%s\n", name, field(name)->text().toUtf8().constData());
    std::fflush(stdout);
    window->close();
}

void driveOnceTheWindowShows() {
    // Runs as the application object is made; the window is built and shown
    // before the event loop takes this timer.
    QTimer::singleShot(0, qApp, typeOneKeystroke);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(driveOnceTheWindowShows)
