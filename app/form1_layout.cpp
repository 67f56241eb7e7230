// The window's fixed layout: every control with its place, size, stored
// text, look and tab stop, in one table, and the code that builds it.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/form1.h"
#include "app/hint_banner.h"
#include "app/hint_texts.h"
#include "app/window_look.h"
#include "calc/schedule_lines.h"
#include "pane/schedule_pane.h"

namespace {

// The member of TForm1 that holds a control of this kind.
template <typename Control>
using Member = Control* TForm1::*;

// The member a row creates; its type decides the kind of control.
using ControlMember = std::variant<Member<QLabel>, Member<QGroupBox>, Member<QLineEdit>, Member<pane::SchedulePane>,
                                   Member<app::HintBanner>, Member<QPushButton>, Member<QProgressBar>>;
using Container = Member<QGroupBox>;

enum Look : unsigned {
    Plain = 0,
    SizedToText = 1u << 0,  // a label that takes the box its text needs
    PanelTitle = 1u << 1,   // a label in the bold panel-title font
    Result = 1u << 2,       // a disabled edit on navy that only calculations write
    Hidden = 1u << 3,
};

constexpr int kNoTab = -1;
constexpr Container kWindow = nullptr;

struct ControlRow {
    ControlMember control;
    const char* name;
    Container container;  // kWindow: placed directly on the window
    int left, top, width, height;
    const char* text;
    unsigned look;
    int tabOrder;  // within its container; kNoTab: never takes the focus
};

#define CONTROL(member) &TForm1::member, #member

// Later rows lie on top of earlier ones; labels come first in each container,
// so they lie beneath its other controls.
const std::vector<ControlRow>& layoutTable() {
    static const std::vector<ControlRow> rows = {
        // On the window.
        {CONTROL(Label8), kWindow, 20, 310, 84, 13, "详细还款明细：", SizedToText, kNoTab},
        {CONTROL(Label20), kWindow, 364, 310, 84, 13, "详细还款明细：", SizedToText, kNoTab},
        {CONTROL(Label38), kWindow, 121, 59, 136, 25, "等额本息还款方式", PanelTitle, kNoTab},
        {CONTROL(Label39), kWindow, 468, 61, 148, 28, "等额本金还款方式", PanelTitle, kNoTab},
        {CONTROL(GroupBox1), kWindow, 17, 77, 344, 97, "贷款参数", Plain, 0},
        {CONTROL(GroupBox2), kWindow, 16, 176, 145, 129, "总结果", Plain, 1},
        {CONTROL(GroupBox3), kWindow, 160, 176, 200, 129, "提前还贷", Plain, 2},
        {CONTROL(GroupBox4), kWindow, 365, 77, 354, 97, "贷款参数", Plain, 3},
        {CONTROL(GroupBox5), kWindow, 364, 176, 153, 129, "总结果", Plain, 4},
        {CONTROL(GroupBox6), kWindow, 511, 176, 209, 129, "提前还贷", Plain, 5},
        {CONTROL(Memo1), kWindow, 17, 326, 340, 182, calc::lines::kColumnHeader, Plain, 6},
        {CONTROL(Memo2), kWindow, 362, 326, 360, 182, calc::lines::kColumnHeader, Plain, 7},
        {CONTROL(Memo3), kWindow, 16, 5, 705, 49, nullptr /* hints::initial() */, Plain, 8},
        {CONTROL(Button2), kWindow, 312, 308, 41, 17, "打印", Plain, 9},
        {CONTROL(Button3), kWindow, 672, 308, 41, 17, "打印", Plain, 10},
        {CONTROL(Progress1), kWindow, 108, 311, 196, 12, nullptr, Hidden, kNoTab},
        {CONTROL(Progress2), kWindow, 452, 311, 212, 12, nullptr, Hidden, kNoTab},

        // Left parameters.
        {CONTROL(Label2), &TForm1::GroupBox1, 9, 23, 60, 13, "贷款总数：", Plain, kNoTab},
        {CONTROL(Label3), &TForm1::GroupBox1, 9, 44, 60, 13, "还贷时间：", Plain, kNoTab},
        {CONTROL(Label4), &TForm1::GroupBox1, 9, 67, 60, 13, "贷款利率：", Plain, kNoTab},
        {CONTROL(Label14), &TForm1::GroupBox1, 107, 44, 46, 13, "年   或", Plain, kNoTab},
        {CONTROL(Label15), &TForm1::GroupBox1, 146, 68, 12, 13, "月", SizedToText, kNoTab},
        {CONTROL(Label16), &TForm1::GroupBox1, 112, 67, 57, 13, "%/年   或", Plain, kNoTab},
        {CONTROL(Label17), &TForm1::GroupBox1, 212, 67, 25, 13, "%/月", Plain, kNoTab},
        {CONTROL(Label18), &TForm1::GroupBox1, 184, 44, 12, 13, "月", Plain, kNoTab},
        {CONTROL(Edit1), &TForm1::GroupBox1, 71, 20, 65, 21, "270000", Plain, 0},
        {CONTROL(Edit2), &TForm1::GroupBox1, 71, 40, 35, 21, "10", Plain, 1},
        {CONTROL(Edit3), &TForm1::GroupBox1, 71, 63, 41, 21, "3.87", Plain, 2},
        {CONTROL(Edit12), &TForm1::GroupBox1, 149, 40, 33, 21, "120", Plain, 3},
        {CONTROL(Edit13), &TForm1::GroupBox1, 165, 63, 44, 21, "0.3225", Plain, 4},
        {CONTROL(Button4), &TForm1::GroupBox1, 272, 16, 57, 17, "计算", Hidden, 5},

        // Left summary.
        {CONTROL(Label5), &TForm1::GroupBox2, 5, 27, 60, 13, "每月还款：", Plain, kNoTab},
        {CONTROL(Label6), &TForm1::GroupBox2, 5, 59, 60, 13, "利息总额：", Plain, kNoTab},
        {CONTROL(Label7), &TForm1::GroupBox2, 7, 89, 51, 13, "总利率 ：", Plain, kNoTab},
        {CONTROL(Edit4), &TForm1::GroupBox2, 65, 22, 73, 21, "0", Result, 0},
        {CONTROL(Edit5), &TForm1::GroupBox2, 65, 54, 73, 21, "0", Result, 1},
        {CONTROL(Edit14), &TForm1::GroupBox2, 65, 86, 73, 21, "0", Result, 2},

        // Left early repayment.
        {CONTROL(Label9), &TForm1::GroupBox3, 7, 43, 122, 13, "每月新增公积金：", Plain, kNoTab},
        {CONTROL(Label10), &TForm1::GroupBox3, 7, 23, 122, 13, "一次性可提公积金：", Plain, kNoTab},
        {CONTROL(Label11), &TForm1::GroupBox3, 6, 63, 123, 13, "预订提前还贷期：", Plain, kNoTab},
        {CONTROL(Label12), &TForm1::GroupBox3, 7, 85, 122, 13, "提前还贷利息总额：", Plain, kNoTab},
        {CONTROL(Label13), &TForm1::GroupBox3, 7, 106, 114, 13, "提前还贷总利率：", Plain, kNoTab},
        {CONTROL(Edit7), &TForm1::GroupBox3, 128, 18, 65, 21, "30000", Plain, 0},
        {CONTROL(Edit8), &TForm1::GroupBox3, 128, 39, 65, 21, "600", Plain, 1},
        {CONTROL(Edit9), &TForm1::GroupBox3, 128, 60, 65, 21, " ", Result, 2},
        {CONTROL(Edit10), &TForm1::GroupBox3, 128, 81, 65, 21, " ", Result, 3},
        {CONTROL(Edit11), &TForm1::GroupBox3, 128, 102, 65, 21, " ", Result, 4},

        // Right parameters.
        {CONTROL(Label21), &TForm1::GroupBox4, 8, 24, 60, 13, "贷款总数：", Plain, kNoTab},
        {CONTROL(Label22), &TForm1::GroupBox4, 8, 46, 60, 13, "还贷时间：", Plain, kNoTab},
        {CONTROL(Label23), &TForm1::GroupBox4, 8, 68, 60, 13, "贷款利率：", Plain, kNoTab},
        {CONTROL(Label24), &TForm1::GroupBox4, 112, 46, 41, 13, "年   或", Plain, kNoTab},
        {CONTROL(Label25), &TForm1::GroupBox4, 146, 68, 12, 13, "月", SizedToText, kNoTab},
        {CONTROL(Label26), &TForm1::GroupBox4, 120, 68, 57, 13, "%/年   或", Plain, kNoTab},
        {CONTROL(Label27), &TForm1::GroupBox4, 224, 68, 33, 13, "%/月", Plain, kNoTab},
        {CONTROL(Label28), &TForm1::GroupBox4, 184, 46, 12, 13, "月", Plain, kNoTab},
        {CONTROL(Edit16), &TForm1::GroupBox4, 70, 21, 65, 21, "270000", Plain, 0},
        {CONTROL(Edit17), &TForm1::GroupBox4, 70, 42, 35, 21, "12", Plain, 1},
        {CONTROL(Edit18), &TForm1::GroupBox4, 70, 64, 41, 21, "3.87", Plain, 2},
        {CONTROL(Edit19), &TForm1::GroupBox4, 152, 42, 33, 21, "144", Plain, 3},
        {CONTROL(Edit20), &TForm1::GroupBox4, 180, 64, 45, 21, "0.3225", Plain, 4},
        {CONTROL(Button1), &TForm1::GroupBox4, 232, 16, 57, 17, "计算", Hidden, 5},

        // Right summary.
        {CONTROL(Label29), &TForm1::GroupBox5, 7, 24, 60, 13, "首月还款：", Plain, kNoTab},
        {CONTROL(Label30), &TForm1::GroupBox5, 7, 76, 60, 13, "利息总额：", Plain, kNoTab},
        {CONTROL(Label31), &TForm1::GroupBox5, 7, 102, 51, 13, "总利率 ：", Plain, kNoTab},
        {CONTROL(Label37), &TForm1::GroupBox5, 7, 50, 60, 13, "逐月递减：", Plain, kNoTab},
        {CONTROL(Edit21), &TForm1::GroupBox5, 72, 20, 73, 21, "0", Result, 0},
        {CONTROL(Edit22), &TForm1::GroupBox5, 72, 46, 73, 21, "0", Result, 1},
        {CONTROL(Edit23), &TForm1::GroupBox5, 72, 72, 73, 21, "0", Result, 2},
        {CONTROL(Edit29), &TForm1::GroupBox5, 72, 99, 73, 21, "0", Result, 3},

        // Right early repayment.
        {CONTROL(Label32), &TForm1::GroupBox6, 8, 44, 121, 13, "每月新增公积金：", Plain, kNoTab},
        {CONTROL(Label33), &TForm1::GroupBox6, 8, 25, 129, 13, "一次性可提公积金：", Plain, kNoTab},
        {CONTROL(Label34), &TForm1::GroupBox6, 8, 63, 129, 13, "预订提前还贷期：", Plain, kNoTab},
        {CONTROL(Label35), &TForm1::GroupBox6, 8, 82, 129, 13, "提前还贷利息总额：", Plain, kNoTab},
        {CONTROL(Label36), &TForm1::GroupBox6, 8, 102, 129, 13, "提前还贷总利率：", Plain, kNoTab},
        {CONTROL(Edit24), &TForm1::GroupBox6, 134, 21, 67, 21, "30000", Plain, 0},
        {CONTROL(Edit25), &TForm1::GroupBox6, 134, 40, 67, 21, "600", Plain, 1},
        {CONTROL(Edit26), &TForm1::GroupBox6, 134, 59, 67, 21, " ", Result, 2},
        {CONTROL(Edit27), &TForm1::GroupBox6, 134, 78, 67, 21, " ", Result, 3},
        {CONTROL(Edit28), &TForm1::GroupBox6, 134, 98, 67, 21, " ", Result, 4},
    };
    return rows;
}

#undef CONTROL

// Settings that follow from the kind of control.

void setUp(QLabel& label, const ControlRow& row) {
    label.setTextFormat(Qt::PlainText);
    label.setText(QString::fromUtf8(row.text));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setAutoFillBackground(true);  // opaque, in its container's colour
    // A label takes the mouse itself; nothing over it reaches its container.
    label.setAttribute(Qt::WA_NoMousePropagation);
    if (row.look & PanelTitle) label.setFont(app::panelTitleFont());
    if (row.look & SizedToText) label.resize(label.sizeHint());
}

void setUp(QGroupBox& group, const ControlRow& row) {
    group.setTitle(QString::fromUtf8(row.text));
    group.setAutoFillBackground(true);
}

void setUp(QLineEdit& edit, const ControlRow& row) {
    edit.setText(QString::fromUtf8(row.text));
    if (row.look & Result) {
        edit.setEnabled(false);
        // A disabled field leaves the mouse to its group, but only moves that
        // the field tracks get that far (an edit tracks by default).
        edit.setMouseTracking(true);
        QPalette colours = edit.palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            colours.setColor(group, QPalette::Base, app::clNavy);
        edit.setPalette(colours);
    } else {
        edit.setAttribute(Qt::WA_NoMousePropagation);
    }
}

void setUp(pane::SchedulePane& pane, const ControlRow& row) { pane.setPlainText(QString::fromUtf8(row.text)); }

void setUp(app::HintBanner& banner, const ControlRow&) { banner.showText(app::hints::initial()); }

void setUp(QPushButton& button, const ControlRow& row) {
    button.setText(QString::fromUtf8(row.text));
    if (row.look & Hidden) button.setVisible(false);
}

void setUp(QProgressBar& progress, const ControlRow& row) {
    progress.setTextVisible(false);
    progress.setFocusPolicy(Qt::NoFocus);
    progress.setAccessibleName(QStringLiteral("正在计算还款明细"));
    if (row.look & Hidden) progress.setVisible(false);
}

// Names for assistive technology, read off the layout as a sighted user reads
// the window, so that they follow the table instead of being kept by hand.

bool isLabel(const ControlRow& row) { return std::holds_alternative<Member<QLabel>>(row.control); }

bool sharesLine(const ControlRow& a, const ControlRow& b) {
    return a.top < b.top + b.height && b.top < a.top + a.height;
}

bool sharesColumn(const ControlRow& a, const ControlRow& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width;
}

// A caption without the colon and blanks that end it: "总利率 ：" gives "总利率".
QString captionOf(const ControlRow& label) {
    QString text = QString::fromUtf8(label.text).trimmed();
    while (text.endsWith(u'：') || text.endsWith(u':')) text = text.chopped(1).trimmed();
    return text;
}

// A unit without the "或" that leads on to the next field: "%/年   或" gives "%/年".
QString unitOf(const ControlRow& label) {
    return QString::fromUtf8(label.text).split(u' ', Qt::SkipEmptyParts).value(0);
}

// A field is named by the first label on its line, plus the unit label that
// follows it where there is one: "还贷时间（年）".
QString fieldName(const ControlRow& field) {
    const ControlRow* caption = nullptr;
    const ControlRow* unit = nullptr;
    const int middle = field.left + field.width / 2;
    for (const ControlRow& row : layoutTable()) {
        if (!isLabel(row) || row.container != field.container || !sharesLine(row, field)) continue;
        if (!caption || row.left < caption->left) caption = &row;
        if (row.left >= middle && (!unit || row.left < unit->left)) unit = &row;
    }
    QString name = caption ? captionOf(*caption) : QString();
    if (unit && unit != caption) name += u'（' + unitOf(*unit) + u'）';
    return name;
}

// A pane is named by the title of its panel and the caption just above it:
// "等额本息还款方式 详细还款明细".
QString paneName(const ControlRow& pane) {
    const ControlRow* title = nullptr;
    const ControlRow* caption = nullptr;
    for (const ControlRow& row : layoutTable()) {
        if (!isLabel(row) || row.container != pane.container || !sharesColumn(row, pane)) continue;
        if (row.look & PanelTitle) {
            title = &row;
        } else if (row.top + row.height <= pane.top && (!caption || row.top > caption->top)) {
            caption = &row;
        }
    }
    QStringList parts;
    if (title) parts << captionOf(*title);
    if (caption) parts << captionOf(*caption);
    return parts.join(u' ');
}

void nameForAssistiveTechnology(QLineEdit& edit, const ControlRow& row) { edit.setAccessibleName(fieldName(row)); }

void nameForAssistiveTechnology(pane::SchedulePane& pane, const ControlRow& row) {
    pane.setAccessibleName(paneName(row));
}

// Labels, group boxes and buttons show their own text; the banner is not a field.
void nameForAssistiveTechnology(QWidget&, const ControlRow&) {}

}  // namespace

