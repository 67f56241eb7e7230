/*
 * Sets the name and version before parsing because --version prints them. process() ends the
 * program itself after answering, and also on an option it does not know; plain arguments are let
 * through unused.
 */
#include "app/command_line.h"

#include <QApplication>
#include <QCommandLineParser>

namespace app {

void answerCommandLine(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationVersion(QStringLiteral(PELMORA_VERSION));
    // Lets desktop shells match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(PELMORA_APP_ID));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Home-loan calculator: equal installments and equal principal side by side."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(application);
}

}  // namespace app
