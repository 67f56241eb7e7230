// What a screen reader announces for each field and schedule pane, read
// through Qt's accessibility interface as the accessibility bus carries it.
#include <QAccessible>
#include <QLineEdit>

#include "app/schedule_pane.h"
#include "window_fixture.h"

namespace {

using AccessibleNamesTest = WindowTest;

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

TEST_F(AccessibleNamesTest, EveryFieldIsNamedAfterItsLabelAndUnit) {
    const std::pair<QLineEdit* TForm1::*, const char*> expected[] = {
        // Left parameters, then right.
        {&TForm1::Edit1, "贷款总数"},
        {&TForm1::Edit2, "还贷时间（年）"},
        {&TForm1::Edit12, "还贷时间（月）"},
        {&TForm1::Edit3, "贷款利率（%/年）"},
        {&TForm1::Edit13, "贷款利率（%/月）"},
        {&TForm1::Edit16, "贷款总数"},
        {&TForm1::Edit17, "还贷时间（年）"},
        {&TForm1::Edit19, "还贷时间（月）"},
        {&TForm1::Edit18, "贷款利率（%/年）"},
        {&TForm1::Edit20, "贷款利率（%/月）"},
        // Summaries.
        {&TForm1::Edit4, "每月还款"},
        {&TForm1::Edit5, "利息总额"},
        {&TForm1::Edit14, "总利率"},
        {&TForm1::Edit21, "首月还款"},
        {&TForm1::Edit22, "逐月递减"},
        {&TForm1::Edit23, "利息总额"},
        {&TForm1::Edit29, "总利率"},
        // Early repayment.
        {&TForm1::Edit7, "一次性可提公积金"},
        {&TForm1::Edit8, "每月新增公积金"},
        {&TForm1::Edit9, "预订提前还贷期"},
        {&TForm1::Edit10, "提前还贷利息总额"},
        {&TForm1::Edit11, "提前还贷总利率"},
        {&TForm1::Edit24, "一次性可提公积金"},
        {&TForm1::Edit25, "每月新增公积金"},
        {&TForm1::Edit26, "预订提前还贷期"},
        {&TForm1::Edit27, "提前还贷利息总额"},
        {&TForm1::Edit28, "提前还贷总利率"},
    };
    for (const auto& [field, name] : expected) {
        QLineEdit* edit = form().*field;
        EXPECT_EQ(accessibleName(edit), QString::fromUtf8(name)) << edit->objectName().toStdString();
    }
}

TEST_F(AccessibleNamesTest, EachPaneIsNamedAfterItsPanelAndCaption) {
    EXPECT_EQ(accessibleName(form().Memo1), QStringLiteral("等额本息还款方式 详细还款明细"));
    EXPECT_EQ(accessibleName(form().Memo2), QStringLiteral("等额本金还款方式 详细还款明细"));
}

}  // namespace
