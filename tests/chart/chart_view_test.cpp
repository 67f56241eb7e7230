// The chart drawn offscreen: at sampled months each panel's payment, interest
// and remaining principal are drawn where the rows' figures put them, at 12
// and 360 months and over a schedule of 2^31 - 1 months scanned only in part;
// the pointer reads out the panes' own row texts; the wheel, dragging, keys
// and a double-click move the view; the picture saves and copies; the window
// is one, non-modal, and says what it shows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "chart/chart_style.h"
#include "chart/chart_window.h"
#include "chart_schedules.h"

namespace {

using calc::Pane;
using chart::ChartView;
using chart_testing::addPanelSeries;
using chart_testing::beginSchedules;
using chart_testing::legendOf;
using chart_testing::Schedules;
using chart_testing::seriesOf;

// Times 12 this is 2147483646.9999996, so the term comes to 2^31 - 1 only if the months are
// rounded and not cut off; the test of the longest term asserts the count.
constexpr char kLongestTerm[] = "178956970.5833333";  // years: 2^31 - 1 months

// Reads the numbers behind one row, not its text: the range [row, row + 1) is half open, and the
// callback copies the figures out.
calc::RowNumbers figuresOf(const calc::ScheduleScan& scan, std::int64_t row) {
    calc::RowNumbers figures;
    scan.readFigures(row, row + 1, [&](std::int64_t, const calc::RowNumbers& f) {
        figures = f;
        return true;
    });
    return figures;
}

// A pixel of `colour` in column x within the rows [y - above, y + below].
bool drawnNear(const QImage& image, int x, int y, QColor colour, int above, int below) {
    // The colour must match exactly, so a pixel blended with the background does not count. Rows
    // of pixels outside the picture are skipped, which lets a curve lie at its very edge; x is not
    // checked and must be inside.
    for (int at = y - above; at <= y + below; ++at)
        if (at >= 0 && at < image.height() && image.pixel(x, at) == colour.rgb()) return true;
    return false;
}

struct Sample {
    Pane pane;
    std::int64_t row;
};

QColor colourOf(const ChartView& view, Pane pane) { return view.model().series(seriesOf(pane)).look.colour; }

const chart::ColumnBands& bandsOf(const ChartView& view, Pane pane);

// Checks at each sample that the panel's three curves pass through the rows'
// figures in the column that holds the row. With both panels drawn, a curve
// may lie under the other panel's one where the two meet: there it is skipped.
void expectDrawnWhereTheRowsPutThem(ChartView& view, const Schedules& s, const std::vector<Sample>& samples,
                                    bool bothDrawn) {
    // Picture and geometry are taken at the same size, so that a y worked out from the figures is
    // a row of pixels in this picture. The picture comes first, before the column bands are read
    // below.
    const QImage image = view.image(view.size());
    const chart::Geometry g = view.geometry(view.size());
    for (const Sample& sample : samples) {
        SCOPED_TRACE(testing::Message() << "panel " << static_cast<int>(sample.pane) << " row " << sample.row);
        const auto& scan = sample.pane == Pane::Memo1 ? s.left : s.right;
        const auto& other = sample.pane == Pane::Memo1 ? s.right : s.left;
        const int column = bandsOf(view, sample.pane).columnOfRow(sample.row);
        // A negative column would put x left of the plot. ASSERT leaves only this helper, so the
        // caller goes on with its next check.
        ASSERT_GE(column, 0);
        const int x = g.payment.left() + column;
        const calc::RowNumbers f = figuresOf(*scan, sample.row);
        const calc::RowNumbers o = figuresOf(*other, sample.row);
        // With one panel drawn nothing can hide its curves, and each sample is checked. With both,
        // a curve within 3 pixels of the other panel's is skipped: 100 against 103 is, 100 against
        // 104 is not.
        const auto apart = [&](int a, int b) { return !bothDrawn || std::abs(a - b) > 3; };

        // Payment and interest share one scale, and so can cover each other; the remaining
        // principal has a scale of its own.
        const int yPayment = g.yOfPayment(f.payment), yInterest = g.yOfPayment(f.interest);
        const int yRemaining = g.yOfRemaining(f.remaining);
        // Both the other panel's payment and its interest can lie over this payment, so it must be
        // clear of the two. The panel's own interest is not a reason to skip: the check below
        // accepts its colour instead, if it is within a pixel.
        if (apart(yPayment, g.yOfPayment(o.payment)) && apart(yPayment, g.yOfPayment(o.interest))) {
            // Where nearly all the payment is interest, the interest curve lies on it.
            EXPECT_TRUE(drawnNear(image, x, yPayment, colourOf(view, sample.pane), 1, 1) ||
                        (std::abs(yPayment - yInterest) <= 1 &&
                         drawnNear(image, x, yPayment, chart::style::interestOf(colourOf(view, sample.pane)), 1, 1)))
                << yPayment;
        }
        if (apart(yInterest, g.yOfPayment(o.interest)) && apart(yInterest, g.yOfPayment(o.payment))) {
            EXPECT_TRUE(drawnNear(image, x, yInterest, chart::style::interestOf(colourOf(view, sample.pane)), 1, 1))
                << yInterest;
        }
        if (apart(yRemaining, g.yOfRemaining(o.remaining))) {
            // One pixel more is allowed above than below for this curve.
            EXPECT_TRUE(drawnNear(image, x, yRemaining, colourOf(view, sample.pane), 2, 1)) << yRemaining;
        }
        // Only with one row in the column is there a single payment height to look above; a column
        // of many rows spans a range of them. With both panels drawn, the other one's colour could
        // rightly be there.
        if (!bothDrawn && bandsOf(view, sample.pane).first(column) + 1 == bandsOf(view, sample.pane).end(column)) {
            // A column of one row: nothing of the panel is drawn above its payment.
            const QColor above = image.pixelColor(x, yPayment - 2);
            // Equal red, green and blue mean a grey, so no panel's colour. Two pixels up is just
            // beyond the one pixel the payment check allows.
            EXPECT_TRUE(above.red() == above.green() && above.green() == above.blue()) << above.name().toStdString();
        }
    }
}

const chart::ColumnBands& bandsOf(const ChartView& view, Pane pane) {
    return view.model().series(seriesOf(pane)).bands;
}

// Spreads the samples evenly for each panel, with the first and the last row always among them:
// 360 rows and a count of 13 give 0, 29, 59 and so on to 359. The count must be at least 2, or the
// division is by zero.
std::vector<Sample> spread(std::int64_t rows, int count) {
    std::vector<Sample> samples;
    for (Pane pane : {Pane::Memo1, Pane::Memo2})
        for (int i = 0; i < count; ++i) samples.push_back({pane, (rows - 1) * i / (count - 1)});
    return samples;
}

class ChartViewTest : public testing::Test {
protected:
    // A panel that is not wanted gets null rows, which also takes away those an earlier call set.
    // Its series stays, so the ids of seriesOf hold in each combination.
    void show(const Schedules& s, bool left, bool right) {
        view.setRows(seriesOf(Pane::Memo1), left ? s.left : nullptr, legendOf(s, Pane::Memo1));
        view.setRows(seriesOf(Pane::Memo2), right ? s.right : nullptr, legendOf(s, Pane::Memo2));
    }
    void SetUp() override {
        // The view is not shown in most of these tests, so its size is set here; the pictures, the
        // geometry and the SVG's view box all follow from it.
        view.resize(820, 560);
        addPanelSeries(view);
    }
    ChartView view;
};

TEST_F(ChartViewTest, DrawsEachPanelWhereItsRowsPutItAtTwelveAndThreeHundredSixtyMonths) {
    for (const char* years : {"1", "30"}) {
        const Schedules s = beginSchedules(years, "4.9");
        const std::int64_t rows = s.left->rowCount();
        SCOPED_TRACE(rows);
        // At 12 months each row is a sample; at 360 there are 13, both ends included.
        const std::vector<Sample> samples = spread(rows, rows == 12 ? 12 : 13);
        // Each panel is drawn alone first, where no sample is skipped; the run with both after it
        // checks that they also stand together.
        for (auto [left, right] : {std::pair{true, false}, {false, true}}) {
            show(s, left, right);
            std::vector<Sample> own;
            // Keeps the samples of the drawn panel: Memo1's when left is true, Memo2's when it is
            // false.
            for (const Sample& sample : samples)
                if ((sample.pane == Pane::Memo1) == left) own.push_back(sample);
            expectDrawnWhereTheRowsPutThem(view, s, own, false);
        }
        show(s, true, true);
        expectDrawnWhereTheRowsPutThem(view, s, samples, true);
    }
}

TEST_F(ChartViewTest, DrawsWhatIsScannedSoFarOfTheLongestTerm) {
    // The scan runs while its condition holds and here stops at 131072 rows, a small part of the
    // term, as the legend must say.
    const Schedules s = beginSchedules(kLongestTerm, "0.0012", 2 * 65536);
    ASSERT_EQ(s.left->monthCount(), 2147483647);
    const std::int64_t rows = s.left->rowCount();
    show(s, true, true);
    EXPECT_EQ(view.model().viewSpan(), 2147483647.0);
    EXPECT_TRUE(
        view.legendText(seriesOf(Pane::Memo1)).contains(QStringLiteral("计算中：已算出 131072 / 2147483647 期")))
        << view.legendText(seriesOf(Pane::Memo1)).toStdString();
    // The whole term: every scanned row falls in the first column.
    expectDrawnWhereTheRowsPutThem(view, s, spread(rows, 5), true);
    // The plot is narrower than the view's 820 pixels, so a column holds more than 2.6 million
    // months and all 131072 rows fall in column 0. Column 1 must be empty, not drawn on from the
    // last row.
    EXPECT_EQ(bandsOf(view, Pane::Memo1).columnOfRow(rows - 1), 0);
    EXPECT_TRUE(bandsOf(view, Pane::Memo1).band(1).isEmpty());

    // The scanned part over the width: columns of a few hundred rows.
    view.setView(0, static_cast<double>(rows));
    for (auto [left, right] : {std::pair{true, false}, {false, true}}) {
        show(s, left, right);
        // The view is set again after show has changed the rows, so that both panels are checked
        // over the same months.
        view.setView(0, static_cast<double>(rows));
        std::vector<Sample> own;
        for (const Sample& sample : spread(rows, 17))
            if ((sample.pane == Pane::Memo1) == left) own.push_back(sample);
        expectDrawnWhereTheRowsPutThem(view, s, own, false);
    }

    // More rows scanned: the view of the whole term takes them in.
    show(s, true, true);
    // Only the left schedule is scanned on, to 196608 rows; rowsGrew then tells the view, which
    // holds the same scan.
    s.left->scan([&] { return s.left->rowCount() < 3 * 65536; });
    view.rowsGrew();
    EXPECT_TRUE(view.legendText(seriesOf(Pane::Memo1)).contains(QStringLiteral("已算出 196608 /")));

    // A view within the rows scanned stays sharp while more are scanned past it.
    view.setView(0, 100000);
    view.image(view.size());
    // The bands must be sharp to begin with, or the check at the end would say nothing about
    // whether they stayed so.
    ASSERT_TRUE(bandsOf(view, Pane::Memo1).sharp());
    // The new rows start at 196608, well past the view's end at month 100000, so they change
    // nothing that is in sight.
    s.left->scan([&] { return s.left->rowCount() < 4 * 65536; });
    view.rowsGrew();
    QImage picture(view.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    // Paints through render with a painter of its own, at the size image() used before, so the
    // bands are asked for at the same width.
    view.render(painter, view.size());
    EXPECT_TRUE(bandsOf(view, Pane::Memo1).sharp());
}

TEST_F(ChartViewTest, PointingAtAMonthReadsOutBothPanesRowTexts) {
    const Schedules s = beginSchedules("30", "4.9");
    // The read-out label belongs to the window, so this test needs a whole window and not the
    // fixture's bare view.
    chart::ChartWindow window;
    addPanelSeries(window);
    window.setRows(seriesOf(Pane::Memo1), s.left, legendOf(s, Pane::Memo1));
    window.setRows(seriesOf(Pane::Memo2), s.right, legendOf(s, Pane::Memo2));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ChartView& view = window.view();
    const chart::Geometry g = view.geometry(view.size());
    for (std::int64_t row : {0, 1, 179, 358, 359}) {
        // A round trip: the row gives its column, and the pointer at that column must give the
        // same row back. The rows tried are the first two, the middle one and the last two, where
        // a slip by one would show.
        const int x = g.payment.left() + bandsOf(view, Pane::Memo1).columnOfRow(row);
        QTest::mouseMove(&view, QPoint(x, g.payment.center().y()));
        const chart::ReadOut& out = view.readOut();
        ASSERT_EQ(out.row, row);
        for (const auto& [i, scan] : {std::pair{0, s.left}, {1, s.right}}) {
            // The expected texts come from the pane's own row line, cut at its spaces, so chart
            // and pane cannot differ in rounding. There are six figures, the month number first,
            // counted from 1.
            const QStringList expected = QString::fromStdString(scan->rowLine(row)).split(u' ', Qt::SkipEmptyParts);
            ASSERT_EQ(expected.size(), 6);
            EXPECT_EQ(out.figures[i], expected);
            EXPECT_EQ(out.figures[i].front(), QString::number(row + 1));
            EXPECT_TRUE(window.readOutLabel().text().contains(expected.join(u"  ")));
        }
    }
}

TEST_F(ChartViewTest, WheelZoomsAroundThePointerDragPansAndKeysReturnToTheWholeTerm) {
    const Schedules s = beginSchedules("30", "4.9");
    show(s, true, true);
    view.show();
    const chart::Geometry g = view.geometry(view.size());
    const QPoint at(g.payment.left() + g.payment.width() / 4, g.payment.center().y());
    // The month under a pixel, worked out from the model's start and span: a quarter of the way
    // across 360 months it is about 90.
    const auto monthAt = [&](int x) {
        return view.model().viewStart() + (x - g.payment.left()) * view.model().viewSpan() / g.payment.width();
    };
    const auto wheel = [&](int notches) {
        // Qt counts 120 units of angle to a wheel notch, positive for zooming in here. sendEvent
        // returns only once the event is handled, so the model can be checked at once.
        QWheelEvent event(at, view.mapToGlobal(at), {}, QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    };
    const double before = monthAt(at.x());
    wheel(1);
    EXPECT_NEAR(view.model().viewSpan(), 360 * 0.8, 1e-9);
    EXPECT_NEAR(monthAt(at.x()), before, 1e-9);
    // 288 * 0.8^40 would be far below one month, so the span stops at the least one; the month
    // under the pointer must hold through that clamp too.
    wheel(40);
    EXPECT_EQ(view.model().viewSpan(), chart::ChartModel::kLeastSpan);
    EXPECT_NEAR(monthAt(at.x()), before, 1e-9);
    // The wheel also updates the read-out. The row is a whole number and the month under the
    // pointer is not, hence the tolerance of 1.
    EXPECT_NEAR(static_cast<double>(view.readOut().row), before, 1);

    const double start = view.model().viewStart();
    QTest::mousePress(&view, Qt::LeftButton, {}, at);
    // Dragging left brings later months in: a third of the width over a span of 3 months is one
    // month. The division by 3 drops part of a pixel, which the tolerance of 0.02 covers.
    QTest::mouseMove(&view, at - QPoint(g.payment.width() / 3, 0));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at - QPoint(g.payment.width() / 3, 0));
    EXPECT_NEAR(view.model().viewStart(), start + 1.0, 0.02);  // a third of three months to the right

    for (int key : {Qt::Key_Home, Qt::Key_Escape, Qt::Key_0}) {
        // Zoomed in anew for each key, since the key before has already brought back the whole
        // term.
        view.setView(100, 12);
        QTest::keyClick(&view, static_cast<Qt::Key>(key));
        EXPECT_EQ(view.model().viewStart(), 0);
        EXPECT_EQ(view.model().viewSpan(), 360);
    }
    view.setView(100, 12);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, at);
    EXPECT_EQ(view.model().viewSpan(), 360);
    wheel(-3);  // never beyond the whole term
    EXPECT_EQ(view.model().viewSpan(), 360);
}

TEST_F(ChartViewTest, SavesAsPngAndSvgAndCopiesAsAnImage) {
    const Schedules s = beginSchedules("30", "4.9");
    show(s, true, true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath(QStringLiteral("chart.png")), svg = dir.filePath(QStringLiteral("chart.svg"));
    ASSERT_TRUE(view.savePng(png));
    // PNG loses nothing, so the file must equal a fresh picture pixel for pixel.
    EXPECT_EQ(QImage(png), view.image(view.size()));
    ASSERT_TRUE(view.saveSvg(svg));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // The view box is the size of the view in pixels, so the SVG keeps the proportions seen on
    // screen.
    EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), view.size()));
    view.copyImage();
    EXPECT_EQ(QApplication::clipboard()->image(), view.image(view.size()));
}

