/*
 * Puts a chart's model into words: legend entries, the accessible description and the pointed
 * month's read-out. Nothing is kept between calls, so callers ask again after series or rows
 * change. The read-out takes two steps: readOutOf gathers each series' figures into a ReadOut that
 * can be compared with the last one, and readOutText lays it out as lines.
 */
#include "chart/chart_texts.h"

namespace chart {

QString legendText(const ChartModel& model, SeriesId id) {
    const Series& series = model.series(id);
    QString text = series.look.label;
    if (!series.rows) return text + QStringLiteral("：无还款明细");
    text += QStringLiteral("  利息总额：%1 元  总利率：%2")
                .arg(series.legend.totalInterest.trimmed(), series.legend.totalRate.trimmed());
    // The count is read once, so the test and the number shown agree while a scan adds rows. With
    // 120 of 360 rows the entry ends in 已算出 120 / 360 期 during the scan and in 只有前 120 期 once it
    // has finished.
    const std::int64_t rows = series.rows->rowCount(), months = series.rows->monthCount();
    // Each text takes its own figures: Qt warns of an argument a text has no place for.
    if (rows < months)
        text += series.rows->finished() ? QStringLiteral("  （只有前 %1 期）").arg(rows)
                                        : QStringLiteral("  （计算中：已算出 %1 / %2 期）").arg(rows).arg(months);
    return text;
}

QString summaryText(const ChartModel& model) {
    QStringList labels;
    for (SeriesId id = 0; id < model.seriesCount(); ++id) labels << model.series(id).look.label;
    const QString count = model.seriesCount() == 2 ? QStringLiteral("两") : QString::number(model.seriesCount());
    QStringList parts{QStringLiteral("%1%2种还款方式的每月还款构成（本金与利息）和剩余本金")
                          .arg(labels.join(QStringLiteral("与")), count)};
    for (SeriesId id = 0; id < model.seriesCount(); ++id) {
        const Series& series = model.series(id);
        if (!series.rows) {
            parts << series.look.name + QStringLiteral("：无还款明细");
            continue;
        }
        const std::int64_t months = series.rows->monthCount();
        // The years drop trailing zeros: 360 months give 30, 18 give 1.5.
        parts << QStringLiteral("%1：期限 %2 个月（%3 年），利息总额 %4 元，总利率 %5")
                     .arg(series.look.name)
                     .arg(months)
                     .arg(QString::number(months / 12.0, 'g', 12))
                     .arg(series.legend.totalInterest.trimmed(), series.legend.totalRate.trimmed());
    }
    return parts.join(QStringLiteral("。")) + QStringLiteral("。");
}

ReadOut readOutOf(const ChartModel& model) {
    // row stays -1 unless some series has the pointed row; figures gets an entry per series either
    // way, so readOutText can index it by id.
    ReadOut out;
    out.figures.resize(static_cast<std::size_t>(model.seriesCount()));
    const std::int64_t row = model.pointedRow();
    for (SeriesId id = 0; id < model.seriesCount() && row >= 0; ++id) {
        const auto& rows = model.series(id).rows;
        if (!rows || row >= rows->rowCount()) continue;
        out.figures[static_cast<std::size_t>(id)] =
            QString::fromStdString(rows->rowLine(row)).split(u' ', Qt::SkipEmptyParts);
        out.row = row;
    }
    return out;
}

QString readOutText(const ChartModel& model, const ReadOut& readOut) {
    // A ReadOut with row -1 may have no figures, as the window's first one does; otherwise it
    // needs an entry for each series.
    if (readOut.row < 0) return QStringLiteral("指向图表中的月份，查看两种还款方式当月的明细。");
    QStringList lines{QStringLiteral("期数  还款额  利息  累计利息  剩余本金  累积公积金")};
    for (SeriesId id = 0; id < model.seriesCount(); ++id) {
        const QStringList& figures = readOut.figures[static_cast<std::size_t>(id)];
        lines << model.series(id).look.name + QStringLiteral("：") +
                     (figures.isEmpty() ? QStringLiteral("无此期") : figures.join(u"  "));
    }
    return lines.join(u'\n');
}

}  // namespace chart
