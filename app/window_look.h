#pragma once
// Colours, fonts and the application-wide look of Pelmora's window.
#include <QColor>
#include <QFont>

class QApplication;
class QIcon;

namespace app {

// Fixed colours.
inline const QColor clBlack{0, 0, 0};
inline const QColor clNavy{0, 0, 128};
inline const QColor clGreen{0, 128, 0};
// System colours; Linux has none of these, so the values of the classic
// Windows scheme stand in for them.
inline const QColor cl3DDkShadow{105, 105, 105};
inline const QColor clScrollBar{200, 200, 200};

// Sans-serif face that covers Chinese, 11 px: the window and most controls.
QFont windowFont();
// The same face, 13 px bold: the two panel titles.
QFont panelTitleFont();
// A Chinese regular-script (Kai) face, 19 px bold: the hint banner.
QFont bannerFont();

// The look shared by every window of the application: the classic widget
// style (sunken edit borders, etched group frames) and the icon.
void setUpApplication(QApplication& application);

// Pelmora's 48x48 icon.
QIcon pelmoraIcon();

}  // namespace app
