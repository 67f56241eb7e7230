#include "app/window_look.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace app {

namespace {

QFont sansFont(int pixelSize) {
    QFont font;
    // The layout was drawn in "MS Sans Serif"; where that face is missing the
    // next one stands in on screen, and printing maps it to its own stand-in.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                      QStringLiteral("Droid Sans Fallback"), QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QFont windowFont() { return sansFont(11); }

QFont panelTitleFont() {
    QFont font = sansFont(13);
    font.setBold(true);
    return font;
}

QFont bannerFont() {
    QFont font;
    font.setFamilies({QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL KaitiM GB"), QStringLiteral("KaiTi"),
                      QStringLiteral("STKaiti"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("serif")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(19);
    font.setBold(true);
    return font;
}

QIcon pelmoraIcon() { return QIcon(QStringLiteral(":/pelmora/pelmora_icon.png")); }

void setUpApplication(QApplication& application) {
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) application.setStyle(classic);
    application.setWindowIcon(pelmoraIcon());
}

}  // namespace app
