// The window straight after start, before any input.
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>

#include "app/hint_banner.h"
#include "app/hint_texts.h"
#include "calc/maker_settings.h"
#include "calc/schedule_lines.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using StartStateTest = WindowTest;

// Decoded once from its UTF-8 bytes, so the pane checks below compare QString with QString.
const QString kHeader = QString::fromUtf8(calc::lines::kColumnHeader);

// The derived fields agree with their inputs: 10 years give 120 months, 12 years give 144, and
// 3.87 / 12 gives 0.3225. What shows that nothing has run is the form of the texts:
// calc::Edit1Change would write Edit12 as " 120", padded to four characters, and would put amounts
// with two decimals where "0" stands. The payoff fields hold one blank, not an empty text.
TEST_F(StartStateTest, FieldsHoldTheirStoredTextsAndNoCalculationHasRun) {
    const std::pair<const char*, const char*> expected[] = {
        {"Edit1", "270000"}, {"Edit16", "270000"}, {"Edit2", "10"},   {"Edit17", "12"},     {"Edit3", "3.87"},
        {"Edit18", "3.87"},  {"Edit12", "120"},    {"Edit19", "144"}, {"Edit13", "0.3225"}, {"Edit20", "0.3225"},
        {"Edit7", "30000"},  {"Edit24", "30000"},  {"Edit8", "600"},  {"Edit25", "600"},    {"Edit4", "0"},
        {"Edit5", "0"},      {"Edit14", "0"},      {"Edit21", "0"},   {"Edit22", "0"},      {"Edit23", "0"},
        {"Edit29", "0"},     {"Edit9", " "},       {"Edit10", " "},   {"Edit11", " "},      {"Edit26", " "},
        {"Edit27", " "},     {"Edit28", " "},
    };
    // The fields are looked up by object name, so one table covers both panels and a failure can
    // print the name.
    for (const auto& [name, text] : expected) {
        auto* edit = form().findChild<QLineEdit*>(QString::fromLatin1(name));
        // Must be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_EQ(edit->text(), QString::fromUtf8(text)) << name;
    }
    // Each pane holds the column header alone, followed by a line break.
    for (pane::SchedulePane* pane : {form().Memo1, form().Memo2}) {
        // The two checks differ on purpose: the plain text ends with a line break, but that break
        // must not count as a second, empty line when the pane is read line by line.
        EXPECT_EQ(pane->toPlainText(), kHeader + "\n");
        EXPECT_EQ(displayLines(*pane), QStringList{kHeader});
    }
    EXPECT_EQ(banner(), QStringLiteral("提示：输入任意贷款总数、还贷时间、贷款利率，立刻获得每月还款额、利\n"
                                       "息总额总利率等数据，并列出每月详细还款明细。\n"));
    // The recorder is a fixture member and exists before SetUp creates the form, so a box opened
    // while the form was being built would show up here as well.
    EXPECT_EQ(form().reminderCount(), 0);
    EXPECT_TRUE(recorder_.boxes.empty());
}

// Focus exists only in an active window; this relies on SetUp having waited for activation.
TEST_F(StartStateTest, FocusIsInEdit1WithItsWholeTextSelected) {
    EXPECT_EQ(QApplication::focusWidget(), form().Edit1);
    EXPECT_EQ(form().Edit1->selectedText(), QStringLiteral("270000"));
}

TEST_F(StartStateTest, ResultFieldsAndTheBannerAreDisabledAndTheCalculateButtonsHidden) {
    // These are the fields that hold results. The colour is read from the Disabled group because a
    // disabled field is painted from that group; setting only the active colours would not pass.
    for (const char* name : {"Edit4", "Edit5", "Edit14", "Edit9", "Edit10", "Edit11", "Edit21", "Edit22", "Edit23",
                             "Edit29", "Edit26", "Edit27", "Edit28"}) {
        auto* edit = form().findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_FALSE(edit->isEnabled()) << name;
        EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), QColor(0, 0, 128)) << name;
    }
    // Edit12, Edit13, Edit19 and Edit20 belong to this list although a calculation overwrites
    // them: they stay enabled and editable like the plain inputs.
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit12", "Edit13", "Edit7", "Edit8", "Edit16", "Edit17",
                             "Edit18", "Edit19", "Edit20", "Edit24", "Edit25"}) {
        auto* edit = form().findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(edit->isEnabled()) << name;
        EXPECT_FALSE(edit->isReadOnly()) << name;
    }
    EXPECT_FALSE(form().Memo3->isEnabled());
    EXPECT_TRUE(form().Memo3->isReadOnly());
    EXPECT_TRUE(form().Memo1->isEnabled());
    EXPECT_TRUE(form().Memo1->isEditable());
    // The window is already shown, so a false isVisible means that the button is hidden, not that
    // its window has yet to appear.
    EXPECT_FALSE(form().Button1->isVisible());
    EXPECT_FALSE(form().Button4->isVisible());
    EXPECT_TRUE(form().Button2->isVisible());
    EXPECT_EQ(form().Button2->text(), QStringLiteral("打印"));
    EXPECT_EQ(form().Button1->text(), QStringLiteral("计算"));
}