void TForm1::buildControls() {
    QRect extent;  // of the controls on the window: what the scroll bars reach
    for (const ControlRow& row : layoutTable()) {
        QWidget* parent = row.container ? static_cast<QWidget*>(this->*row.container) : clientArea_;
        std::visit(
            [&](auto member) {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                auto* control = new Control(parent);
                this->*member = control;
                control->setObjectName(QString::fromLatin1(row.name));
                control->setGeometry(row.left, row.top, row.width, row.height);
                setUp(*control, row);
                nameForAssistiveTechnology(*control, row);
                if (!row.container) extent |= control->geometry();
            },
            row.control);
    }
    clientArea_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
}

void TForm1::setTabOrder() {
    // A container's controls in their own order, at the container's place in
    // the window's order. Disabled and hidden controls stay in the chain;
    // Tab passes over them by itself.
    auto stopsIn = [](Container container) {
        std::vector<const ControlRow*> stops;
        for (const ControlRow& row : layoutTable())
            if (row.container == container && row.tabOrder != kNoTab) stops.push_back(&row);
        std::stable_sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
        return stops;
    };
    std::vector<QWidget*> chain;
    for (const ControlRow* row : stopsIn(kWindow)) {
        auto* group = std::get_if<Member<QGroupBox>>(&row->control);
        if (!group) {
            chain.push_back(findChild<QWidget*>(QString::fromLatin1(row->name)));
            continue;
        }
        for (const ControlRow* inner : stopsIn(*group))
            chain.push_back(findChild<QWidget*>(QString::fromLatin1(inner->name)));
    }
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}
