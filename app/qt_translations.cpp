#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

QTranslator* installQtTranslations(QCoreApplication& application) {
    return installQtTranslations(application, QLocale());
}

QTranslator* installQtTranslations(QCoreApplication& application, const QLocale& locale) {
    // "qt" is the catalog that pulls in qtbase's: the widgets, the print
    // dialog and the buttons all translate from there.
    auto* translator = new QTranslator(&application);
    if (!translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace app
