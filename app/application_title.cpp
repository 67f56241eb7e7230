/*
 * Keeps one title for the whole process and, while it is empty, works the name out again from the
 * executable's path on each call.
 */
#include "app/application_title.h"

#include <QCoreApplication>

namespace app {

namespace {

QString& titleSetAtStart() {
    static QString title;
    return title;
}

}  // namespace

QString applicationTitleFromPath(const QString& executablePath) {
    QString name = executablePath.mid(executablePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // A file name that begins with a dot, such as "/opt/.tool", is cut to nothing here, so the
    // empty check has to come before at(0).
    if (dot >= 0) name.truncate(dot);
    if (name.isEmpty()) return name;
    // The first character may be a surrogate pair; keep it whole.
    const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}

void setApplicationTitle(const QString& title) { titleSetAtStart() = title; }

QString applicationTitle() {
    if (!titleSetAtStart().isEmpty()) return titleSetAtStart();
    return applicationTitleFromPath(QCoreApplication::applicationFilePath());
}

}  // namespace app
