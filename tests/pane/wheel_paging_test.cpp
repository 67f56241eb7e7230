// Ctrl+wheel and Shift+wheel turn a page, as far as a plain-text edit's
// scroll bar turns one, at any height of the pane.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "pane/schedule_pane.h"

namespace {

void turnWheel(QAbstractScrollArea* field, int notches, Qt::KeyboardModifiers modifiers) {
    const QPointF point(20, 20);
    QWheelEvent event(point, field->viewport()->mapToGlobal(point), {}, {0, -120 * notches}, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(field->viewport(), &event);
}

QFont monospace() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(13);  // a line spacing of 15.125 pixels
    return font;
}

class WheelPagingTest : public ::testing::TestWithParam<bool> {};

TEST_P(WheelPagingTest, APageIsAsLongAsAPlainTextEditsAtEveryHeight) {
    QString text;
    for (int row = 1; row <= 300; ++row) text += QStringLiteral("%1  1,234.56  78.90\n").arg(row);
    QPlainTextEdit edit;
    pane::SchedulePane pane;
    for (QAbstractScrollArea* field :
         {static_cast<QAbstractScrollArea*>(&edit), static_cast<QAbstractScrollArea*>(&pane)}) {
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        field->show();
    }
    if (GetParam()) {
        edit.setFont(monospace());
        pane.setFont(monospace());
    }
    edit.setPlainText(text);
    pane.setPlainText(text);
    const int lineSpacing = pane.fontMetrics().lineSpacing();
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // Heights that hold a whole number of rows and the margins, and heights just above and below.
        for (int rows : {3, 8, 13, 21}) {
            for (int extra : {-1, 0, 1, 2, lineSpacing / 2}) {
                const int height = rows * lineSpacing + 8 + extra;
                for (QAbstractScrollArea* field :
                     {static_cast<QAbstractScrollArea*>(&edit), static_cast<QAbstractScrollArea*>(&pane)}) {
                    field->resize(320, height + 2 * field->frameWidth());
                    field->verticalScrollBar()->setValue(0);
                }
                // The resizes' layouts are posted events: delivered now, with no time allowed to pass.
                QCoreApplication::sendPostedEvents();
                turnWheel(&edit, 1, modifiers);
                turnWheel(&pane, 1, modifiers);
                EXPECT_EQ(pane.topLine(), edit.verticalScrollBar()->value())
                    << "height " << height << ", modifiers " << modifiers;
                turnWheel(&edit, 2, modifiers);
                turnWheel(&pane, 2, modifiers);
                EXPECT_EQ(pane.topLine(), edit.verticalScrollBar()->value()) << "height " << height << " , two more";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, WheelPagingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Monospace" : "Default"; });

}  // namespace