TEST_F(StartStateTest, ControlsSitWhereTheLayoutPutsThem) {
    // The box is relative to the named container, not to the window. A zero size means that only
    // the position is checked.
    struct Place {
        const char* name;
        const char* container;
        QRect box;
    };
    const Place places[] = {
        {"Label8", "ClientArea", {20, 310, 0, 0}},  // sized to its text
        {"Label38", "ClientArea", {121, 59, 136, 25}},     {"GroupBox1", "ClientArea", {17, 77, 344, 97}},
        {"GroupBox6", "ClientArea", {511, 176, 209, 129}}, {"Memo1", "ClientArea", {17, 326, 340, 182}},
        {"Memo2", "ClientArea", {362, 326, 360, 182}},     {"Memo3", "ClientArea", {16, 5, 705, 49}},
        {"Button3", "ClientArea", {672, 308, 41, 17}},     {"Edit1", "GroupBox1", {71, 20, 65, 21}},
        {"Edit13", "GroupBox1", {165, 63, 44, 21}},        {"Label16", "GroupBox1", {112, 67, 57, 13}},
        {"Edit29", "GroupBox5", {72, 99, 73, 21}},         {"Edit28", "GroupBox6", {134, 98, 67, 21}},
    };
    for (const Place& place : places) {
        auto* control = form().findChild<QWidget*>(QString::fromLatin1(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        // pos() is relative to the parent, so the same numbers in another container would be a
        // different place on screen.
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(place.container)) << place.name;
        EXPECT_EQ(control->pos(), place.box.topLeft()) << place.name;
        // Label8 is the entry with size 0 x 0; its extent depends on the font, so no fixed number
        // is expected for it.
        if (!place.box.size().isNull()) {
            EXPECT_EQ(control->size(), place.box.size()) << place.name;
        }
    }
}

// childAt returns the topmost child at a point, so probing where two controls overlap reveals
// their stacking. Label16 spans x 112 to 168 and Edit13 starts at x 165, so (167, 70) lies in
// both. Label38 reaches down to y 83 and GroupBox1 starts at y 77, so (130, 80) lies in both.
TEST_F(StartStateTest, LabelsAreOpaqueAndLieBeneathTheOtherControls) {
    // Label16 covers all of Label15 but its bottom pixel row.
    QWidget* groupBox1 = form().GroupBox1;
    EXPECT_EQ(groupBox1->childAt(form().Label15->geometry().topLeft() + QPoint(2, 2)), form().Label16);
    // QRect::bottom() is the last row inside the rectangle: 67 + 13 - 1 = 79. One further is row
    // 80, where Label15 shows.
    EXPECT_EQ(groupBox1->childAt(QPoint(form().Label15->x() + 2, form().Label16->geometry().bottom() + 1)),
              form().Label15);
    // Edit13 lies over the right end of Label16.
    EXPECT_EQ(groupBox1->childAt(QPoint(167, 70)), form().Edit13);
    // Label38's lower part is under the parameter group.
    EXPECT_EQ(form().Label38->parentWidget()->childAt(QPoint(130, 80)), form().GroupBox1);
    for (QLabel* label : form().findChildren<QLabel*>()) {
        // findChildren searches recursively, so labels inside a message box owned by the window
        // would turn up too; they are not part of the layout.
        if (label->parentWidget()->inherits("QMessageBox")) continue;
        EXPECT_TRUE(label->autoFillBackground()) << label->objectName().toStdString();
    }
}

TEST_F(StartStateTest, CaptionNamesTheMakerAndContact) {
    EXPECT_EQ(form().windowTitle(), QStringLiteral("PelmoraV1.02————制作：") +
                                        QString::fromUtf8(calc::maker::MakerName) + QString(19, ' ') +
                                        QString::fromUtf8(calc::maker::ContactEmail));
}

TEST_F(StartStateTest, FontsAreCjkFacesThatRenderChinese) {
    const QString chinese = QStringLiteral("贷款总数详细还款明细提前还贷");
    // QRawFont stands for one physical font, without the fallback QFont uses when drawing. A face
    // that lacks a character therefore fails here even if the text would still appear on screen.
    auto coversChinese = [&](const QFont& font) {
        const QRawFont raw = QRawFont::fromFont(font);
        for (QChar c : chinese)
            if (!raw.supportsCharacter(c)) return false;
        return true;
    };

    const QFont window = form().Edit1->font();
    // pixelSize() is -1 for a font sized in points, so this also pins the unit.
    EXPECT_EQ(window.pixelSize(), 11);
    EXPECT_FALSE(window.bold());
    // QFontInfo reports the font that was matched, not the family asked for, so the test needs
    // this font installed.
    EXPECT_EQ(QFontInfo(window).family(), QStringLiteral("WenQuanYi Micro Hei"));
    EXPECT_TRUE(coversChinese(window));
    EXPECT_EQ(form().Label2->font(), window);
    EXPECT_EQ(form().Memo1->font(), window);
    EXPECT_EQ(form().GroupBox1->font(), window);

    const QFont title = form().Label38->font();
    EXPECT_EQ(title.pixelSize(), 13);
    EXPECT_TRUE(title.bold());
    EXPECT_TRUE(coversChinese(title));

    const QFont banner = form().Memo3->font();
    EXPECT_EQ(banner.pixelSize(), 19);
    EXPECT_TRUE(banner.bold());
    EXPECT_EQ(QFontInfo(banner).family(), QStringLiteral("AR PL UKai CN"));
    EXPECT_TRUE(coversChinese(banner));
    EXPECT_EQ(form().Memo3->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 128, 0));
}

}  // namespace
