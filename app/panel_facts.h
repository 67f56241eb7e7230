#pragma once
// What tells the left panel from the right, in one table: its method, the
// texts its run reads, the fields of its chart legend, and the names and
// colours it gives what it makes (objects, files, chart series, plans).
#include <QColor>
#include <QString>
#include <cstddef>
#include <span>

#include "calc/fields.h"
#include "calc/plan.h"
#include "chart/chart_style.h"

namespace app {

struct PanelFacts {
    calc::Pane pane;
    std::size_t index;   // 0 for the left panel, 1 for the right: its slot in per-panel arrays
    const char* method;  // "等额本息" or "等额本金"
    const char* side;    // "左" or "右"
    const char* suffix;  // of its objects' names: "ExportCsv1", "OpenPlan1", "PlanWindow1"
    calc::PlanMethod planMethod;
    // The texts its run reads (loan, years, rate, the derived month count and
    // monthly rate, the one-off and monthly fund): a plan's loan is read there.
    std::span<const calc::Field> runTexts;
    std::span<const calc::Field, 2> legend;  // its total interest and total rate
    QColor (*colour)();                      // its chart series
    QColor (*planColour)();                  // its plan's series beside it

    QString methodName() const { return QString::fromUtf8(method); }
    QString objectName(const char* stem) const { return QString::fromLatin1(stem) + QString::fromLatin1(suffix); }
    QString csvName() const { return methodName() + QStringLiteral("还款明细.csv"); }
    QString planCsvName() const { return methodName() + QStringLiteral("提前还款计划.csv"); }
    // The chart's name and label of its series, and of its plan's.
    QString seriesLabel() const {
        return methodName() + QStringLiteral("（") + QString::fromUtf8(side) + QStringLiteral("）");
    }
    QString planSeriesName() const { return methodName() + QStringLiteral("提前还款计划"); }
    QString planSeriesLabel() const {
        return planSeriesName() + QStringLiteral("（") + QString::fromUtf8(side) + QStringLiteral("）");
    }
};

inline const PanelFacts& panelFacts(calc::Pane pane) {
    using calc::Field;
    static constexpr Field kLeftRun[] = {Field::Edit1,  Field::Edit2, Field::Edit3, Field::Edit12,
                                         Field::Edit13, Field::Edit7, Field::Edit8};
    static constexpr Field kRightRun[] = {Field::Edit16, Field::Edit17, Field::Edit18, Field::Edit19,
                                          Field::Edit20, Field::Edit24, Field::Edit25};
    static constexpr Field kLeftLegend[] = {Field::Edit5, Field::Edit14};
    static constexpr Field kRightLegend[] = {Field::Edit23, Field::Edit29};
    static const PanelFacts kPanels[2] = {
        {calc::Pane::Memo1, 0, "等额本息", "左", "1", calc::PlanMethod::EqualInstallment, kLeftRun, kLeftLegend,
         &chart::style::blue, &chart::style::green},
        {calc::Pane::Memo2, 1, "等额本金", "右", "2", calc::PlanMethod::EqualPrincipal, kRightRun, kRightLegend,
         &chart::style::orange, &chart::style::purple},
    };
    return kPanels[pane == calc::Pane::Memo1 ? 0 : 1];
}

// Both panels, left first.
constexpr calc::Pane kPanes[2] = {calc::Pane::Memo1, calc::Pane::Memo2};

}  // namespace app
