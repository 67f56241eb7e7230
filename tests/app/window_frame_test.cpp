// The window itself: place, size, icon, colours, scrolling, closing.
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using WindowFrameTest = WindowTest;

TEST_F(WindowFrameTest, OpensAtItsPlaceWithItsOuterSize) {
    // frameGeometry() includes the title bar and borders, so both numbers depend on the window
    // having its frame, unlike size().
    EXPECT_EQ(form().frameGeometry().topLeft(), QPoint(23, 6));
    EXPECT_EQ(form().frameGeometry().size(), QSize(750, 559));
    EXPECT_TRUE(form().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form().palette().color(QPalette::Window), QColor(105, 105, 105));
}

TEST_F(WindowFrameTest, HasItsOwn48PixelIconAlsoAsTheApplicationsIcon) {
    const QIcon icon = form().windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
    const QImage image = icon.pixmap(48, 48).toImage();
    EXPECT_TRUE(image.hasAlphaChannel());
    // QPixmap has no equality operator, so the icons are compared as images.
    EXPECT_EQ(QApplication::windowIcon().pixmap(48, 48).toImage(), image);
}

TEST_F(WindowFrameTest, ControlsStayInPlaceAndScrollBarsAppearWhenTheWindowIsSmall) {
    auto* scroller = form().findChild<QScrollArea*>(QStringLiteral("ClientScroller"));
    ASSERT_NE(scroller, nullptr);
    // Taken before resizing, as the reference for showing that the controls neither move nor
    // shrink.
    const QPoint memoInWindow = form().Memo2->mapTo(&form(), QPoint(0, 0));
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());

    form().resize(400, 300);
    // Layout follows through events after the resize, so the bars are polled for instead of being
    // checked at once.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return scroller->horizontalScrollBar()->isVisible() && scroller->verticalScrollBar()->isVisible(); },
        testing_support::kGenerousWaitMs));
    EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    EXPECT_EQ(form().Memo2->mapTo(&form(), QPoint(0, 0)), memoInWindow);
    EXPECT_EQ(form().Memo2->size(), QSize(360, 182));

    // Scrolled to the far corner, the last pixel row and column of the controls show.
    scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    // Memo2 is 360 x 182, so (359, 181) is its last pixel; it must fall inside the viewport at
    // full scroll.
    const QPoint corner = form().Memo2->mapTo(scroller->viewport(), QPoint(359, 181));
    EXPECT_TRUE(scroller->viewport()->rect().contains(corner));

    const QSize small = form().size();
    form().showMaximized();
    // Maximizing takes effect asynchronously. Without this wait the checks below would pass on the
    // small window and prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().size() != small; }, testing_support::kGenerousWaitMs));
    EXPECT_EQ(form().Memo2->size(), QSize(360, 182));
    EXPECT_EQ(form().GroupBox6->geometry(), QRect(511, 176, 209, 129));
}

TEST_F(WindowFrameTest, ClosingTheWindowEndsTheEventLoopWithStatusZero) {
    // What the fields hold does not matter.
    form().Edit1->setText(QStringLiteral("12a"));
    // Drops anything the edit above may have recorded, so the final check concerns closing alone.
    recorder_.boxes.clear();
    // Queued now but run inside exec(), because closing the last window ends only a loop that is
    // already running.
    QTimer::singleShot(0, [this] { form().close(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(recorder_.boxes.empty());
}

}  // namespace
