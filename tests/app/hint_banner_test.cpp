// What the banner shows as the pointer moves over the window.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/hint_banner.h"
#include "app/hint_texts.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

class HintBannerTest : public WindowTest {
protected:
    const QString kMarker = QStringLiteral("marker");

    // The banner after moving the pointer over `local` in `target`, starting
    // from a marker text; the marker stays when no handler runs.
    QString bannerAfterMoveTo(QWidget* target, QPoint local) {
        form().Memo3->showText(kMarker);
        moveMouseTo(target, local);
        return banner();
    }

    // The control the window system delivers a pointer over `target` to.
    QWidget* topmostAt(QWidget* target, QPoint local) { return form().childAt(inWindow(target, local)); }
};

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Waits until every paint already due in `window` has been made: one pass
// paints all of a window's due controls, so once a control updated now has
// been painted, so has every one updated before it.
void waitForDuePaints(QWidget* window) {
    auto* sentinel = new QWidget(window);
    sentinel->setGeometry(0, 0, 1, 1);
    sentinel->show();
    PaintCounter painted(sentinel);
    sentinel->update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return painted.paints > 0; }, testing_support::kGenerousWaitMs));
    delete sentinel;
}

TEST_F(HintBannerTest, EachAreaOfTheWindowShowsItsHintOrLeavesTheBannerAlone) {
    const QString unchanged = kMarker;
    struct Case {
        const char* what;
        QWidget* target;
        QPoint local;  // (-1, -1): the centre
        QString expected;
    };
    const QPoint centre(-1, -1);
    const Case cases[] = {
        // Group surfaces, caption bands included.
        {"GroupBox1 surface", form().GroupBox1, {300, 60}, app::hints::general()},
        {"GroupBox1 caption", form().GroupBox1, {20, 4}, app::hints::general()},
        {"GroupBox4 surface", form().GroupBox4, {300, 60}, app::hints::general()},
        {"GroupBox2 surface", form().GroupBox2, {130, 8}, app::hints::feedback()},
        {"GroupBox5 surface", form().GroupBox5, {100, 8}, app::hints::feedback()},
        {"GroupBox3 surface", form().GroupBox3, {150, 8}, app::hints::earlyRepayment()},
        {"GroupBox6 surface", form().GroupBox6, {150, 8}, app::hints::earlyRepayment()},
        // Disabled result fields leave the pointer to their group.
        {"Edit4", form().Edit4, centre, app::hints::feedback()},
        {"Edit14", form().Edit14, centre, app::hints::feedback()},
        {"Edit21", form().Edit21, centre, app::hints::feedback()},
        {"Edit29", form().Edit29, centre, app::hints::feedback()},
        {"Edit9", form().Edit9, centre, app::hints::earlyRepayment()},
        {"Edit11", form().Edit11, centre, app::hints::earlyRepayment()},
        {"Edit26", form().Edit26, centre, app::hints::earlyRepayment()},
        {"Edit28", form().Edit28, centre, app::hints::earlyRepayment()},
        // The panes, their scroll bars and frames included.
        {"Memo1 text", form().Memo1, centre, app::hints::general()},
        {"Memo1 scroll bar", form().Memo1->verticalScrollBar(), centre, app::hints::general()},
        {"Memo1 frame", form().Memo1, {0, 50}, app::hints::general()},
        {"Memo2 text", form().Memo2, centre, app::hints::general()},
        // The panel titles.
        {"Label38", form().Label38, {60, 8}, app::hints::equalInstallment()},
        {"Label39", form().Label39, {60, 8}, app::hints::equalPrincipal()},
        // Labels inside groups and enabled edits take the pointer themselves.
        {"Label2", form().Label2, centre, unchanged},
        {"Label5", form().Label5, centre, unchanged},
        {"Label9", form().Label9, centre, unchanged},
        {"Label29", form().Label29, centre, unchanged},
        {"Label36", form().Label36, centre, unchanged},
        {"Edit1", form().Edit1, centre, unchanged},
        {"Edit13", form().Edit13, centre, unchanged},
        {"Edit7", form().Edit7, centre, unchanged},
        {"Edit16", form().Edit16, centre, unchanged},
        {"Edit25", form().Edit25, centre, unchanged},
        // Nothing is bound to these.
        {"background", form().Memo3->parentWidget(), {5, 100}, unchanged},
        {"Label8", form().Label8, centre, unchanged},
        {"Label20", form().Label20, centre, unchanged},
        {"banner", form().Memo3, centre, unchanged},
        {"Button2", form().Button2, centre, unchanged},
        {"Button3", form().Button3, centre, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint local = c.local == centre ? c.target->rect().center() : c.local;
        QWidget* top = topmostAt(c.target, local);
        ASSERT_TRUE(top == c.target || c.target->isAncestorOf(top))
            << "covered by " << (top ? top->objectName().toStdString() : "nothing");
        EXPECT_EQ(bannerAfterMoveTo(c.target, local), c.expected);
    }
}

TEST_F(HintBannerTest, DraggingOverALabelInsideAGroupRunsNothing) {
    form().Memo3->showText(kMarker);
    QWindow* window = form().windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(form().Label5, {5, 5}));
    QTest::mouseMove(window, inWindow(form().Label5, {20, 6}));
    QTest::mouseMove(window, inWindow(form().Label5, {30, 7}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(form().Label5, {30, 7}));
    EXPECT_EQ(banner(), kMarker);
}

TEST_F(HintBannerTest, DraggingInsideAnEnabledEditRunsNothing) {
    form().Memo3->showText(kMarker);
    QWindow* window = form().windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(form().Edit7, {3, 5}));
    QTest::mouseMove(window, inWindow(form().Edit7, {30, 6}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(form().Edit7, {30, 6}));
    EXPECT_EQ(form().Edit7->selectedText().isEmpty(), false);  // the drag selected text
    // The release inside the field was a click.
    EXPECT_EQ(banner(), app::hints::oneOffFund());
}

TEST_F(HintBannerTest, MovingOnInsideOneGroupDoesNotRedrawTheBanner) {
    moveMouseTo(form().GroupBox5, {100, 8});
    ASSERT_EQ(banner(), app::hints::feedback());
    waitForDuePaints(&form());
    PaintCounter counter(form().Memo3->viewport());

    moveMouseTo(form().GroupBox5, {110, 9});
    moveMouseTo(form().Edit21);
    waitForDuePaints(&form());
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(banner(), app::hints::feedback());

    // A new text does redraw it.
    moveMouseTo(form().GroupBox6, {150, 8});
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, testing_support::kGenerousWaitMs));
    EXPECT_EQ(banner(), app::hints::earlyRepayment());
}

TEST_F(HintBannerTest, TheBannerTakesNoFocusAndNoInput) {
    EXPECT_EQ(form().Memo3->focusPolicy(), Qt::NoFocus);
    clickAt(form().Memo3);
    EXPECT_EQ(QApplication::focusWidget(), form().Edit1);
    EXPECT_EQ(form().Memo3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form().Memo3->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

}  // namespace