TEST(ChartWindow, OpensOnceNonModalAndSaysWhatItShows) {
    QWidget main;
    // chartOf only looks and gives null before the first showChart; showChart creates the window,
    // and a second call returns the same one.
    EXPECT_EQ(chart::chartOf(&main), nullptr);
    chart::ChartWindow* window = chart::showChart(&main);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(chart::showChart(&main), window);
    EXPECT_EQ(chart::chartOf(&main), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("还款图表"));

    const Schedules s = beginSchedules("30", "4.9");
    // The series must be added before any rows are set, left panel first, since seriesOf counts on
    // the ids 0 and 1.
    addPanelSeries(*window);
    window->setRows(seriesOf(Pane::Memo1), s.left, legendOf(s, Pane::Memo1));
    window->setRows(seriesOf(Pane::Memo2), s.right, legendOf(s, Pane::Memo2));
    window->runCompleted();
    // Window and view must each carry the full name and description, as a screen reader may come
    // upon either. The legend's texts are trimmed because the fields may hold spaces around the
    // figures.
    for (QWidget* widget : {static_cast<QWidget*>(window), static_cast<QWidget*>(&window->view())}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("还款图表"));
        const QString description = accessible->text(QAccessible::Description);
        for (const QString& part :
             {QStringLiteral("等额本息"), QStringLiteral("等额本金"), QStringLiteral("期限 360 个月（30 年）"),
              QStringLiteral("利息总额 %1 元").arg(legendOf(s, Pane::Memo1).totalInterest.trimmed()),
              QStringLiteral("利息总额 %1 元").arg(legendOf(s, Pane::Memo2).totalInterest.trimmed()),
              legendOf(s, Pane::Memo2).totalRate.trimmed()})
            EXPECT_TRUE(description.contains(part)) << description.toStdString() << " / " << part.toStdString();
    }
    // The legend's figures are the panel's total interest and rate, as its pane's summary line has them.
    for (Pane pane : {Pane::Memo1, Pane::Memo2}) {
        // The pane's lines count from 0, so this is the fifth; the ASSERT makes sure it is the
        // line of total interest before its figures are compared.
        const QString summaryLine = QString::fromStdString(s.fields.pane(pane).at(4));
        ASSERT_TRUE(summaryLine.startsWith(QStringLiteral("利息总额："))) << summaryLine.toStdString();
        EXPECT_TRUE(summaryLine.contains(legendOf(s, pane).totalInterest.trimmed()));
        EXPECT_TRUE(summaryLine.contains(legendOf(s, pane).totalRate.trimmed())) << summaryLine.toStdString();
    }
    // Null rows after real ones must take the old figures out of the summary, while the series is
    // still named there as having no schedule.
    window->setRows(seriesOf(Pane::Memo2), nullptr, {});
    EXPECT_TRUE(window->view().summary().contains(QStringLiteral("等额本金：无还款明细")));
}

}  // namespace
