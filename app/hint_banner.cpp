/*
 * Sets up a text view that wraps to its width and takes neither focus nor typing, then replaces
 * its text only when the new text differs from the copy kept in shown_.
 */
#include "app/hint_banner.h"

#include "app/window_look.h"

namespace app {

HintBanner::HintBanner(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFont(bannerFont());

    // Disabled, yet drawn in its own green on the scroll-bar grey.
    QPalette colours = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, clScrollBar);
        colours.setColor(group, QPalette::Text, clGreen);
    }
    setPalette(colours);
}

void HintBanner::showText(const QString& text) {
    // shown_ starts empty, so an empty first text also returns here.
    if (text == shown_) return;
    shown_ = text;
    setPlainText(text);
}

}  // namespace app
