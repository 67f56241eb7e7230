// What a screen reader announces for each field and schedule pane, read
// through Qt's accessibility interface as the accessibility bus carries it.
#include <QAccessible>
#include <QLineEdit>

#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using AccessibleNamesTest = WindowTest;

// A widget without an interface yields a marker text that matches no expected name, so the
// comparison fails readably instead of using a null pointer.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

TEST_F(AccessibleNamesTest, EveryFieldIsNamedAfterItsLabelAndUnit) {
    // Pairs of object name and announced name. The unit in brackets is what separates the year and
    // month variants of one label; left and right fields may share a name.
    const std::pair<const char*, const char*> expected[] = {
        // Left parameters, then right.
        {"Edit1", "贷款总数"},
        {"Edit2", "还贷时间（年）"},
        {"Edit12", "还贷时间（月）"},
        {"Edit3", "贷款利率（%/年）"},
        {"Edit13", "贷款利率（%/月）"},
        {"Edit16", "贷款总数"},
        {"Edit17", "还贷时间（年）"},
        {"Edit19", "还贷时间（月）"},
        {"Edit18", "贷款利率（%/年）"},
        {"Edit20", "贷款利率（%/月）"},
        // Summaries.
        {"Edit4", "每月还款"},
        {"Edit5", "利息总额"},
        {"Edit14", "总利率"},
        {"Edit21", "首月还款"},
        {"Edit22", "逐月递减"},
        {"Edit23", "利息总额"},
        {"Edit29", "总利率"},
        // Early repayment.
        {"Edit7", "一次性可提公积金"},
        {"Edit8", "每月新增公积金"},
        {"Edit9", "预订提前还贷期"},
        {"Edit10", "提前还贷利息总额"},
        {"Edit11", "提前还贷总利率"},
        {"Edit24", "一次性可提公积金"},
        {"Edit25", "每月新增公积金"},
        {"Edit26", "预订提前还贷期"},
        {"Edit27", "提前还贷利息总额"},
        {"Edit28", "提前还贷总利率"},
    };
    for (const auto& [field, name] : expected) {
        auto* edit = form().findChild<QLineEdit*>(QString::fromLatin1(field));
        // A missing field stops the test, because the next line would use the pointer; a wrong
        // name only fails its own entry and the loop goes on.
        ASSERT_NE(edit, nullptr) << field;
        EXPECT_EQ(accessibleName(edit), QString::fromUtf8(name)) << field;
    }
}

// Both panes carry the same caption, so the panel's name in front is what tells them apart by ear.
TEST_F(AccessibleNamesTest, EachPaneIsNamedAfterItsPanelAndCaption) {
    EXPECT_EQ(accessibleName(form().Memo1), QStringLiteral("等额本息还款方式 详细还款明细"));
    EXPECT_EQ(accessibleName(form().Memo2), QStringLiteral("等额本金还款方式 详细还款明细"));
}

}  // namespace

namespace {

// The window is checked by role, not by name.
TEST_F(AccessibleNamesTest, TheMainWindowIsAWindowToAScreenReader) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&form());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
}

}  // namespace
