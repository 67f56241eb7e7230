/*
 * Checks that Qt's own widget texts follow the installed catalog, using a line edit's context menu
 * as the probe. Each reading builds a fresh menu, so it shows the translators installed at that
 * moment. The tests share one application object, so a translator left installed would reach the
 * next test.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTranslator>
#include <memory>

#include "app/qt_translations.h"

namespace {

// The texts of a line edit's own context menu as the user reads them: no
// mnemonic marks, no shortcuts.
QStringList contextMenuTexts() {
    QLineEdit edit;
    // The caller owns the menu Qt returns here, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    return texts;
}

TEST(QtTranslationsTest, ChineseDesktopGetsQtsOwnTextsInChinese) {
    ASSERT_TRUE(contextMenuTexts().contains(QStringLiteral("Copy")));
    QTranslator* translator = app::installQtTranslations(*qApp, QLocale(QLocale::Chinese, QLocale::China));
    ASSERT_NE(translator, nullptr) << "qt_zh_CN.qm is not installed (qt6-translations-l10n)";
    const QStringList texts = contextMenuTexts();
    // Removed before the expectations, which work on the texts already read.
    QCoreApplication::removeTranslator(translator);
    delete translator;

    EXPECT_FALSE(texts.contains(QStringLiteral("Copy")));
    // Stripping the mnemonic mark turns "复制(&C)" into "复制(C)", so both forms are accepted.
    EXPECT_TRUE(texts.contains(QStringLiteral("复制(C)")) || texts.contains(QStringLiteral("复制")))
        << texts.join('|').toStdString();
}

TEST(QtTranslationsTest, LanguageWithoutCatalogKeepsQtsTexts) {
    EXPECT_EQ(app::installQtTranslations(*qApp, QLocale(QLocale::Zulu, QLocale::SouthAfrica)), nullptr);
    EXPECT_TRUE(contextMenuTexts().contains(QStringLiteral("Copy")));
}

}  // namespace
