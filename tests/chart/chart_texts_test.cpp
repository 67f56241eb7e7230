// The legend says how far a schedule has come while it lacks rows, in words
// Qt fills without a complaint: a scan that goes on, and one that stopped
// short at a fault.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "chart/chart_texts.h"
#include "fake_figure_rows.h"

namespace {

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) warnings << message;
}

TEST(LegendText, SaysHowFarAScheduleHasComeWithoutAWarning) {
    struct Case {
        std::int64_t months, rows;
        bool finished;
        const char16_t* says;  // empty: nothing about the rows
    };
    const Case cases[] = {
        {120, 40, false, u"  （计算中：已算出 40 / 120 期）"},
        {120, 40, true, u"  （只有前 40 期）"},
        {120, 120, true, u""},
    };
    for (const Case& c : cases) {
        chart::ChartModel model;
        model.addSeries({QStringLiteral("等额本金"), QStringLiteral("等额本金（右）"), Qt::red});
        model.setRows(0, std::make_shared<chart_testing::FakeFigureRows>(c.months, c.rows, c.finished),
                      {QStringLiteral(" 12.00"), QStringLiteral("3.00 %")});
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        const QString text = chart::legendText(model, 0);
        qInstallMessageHandler(previous);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        EXPECT_EQ(text,
                  QStringLiteral("等额本金（右）  利息总额：12.00 元  总利率：3.00 %") + QString::fromUtf16(c.says));
    }
}

}  // namespace
