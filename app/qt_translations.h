#pragma once
// Qt's own texts (the edit fields' and panes' context menus, the print dialog,
// the standard buttons) in the user's language, from the catalogs Qt ships.
class QCoreApplication;
class QLocale;
class QTranslator;

namespace app {

// Installs Qt's translation for `locale` (the system locale by default) on
// `application`, which owns it. Returns null when no catalog for it is
// installed: the texts then stay in English, as Qt has them.
QTranslator* installQtTranslations(QCoreApplication& application);
QTranslator* installQtTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace app
