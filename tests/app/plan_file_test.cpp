// A plan kept in a file from its window: saved and opened again as it was,
// bad files refused with nothing changed, a file of another loan computed
// against the panel's, the title's name and unsaved mark, and the question
// before unsaved events are closed with the window or the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <deque>
#include <memory>

#include "app/plan_event_rows.h"
#include "app/plan_events_table.h"
#include "app/plan_file_actions.h"
#include "app/plan_file_dialogs.h"
#include "app/plan_link.h"
#include "app/plan_second_part_fields.h"
#include "app/plan_window.h"
#include "app/qt_translations.h"
#include "app/spoken_notice.h"
#include "calc/plan_file.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using calc::Pane;
using Row = app::PlanEventsModel::Row;

// Boxes as they were run, each answered with the next standard button queued
// (none queued: the box is closed without a choice).
class BoxAnswers {
public:
    // What a box showed at the moment it was run. It is copied out because the box may be gone by
    // the time a test looks; parent is kept only to be compared, not followed.
    struct Seen {
        QString text;
        QStringList buttons;
        QString defaultButton, escapeButton;
        QWidget* parent = nullptr;
    };

    // Swaps the program's box runner for one that records the box and clicks a button itself, so
    // nothing waits for a user. The runner holds this object's address, so the object must stay
    // where it is until its destructor puts the old runner back.
    BoxAnswers() {
        previous_ = app::replaceModalBoxRunner([this](QMessageBox& box) {
            Seen seen{box.text(), {}, {}, {}, box.parentWidget()};
            for (QAbstractButton* button : box.buttons()) seen.buttons << button->text();
            // Either button may be unset, and its text then stays empty.
            if (box.defaultButton()) seen.defaultButton = box.defaultButton()->text();
            if (box.escapeButton()) seen.escapeButton = box.escapeButton()->text();
            // Recorded before any answer is looked up, so a box that is closed without a choice
            // still counts in seen().
            seen_.push_back(seen);
            if (answers.empty()) return;
            QAbstractButton* answer = box.button(answers.front());
            // Taken off the queue before the check below: an answer the box does not offer fails
            // the test and is used up, and does not shift the answers queued after it.
            answers.pop_front();
            ASSERT_NE(answer, nullptr) << seen.text.toStdString();
            answer->click();
        });
    }
    ~BoxAnswers() { app::replaceModalBoxRunner(std::move(previous_)); }

    // Used front first, one for each box, message boxes included. A save that fails after the
    // question therefore needs two: Save for the question and Ok for the message.
    std::deque<QMessageBox::StandardButton> answers;
    const std::vector<Seen>& seen() const { return seen_; }

private:
    std::vector<Seen> seen_;
    app::ModalBoxRunner previous_;
};

// A file that cannot be opened gives "(none)" rather than empty bytes, so a missing file and an
// empty one compare differently.
QByteArray contents(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "(none)";
    return file.readAll();
}

// Replaces what the file held. The ASSERTs leave this helper only; the calling test is marked
// failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The events of a plan's file, as read back.
std::vector<calc::PlanEventTexts> eventsIn(const QString& path) {
    // Kept in a local because the view passed to the reader points into these bytes.
    const QByteArray bytes = contents(path);
    const auto read = calc::readPlanFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (const auto* file = std::get_if<calc::PlanFile>(&read)) return file->events;
    // ADD_FAILURE and an empty list, since an ASSERT cannot return from a function that has a
    // result. The message tells a file that was refused from one that has no events.
    ADD_FAILURE() << path.toStdString() << ": " << std::get<calc::PlanFileError>(read).message;
    return {};
}

// The length is passed along, so the bytes are taken whole and not up to the first zero byte.
QByteArray bytesOf(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// Runs the real windows with three things replaced: the choice of a file to save to, the choice of
// one to open, and the write itself. A test queues paths and answers first, then presses the
// button or closes the window, then looks at what was recorded and at the files in dir_.
class PlanFileTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        app::PlanFileSeams seams;
        seams.chooseSaveTarget = [this](QWidget*, const QString& suggested) {
            // The suggestion is noted even when the choice is then cancelled, so the size of this
            // list counts how often a save dialog would have been shown.
            suggestedSaves_ << suggested;
            return next(saveTargets_);
        };
        seams.chooseOpenSource = [this](QWidget*, const QString& folder) {
            openFolders_ << folder;
            return next(openSources_);
        };
        // Reads failWrite_ at each call, so a test can turn the failure on and off between saves.
        // When on, half the bytes do reach the file before -1 is returned, as when a disk fills
        // up; an old file that was written in place would be damaged by it.
        seams.write = [this](QSaveFile& file, const QByteArray& bytes) -> qint64 {
            if (!failWrite_) return file.write(bytes);
            file.write(bytes.left(bytes.size() / 2));
            return -1;
        };
        previous_ = app::replacePlanFileSeams(std::move(seams));
    }
    void TearDown() override {
        // Put back before the base class tears down, because the seams installed in SetUp point at
        // this fixture. boxes_ is a member and lasts until the fixture is destroyed, so a box run
        // during TearDown is still recorded and not shown.
        app::replacePlanFileSeams(std::move(previous_));
        WindowTest::TearDown();
    }

    // An empty queue gives an empty path, which stands for a cancelled dialog. A test that queues
    // nothing has thereby chosen to cancel.
    static QString next(QStringList& queue) { return queue.isEmpty() ? QString() : queue.takeFirst(); }

    // Opens the window as a user does, through the pane's context menu. It also shows a closed
    // window again: tests go on using the reference they had, since closing hides the window and
    // does not destroy it.
    app::PlanWindow& openPlan(Pane pane) {
        pane::SchedulePane* memo = pane == Pane::Memo1 ? form().Memo1 : form().Memo2;
        // The caller owns the menu, so it is held here and deleted on return.
        std::unique_ptr<QMenu> menu(memo->createContextMenu());
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(app::PlanLink::kMenuText)) action->trigger();
        app::PlanWindow* plan = form().planLink().planWindow(pane);
        EXPECT_NE(plan, nullptr);
        // shownTitle reads the native window, which does not exist until the window has been
        // shown.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(plan));
        return *plan;
    }
    // The panel's loan typed again, its last digit: a completed run.
    void completeRun(Pane pane) {
        // Each pane is fed by its own loan field: Edit1 for Memo1, Edit16 for Memo2.
        QLineEdit* field = pane == Pane::Memo1 ? form().Edit1 : form().Edit16;
        caretToEnd(field);
        // Backspace and "0" leave the amount as it was only if it ended in 0; the point is the
        // edit, which makes the panel run again.
        QTest::keyClick(field, Qt::Key_Backspace);
        type(field, QStringLiteral("0"));
    }
    // The run comes first so that the window has a loan to plan on. The plan may come a little
    // after the window is shown, so it is waited for; callers can then use shownPlan() without a
    // null check.
    app::PlanWindow& planWithLoan(Pane pane) {
        completeRun(pane);
        app::PlanWindow& plan = openPlan(pane);
        EXPECT_TRUE(QTest::qWaitFor([&] { return plan.shownPlan() != nullptr; }, testing_support::kGenerousWaitMs));
        return plan;
    }
    // Taken from the native window because QWidget::windowTitle() returns the text with its "[*]"
    // placeholder still in it, whether or not the window is modified. Here the mark is resolved as
    // the user sees it.
    static QString shownTitle(const app::PlanWindow& plan) { return plan.windowHandle()->title(); }
    // Finds by object name, not by the text on the button; null if there is none.
    static QPushButton* button(app::PlanWindow& plan, const char* name) {
        return plan.findChild<QPushButton*>(QString::fromUtf8(name));
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    // Removed with its files when the fixture goes, so each test starts with an empty folder.
    QTemporaryDir dir_;
    QStringList saveTargets_, openSources_, suggestedSaves_, openFolders_;
    bool failWrite_ = false;
    BoxAnswers boxes_;
    app::PlanFileSeams previous_;
};

// Cells in column order: month, kind, figure, option. The rate change leaves its option empty,
// which checks that an empty last cell comes back from a file as it was.
const std::vector<Row> kEvents = {Row{"12", "提前还款", "50000", "缩短期限"}, Row{"24", "利率调整", "4.5", ""},
                                  Row{"36", "提前还款", "20000", "减少月供"}};

TEST_F(PlanFileTest, ASavedPlanOpensAgainAsItWas) {
    app::PlanWindow& plan = planWithLoan(Pane::Memo1);
    EXPECT_EQ(shownTitle(plan), QStringLiteral("提前还款与利率调整 — 等额本息"));
    EXPECT_FALSE(plan.file().hasUnsavedEvents());

    plan.events().insertEventRows(0, kEvents);
    EXPECT_TRUE(plan.file().hasUnsavedEvents());
    EXPECT_TRUE(plan.isWindowModified());
    EXPECT_EQ(shownTitle(plan), QStringLiteral("提前还款与利率调整 — 等额本息*"));
    // Kept from before the save, to be compared with the plan computed from the opened file
    // further down.
    const auto planned = plan.shownPlan()->summaryTexts();

    saveTargets_ << path("我的计划.pelplan");
    button(plan, "SavePlanFile")->click();
    ASSERT_EQ(suggestedSaves_.size(), 1);
    // With no file yet, the suggested name is built from the panel's repayment method.
    EXPECT_TRUE(suggestedSaves_[0].endsWith(QStringLiteral("/等额本息提前还款计划.pelplan")))
        << suggestedSaves_[0].toStdString();
    EXPECT_FALSE(plan.file().hasUnsavedEvents());
    // A finished save makes the chosen path the plan's file, and the title then begins with its
    // name.
    EXPECT_EQ(plan.file().filePath(), path("我的计划.pelplan"));
    EXPECT_EQ(shownTitle(plan), QStringLiteral("我的计划.pelplan — 提前还款与利率调整 — 等额本息"));
    // The file holds the panel's loan as its fields had it, and the events as
    // the table copies them.
    const calc::PlanFile expected{{calc::PlanMethod::EqualInstallment, form().Edit1->text().toStdString(),
                                   form().Edit12->text().toStdString(), form().Edit13->text().toStdString()},
                                  std::nullopt,
                                  app::eventTextsOf(kEvents)};
    // Compared byte for byte with what the writer gives for the same content, so an extra line or
    // a changed order would show.
    EXPECT_EQ(contents(path("我的计划.pelplan")), bytesOf(calc::writePlanFile(expected)));
    EXPECT_TRUE(contents(path("我的计划.pelplan")).endsWith(app::eventRowsText(kEvents).toUtf8()));

    // Edited, the plan is unsaved; edited back, it is as saved again.
    ASSERT_TRUE(plan.events().setData(plan.events().index(0, app::PlanEventsModel::Figure), QStringLiteral("60000")));
    // With a file, the mark stands right after the file's name; without one it stood at the end of
    // the title.
    EXPECT_EQ(shownTitle(plan), QStringLiteral("我的计划.pelplan* — 提前还款与利率调整 — 等额本息"));
    ASSERT_TRUE(plan.events().setData(plan.events().index(0, app::PlanEventsModel::Figure), QStringLiteral("50000")));
    EXPECT_FALSE(plan.file().hasUnsavedEvents());

    // Emptied and unsaved, then opened again: the question comes first.
    plan.events().removeRows(0, plan.events().rowCount());
    // Discard lets the opening go on. Left unanswered, the box would count as cancelled and the
    // file would not be opened.
    boxes_.answers = {QMessageBox::Discard};
    openSources_ << path("我的计划.pelplan");
    button(plan, "OpenPlanFile")->click();
    ASSERT_EQ(boxes_.seen().size(), 1u);
    EXPECT_TRUE(boxes_.seen()[0].text.contains(QStringLiteral("“我的计划.pelplan”")))
        << boxes_.seen()[0].text.toStdString();
    // The open dialog starts in the folder of the file the plan already has.
    EXPECT_EQ(openFolders_, QStringList{dir_.path()});
    EXPECT_EQ(plan.events().rows(), kEvents);
    EXPECT_FALSE(plan.file().hasUnsavedEvents());
    EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    EXPECT_EQ(plan.shownPlan()->summaryTexts(), planned);
    // No note, because the loan in the file is the one the panel still has.
    EXPECT_TRUE(plan.file().note().isEmpty()) << plan.file().note().toStdString();

    // The other panel's window opens it too, against its own loan.
    app::PlanWindow& right = planWithLoan(Pane::Memo2);
    openSources_ << path("我的计划.pelplan");
    button(right, "OpenPlanFile")->click();
    EXPECT_EQ(right.events().rows(), kEvents);
    // Still one box in all: this window had no events of its own to lose, so opening asked
    // nothing.
    EXPECT_EQ(boxes_.seen().size(), 1u);
}

TEST_F(PlanFileTest, UndoingBackToTheSavedEventsIsNoChangeAndARowWaitingForItsFigureIsNoEvent) {
    app::PlanWindow& plan = planWithLoan(Pane::Memo1);
    plan.events().insertEventRows(0, kEvents);
    // saveTo takes the path directly and so passes by the dialog; saveTargets_ is not used.
    ASSERT_TRUE(plan.file().saveTo(path("计划.pelplan")));

    // An edit and its undo.
    ASSERT_TRUE(
        plan.events().setData(plan.events().index(2, app::PlanEventsModel::Option), QStringLiteral("缩短期限")));
    EXPECT_TRUE(plan.file().hasUnsavedEvents());
    plan.events().undo();
    EXPECT_FALSE(plan.file().hasUnsavedEvents());
    plan.events().redo();
    EXPECT_TRUE(plan.file().hasUnsavedEvents());
    plan.events().undo();

    // A new row still waiting for its figure is not an event: not a change,
    // and not saved.
    const int waiting = plan.events().addEvent(plan.events().rowCount());
    ASSERT_TRUE(plan.events().isWaiting(waiting));
    EXPECT_FALSE(plan.file().hasUnsavedEvents());
    // The waiting row is left out of the file but stays in the table, where it is given its figure
    // below.
    ASSERT_TRUE(plan.file().saveTo(path("计划.pelplan")));
    EXPECT_EQ(eventsIn(path("计划.pelplan")), app::eventTextsOf(kEvents));
    // Given its figure, it is one.
    ASSERT_TRUE(
        plan.events().setData(plan.events().index(waiting, app::PlanEventsModel::Figure), QStringLiteral("10000")));
    EXPECT_TRUE(plan.file().hasUnsavedEvents());

    // A plan opened starts its own history: nothing to undo into the plan before it.
    ASSERT_TRUE(plan.file().openFrom(path("计划.pelplan")));
    EXPECT_EQ(plan.events().rows(), kEvents);
    // If the old history were kept, an undo here would bring rows of the previous plan into this
    // file's events.
    EXPECT_FALSE(plan.events().undoStack().canUndo());
    EXPECT_FALSE(plan.file().hasUnsavedEvents());
}

TEST_F(PlanFileTest, AFileOfAnotherLoanOpensAgainstThePanelsLoanAndSaysSo) {
    app::PlanWindow& plan = planWithLoan(Pane::Memo1);
    // Differs from the panel in its repayment method, which is enough to make it another loan. It
    // also has a second part, and a figure, "5万", that the plan cannot compute with.
    const calc::PlanFile other{{calc::PlanMethod::EqualPrincipal, "900000", "360", "0.4"},
                               calc::PlanSecondPart{"500000", "3.1"},
                               {{"12", "提前还款", "50000", "缩短期限"}, {"24", "提前还款", "5万", "减少月供"}}};
    writeFile(path("别人的.pelplan"), bytesOf(calc::writePlanFile(other)));
    ASSERT_TRUE(plan.file().openFrom(path("别人的.pelplan")));
    EXPECT_TRUE(boxes_.seen().empty());
    // Spoken wherever the focus is, the status line that came with it after it.
    const QString spoken = plan.file().note() + QLatin1Char(' ') + plan.statusText();
    EXPECT_TRUE(plan.statusText().startsWith(QStringLiteral("第 2 行：")));
    // Waited for, since the text may be spoken some time after openFrom returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return plan.notice().lastSaid() == spoken; }, testing_support::kGenerousWaitMs))
        << plan.notice().lastSaid().toStdString();

    // Every event is in the table; the cell typing would mark is marked, as
    // typing it marks it.
    ASSERT_EQ(plan.events().rowCount(), 2);
    ASSERT_TRUE(plan.events().markedCell().has_value());
    // Rows are counted from 0 here and from 1 in the status text, so row 1 is the "第 2 行" of the
    // message.
    EXPECT_EQ(plan.events().markedCell()->row(), 1);
    EXPECT_EQ(plan.events().markedCell()->column(), app::PlanEventsModel::Figure);
    EXPECT_TRUE(plan.statusText().startsWith(QStringLiteral("第 2 行："))) << plan.statusText().toStdString();

    // Put right, the plan is the panel's loan with those events.
    ASSERT_TRUE(plan.events().setData(plan.events().index(1, app::PlanEventsModel::Figure), QStringLiteral("50000")));
    // Until this edit the second row could not be computed. Checked first because the plan shown
    // is read next, and a stale one would say nothing about these events.
    ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    // The term comes from the panel's field and not from the file's 360: a file brings events and
    // a second part, but its loan is only reported.
    EXPECT_EQ(plan.shownPlan()->summary().lastMonthBefore, form().Edit12->text().toInt());
    const QString note = plan.file().note();
    EXPECT_TRUE(note.contains(QStringLiteral("为另一笔贷款保存的（等额本金，贷款总数 900000，360 期，月利率 0.4%）")))
        << note.toStdString();
    // The file's second part is the window's now, computed with the rest.
    EXPECT_EQ(plan.secondPart().amountText(), QStringLiteral("500000"));
    EXPECT_EQ(plan.secondPart().annualRateText(), QStringLiteral("3.1"));
    EXPECT_TRUE(plan.shownWholeLoan()->hasSecondPart());
    // The second part was taken over into the window, so there is no difference left for the note
    // to mention.
    EXPECT_FALSE(note.contains(QStringLiteral("公积金贷款"))) << note.toStdString();
    auto* shown = plan.findChild<QLabel*>(QStringLiteral("PlanFileNote"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // A screen reader gets the whole note as the label's name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), note);

    // Saved, the file records the panel's loan and keeps the second part.
    ASSERT_TRUE(plan.file().saveTo(path("别人的.pelplan")));
    const QByteArray saved = contents(path("别人的.pelplan"));
    // The method is now the panel's 等额本息, where the file had 等额本金 before.
    EXPECT_TRUE(saved.contains("贷款\t等额本息\t" + form().Edit1->text().toUtf8() + "\t")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\n公积金贷款\t500000\t3.1\n")) << saved.toStdString();
    EXPECT_FALSE(plan.file().note().contains(QStringLiteral("另一笔贷款")));
    // Once the file records the panel's loan, the note about another loan no longer holds and is
    // cleared.
    EXPECT_TRUE(plan.file().note().isEmpty()) << plan.file().note().toStdString();
    EXPECT_TRUE(boxes_.seen().empty());
}

TEST_F(PlanFileTest, AFileThatCannotBeReadSaysWhereAndWhyAndChangesNothing) {
    app::PlanWindow& plan = planWithLoan(Pane::Memo1);
    plan.events().insertEventRows(0, kEvents);
    ASSERT_TRUE(plan.file().saveTo(path("好的.pelplan")));
    // Kept as a pointer: comparing it below shows that the very same plan is still there, not an
    // equal one computed again.
    const auto planned = plan.shownPlan();
    const QString title = shownTitle(plan);

    const std::string good = calc::writePlanFile({{calc::PlanMethod::EqualInstallment, "1", "2", "3"}, {}, {}});
    writeFile(path("另一种.txt"), "month,kind\n12,x\n");
    // One version above the newest that is read. The version is checked on the first line, so the
    // reason given is the version and not the missing loan.
    writeFile(path("新版本.pelplan"), "Pelmora 还款计划\t3\n");
    writeFile(path("乱码.pelplan"), bytesOf(good) + "12\t\xCC\xE1\xC7\xB0\xBB\xB9\xBF\xEE\t5\t\n");
    writeFile(path("多一格.pelplan"), bytesOf(good) + "\n12\t提前还款\t5\t缩短期限\t\t12\t\t多的\n");
    writeFile(path("空的.pelplan"), "");
    // The newlines alone reach the limit, so the file is over it by the length of the good part.
    writeFile(path("太大.pelplan"), bytesOf(good) + QByteArray(static_cast<qsizetype>(calc::kMaxPlanFileBytes), '\n'));
    QDir(dir_.path()).mkdir(QStringLiteral("文件夹.pelplan"));
    struct Case {
        QString path;
        QString says;
    };
    std::vector<Case> cases = {
        {path("另一种.txt"), QStringLiteral("第 1 行：不是还款计划文件")},
        {path("新版本.pelplan"), QStringLiteral("第 1 行：这是第 3 版的还款计划，本程序只能读第 1 版和第 2 版")},
        {path("乱码.pelplan"), QStringLiteral("第 3 行：不是 UTF-8 编码的文字")},
        {path("多一格.pelplan"), QStringLiteral("第 4 行：事件一行最多 7 格，这一行有 8 格")},
        {path("空的.pelplan"), QStringLiteral("：文件是空的。")},
        {path("太大.pelplan"), QStringLiteral("文件太大：还款计划文件不超过 4 MB")},
        {path("没有这个.pelplan"), QStringLiteral("找不到这个文件")},
        {path("文件夹.pelplan"), QStringLiteral("这是一个文件夹，不是文件")},
        // Read fails even for root: the process's own memory at address 0.
        {QStringLiteral("/proc/self/mem"), QStringLiteral("无法读取：")},
    };
    // Root can read a file whatever its permissions, so this case would open the file instead of
    // failing.
    if (geteuid() != 0) {
        writeFile(path("锁着的.pelplan"), bytesOf(good));
        QFile::setPermissions(path("锁着的.pelplan"), QFileDevice::Permissions());
        cases.push_back({path("锁着的.pelplan"), QStringLiteral("无法读取：")});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Counted again for each case: exactly one more box means the error was told once and, the
        // events being saved, no question came before it.
        const std::size_t before = boxes_.seen().size();
        openSources_ << c.path;
        button(plan, "OpenPlanFile")->click();
        ASSERT_EQ(boxes_.seen().size(), before + 1);
        // A reference into the recorded list, good until the next box is added to it.
        const BoxAnswers::Seen& told = boxes_.seen().back();
        EXPECT_TRUE(told.text.startsWith(QStringLiteral("无法打开计划“%1”：").arg(c.path))) << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(c.says)) << told.text.toStdString();
        EXPECT_EQ(told.parent, &plan);
        // The expected text is taken from a stock box, so the test does not depend on the language
        // Qt speaks.
        EXPECT_EQ(told.buttons,
                  QStringList{QMessageBox(QMessageBox::Warning, {}, {}, QMessageBox::Ok).buttons()[0]->text()});
        // Nothing changed.
        EXPECT_EQ(plan.events().rows(), kEvents);
        EXPECT_EQ(plan.file().filePath(), path("好的.pelplan"));
        EXPECT_FALSE(plan.file().hasUnsavedEvents());
        EXPECT_EQ(shownTitle(plan), title);
        EXPECT_EQ(plan.shownPlan(), planned);
        EXPECT_TRUE(plan.file().note().isEmpty());
    }
}

TEST_F(PlanFileTest, AFailedSaveSaysWhyAndLeavesTheOldFile) {
    app::PlanWindow& plan = planWithLoan(Pane::Memo2);
    plan.events().insertEventRows(0, kEvents);

    // A folder that is not there.
    saveTargets_ << path("没有的文件夹/计划.pelplan");
    // The chosen folder does not exist, so the file cannot even be opened for writing.
    button(plan, "SavePlanFile")->click();
    ASSERT_EQ(boxes_.seen().size(), 1u);
    EXPECT_TRUE(boxes_.seen()[0].text.startsWith(
        QStringLiteral("无法保存计划“%1”：无法写入：").arg(path("没有的文件夹/计划.pelplan"))))
        << boxes_.seen()[0].text.toStdString();
    EXPECT_TRUE(plan.file().hasUnsavedEvents());
    // A failed save does not take over the path; otherwise a later save on closing would go to a
    // file that was never written.
    EXPECT_TRUE(plan.file().filePath().isEmpty());

    // A write that stops halfway over an old file.
    writeFile(path("旧的.pelplan"), "old\n");
    failWrite_ = true;
    saveTargets_ << path("旧的.pelplan");
    button(plan, "SavePlanFile")->click();
    ASSERT_EQ(boxes_.seen().size(), 2u);
    EXPECT_TRUE(boxes_.seen()[1].text.contains(QStringLiteral("没有写完"))) << boxes_.seen()[1].text.toStdString();
    EXPECT_TRUE(boxes_.seen()[1].text.endsWith(QStringLiteral("原来的文件没有改动。")));
    EXPECT_EQ(contents(path("旧的.pelplan")), "old\n");
    // Hidden files are listed too, so a temporary file left behind by the broken write would be
    // found here.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("旧的.pelplan")});
    EXPECT_TRUE(plan.file().hasUnsavedEvents());
    EXPECT_EQ(shownTitle(plan), QStringLiteral("提前还款与利率调整 — 等额本金*"));

    // A table too large for any reader is not written.
    const std::size_t before = boxes_.seen().size();
    // Each row has 45 bytes of text in UTF-8 (1 + 12 + 20 + 12) before any separators. One row for
    // every 40 bytes of the limit therefore goes over it by more than a tenth.
    const std::vector<Row> many(calc::kMaxPlanFileBytes / 40, Row{"x", "提前还款", "12345678901234567890", "缩短期限"});
    plan.events().insertEventRows(0, many);
    ASSERT_FALSE(plan.file().saveTo(path("旧的.pelplan")));
    ASSERT_EQ(boxes_.seen().size(), before + 1);
    // failWrite_ is still on, so this message, and not the one about an unfinished write, shows
    // that the size was the reason.
    EXPECT_TRUE(boxes_.seen().back().text.contains(QStringLiteral("事件太多，文件会超过 4 MB，无法再打开")))
        << boxes_.seen().back().text.toStdString();
    EXPECT_EQ(contents(path("旧的.pelplan")), "old\n");
    // Back to kEvents alone, so the next save is not refused for its size.
    plan.events().removeRows(0, static_cast<int>(many.size()));

    // The dialog cancelled: nothing is written, nothing is said.
    failWrite_ = false;
    // No target is queued, so the chooser returns an empty path.
    button(plan, "SavePlanFile")->click();
    EXPECT_EQ(boxes_.seen().size(), before + 1);
    EXPECT_TRUE(plan.file().hasUnsavedEvents());
}

TEST_F(PlanFileTest, ClosingAWindowWithUnsavedEventsAsks) {
    app::PlanWindow& plan = planWithLoan(Pane::Memo1);

    // Nothing to save: no question.
    plan.close();
    EXPECT_FALSE(plan.isVisible());
    EXPECT_TRUE(boxes_.seen().empty());
    openPlan(Pane::Memo1);

    plan.events().insertEventRows(0, kEvents);
    // 取消, or the box closed without a choice: the window stays, as it was.
    for (auto answer : {QMessageBox::Cancel, QMessageBox::NoButton}) {
        // For NoButton nothing is queued, and BoxAnswers leaves the box without clicking.
        if (answer != QMessageBox::NoButton) boxes_.answers = {answer};
        plan.close();
        EXPECT_TRUE(plan.isVisible());
        EXPECT_EQ(plan.events().rows(), kEvents);
    }
    ASSERT_EQ(boxes_.seen().size(), 2u);
    // Refers into the recorded list, so it is used up before the next box is run below.
    const BoxAnswers::Seen& asked = boxes_.seen()[0];
    EXPECT_EQ(asked.text, QStringLiteral("要保存对等额本息计划的修改吗？"));
    const QMessageBox stock(QMessageBox::Warning, {}, {}, QMessageBox::Save | QMessageBox::Cancel);
    const QString save = stock.button(QMessageBox::Save)->text(), cancel = stock.button(QMessageBox::Cancel)->text();
    // Save and Cancel carry the stock texts, while the third button has the program's own wording.
    EXPECT_TRUE(asked.buttons.contains(save) && asked.buttons.contains(cancel) &&
                asked.buttons.contains(QStringLiteral("不保存")) && asked.buttons.size() == 3)
        << asked.buttons.join('|').toStdString();
    // Enter saves and Escape cancels, so neither key pressed by habit loses the events.
    EXPECT_EQ(asked.defaultButton, save);
    EXPECT_EQ(asked.escapeButton, cancel);
    EXPECT_EQ(asked.parent, &plan);

    // 保存 with the dialog cancelled: the window stays.
    boxes_.answers = {QMessageBox::Save};
    plan.close();
    EXPECT_TRUE(plan.isVisible());
    EXPECT_EQ(suggestedSaves_.size(), 1);

    // 保存: written, then closed.
    boxes_.answers = {QMessageBox::Save};
    saveTargets_ << path("计划.pelplan");
    plan.close();
    EXPECT_FALSE(plan.isVisible());
    EXPECT_EQ(eventsIn(path("计划.pelplan")), app::eventTextsOf(kEvents));
    // The window is the same one, shown again, with its events still in it.
    EXPECT_EQ(openPlan(Pane::Memo1).events().rows(), kEvents);

    // 不保存: closed, and opened again it shows the plan as saved.
    plan.events().removeRows(0, 1);
    boxes_.answers = {QMessageBox::Discard};
    plan.close();
    EXPECT_FALSE(plan.isVisible());
    // Discard goes back to the saved events at closing: the row removed above is there again, and
    // the window no longer counts as unsaved.
    EXPECT_EQ(openPlan(Pane::Memo1).events().rows(), kEvents);
    EXPECT_FALSE(plan.file().hasUnsavedEvents());

    // 保存 in a window with a file writes it again without a dialog.
    plan.events().removeRows(0, 1);
    boxes_.answers = {QMessageBox::Save};
    plan.close();
    EXPECT_FALSE(plan.isVisible());
    // Still 2, from the cancelled save and the one to 计划.pelplan; this third save went to the
    // plan's own file.
    EXPECT_EQ(suggestedSaves_.size(), 2);
    EXPECT_EQ(eventsIn(path("计划.pelplan")), app::eventTextsOf(std::vector<Row>{kEvents[1], kEvents[2]}));
    // Two refusals, the save that was cancelled, the save that was done, the discard and the last
    // save: six questions, one for each closing with unsaved events.
    EXPECT_EQ(boxes_.seen().size(), 6u);
}

TEST_F(PlanFileTest, ClosingTheProgramAsksEachPlanWithUnsavedEvents) {
    app::PlanWindow& left = planWithLoan(Pane::Memo1);
    app::PlanWindow& right = planWithLoan(Pane::Memo2);
    left.events().insertEventRows(0, kEvents);
    // One event here against three on the left, so the file saved at the end shows whose events it
    // holds.
    right.events().insertEventRows(0, {kEvents[0]});

    // 取消 for the first: the program stays open and nothing more is asked.
    boxes_.answers = {QMessageBox::Cancel};
    form().close();
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(left.isVisible());
    EXPECT_TRUE(right.isVisible());
    ASSERT_EQ(boxes_.seen().size(), 1u);
    // The left plan is asked first; the answers queued below rely on this order.
    EXPECT_EQ(boxes_.seen()[0].parent, &left);

    // A save that fails keeps it open too.
    failWrite_ = true;
    saveTargets_ << path("左.pelplan");
    // Save answers the question, Ok the message about the failed write. The right plan is not
    // reached, so the count goes from 1 to 3.
    boxes_.answers = {QMessageBox::Save, QMessageBox::Ok};
    form().close();
    EXPECT_TRUE(form().isVisible());
    ASSERT_EQ(boxes_.seen().size(), 3u);
    EXPECT_TRUE(boxes_.seen()[2].text.startsWith(QStringLiteral("无法保存计划")))
        << boxes_.seen()[2].text.toStdString();
    failWrite_ = false;

    // 不保存 for the left, 保存 for the right: each is asked once, and all closes.
    boxes_.answers = {QMessageBox::Discard, QMessageBox::Save};
    saveTargets_ << path("右.pelplan");
    form().close();
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(right.isVisible());
    ASSERT_EQ(boxes_.seen().size(), 5u);
    EXPECT_EQ(boxes_.seen()[3].parent, &left);
    EXPECT_EQ(boxes_.seen()[4].parent, &right);
    EXPECT_EQ(eventsIn(path("右.pelplan")), app::eventTextsOf(std::vector<Row>{kEvents[0]}));
    // Missing for two reasons: the failed write left no partial file, and the left plan was then
    // discarded.
    EXPECT_FALSE(QFile::exists(path("左.pelplan")));
}

TEST_F(PlanFileTest, QuittingAsksEachPlanOnceWhicheverWindowClosesFirst) {
    // As the program's quit does: every visible window is closed, in any order.
    app::PlanWindow& left = planWithLoan(Pane::Memo1);
    app::PlanWindow& right = planWithLoan(Pane::Memo2);
    left.events().insertEventRows(0, kEvents);
    right.events().insertEventRows(0, kEvents);
    // The same answer twice, since the order of the windows is not fixed here.
    boxes_.answers = {QMessageBox::Discard, QMessageBox::Discard};
    QApplication::closeAllWindows();
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(left.isVisible());
    EXPECT_FALSE(right.isVisible());
    // The main window asks for its plans and each plan window asks when closed itself. Two boxes
    // in all show that a plan already settled is not asked again when its own window closes.
    ASSERT_EQ(boxes_.seen().size(), 2u);
    EXPECT_NE(boxes_.seen()[0].parent, boxes_.seen()[1].parent);
}

TEST_F(PlanFileTest, WithoutUnsavedEventsTheProgramClosesWithoutAsking) {
    app::PlanWindow& plan = planWithLoan(Pane::Memo1);
    plan.events().insertEventRows(0, kEvents);
    ASSERT_TRUE(plan.file().saveTo(path("计划.pelplan")));
    form().close();
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(plan.isVisible());
    EXPECT_TRUE(boxes_.seen().empty());
}

// Runs `look` on the file dialog once it is shown, then cancels it.
void cancelFileDialogWhenShown(const std::function<void(QFileDialog&)>& look) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, look] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Not shown yet, or another modal window is in front: tried again at the next tick.
        if (!dialog) return;
        // Stopped before look runs, so that events handled inside it cannot start it a second
        // time. The timer is deleted later because this code runs from its own signal.
        poll->stop();
        poll->deleteLater();
        look(*dialog);
        dialog->reject();
    });
    poll->start();
}

QStringList buttonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible()) texts << button->text();
    // Sorted, so that two dialogs can be compared by their texts without regard to the order in
    // which the buttons are found.
    texts.sort();
    return texts;
}

TEST_F(PlanFileTest, QtsOwnTextsComeFromQtsTranslations) {
    QTranslator* translator = app::installQtTranslations(*qApp, QLocale(QLocale::Chinese, QLocale::China));
    ASSERT_NE(translator, nullptr) << "qt_zh_CN.qm is not installed (qt6-translations-l10n)";
    // Takes the translator out again however the test ends, a failed ASSERT included, so later
    // tests do not run with its texts.
    const std::unique_ptr<QTranslator, void (*)(QTranslator*)> removed(translator, [](QTranslator* installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    });
    app::PlanWindow& plan = planWithLoan(Pane::Memo1);
    plan.events().insertEventRows(0, kEvents);

    // The question's Save and Cancel and the message's OK are a stock box's.
    plan.close();
    // The file does not exist; this brings up the second box, the error message with its OK
    // button.
    plan.file().openFrom(path("没有.pelplan"));
    ASSERT_EQ(boxes_.seen().size(), 2u);
    const QMessageBox stock(QMessageBox::Warning, {}, {}, QMessageBox::Save | QMessageBox::Cancel | QMessageBox::Ok);
    const QString save = stock.button(QMessageBox::Save)->text(), cancel = stock.button(QMessageBox::Cancel)->text();
    // Without this, the comparisons below would also hold with Qt's texts left in English on both
    // sides.
    EXPECT_NE(save, QStringLiteral("Save"));
    EXPECT_TRUE(boxes_.seen()[0].buttons.contains(save)) << boxes_.seen()[0].buttons.join('|').toStdString();
    EXPECT_TRUE(boxes_.seen()[0].buttons.contains(cancel));
    EXPECT_EQ(boxes_.seen()[1].buttons, QStringList{stock.button(QMessageBox::Ok)->text()});

    // The dialogs are Qt's own, with its texts.
    app::PlanFileSeams real;
    // Default seams stand for the real dialogs. The fixture's own come back from the call and are
    // installed again after the loop, as TearDown expects to find them.
    const app::PlanFileSeams seams = app::replacePlanFileSeams(real);
    const struct {
        const char* command;
        QFileDialog::AcceptMode mode;
    } dialogs[] = {{"SavePlanFile", QFileDialog::AcceptSave}, {"OpenPlanFile", QFileDialog::AcceptOpen}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.command);
        bool shown = false;
        cancelFileDialogWhenShown([&](QFileDialog& dialog) {
            shown = true;
            EXPECT_EQ(dialog.acceptMode(), d.mode);
            EXPECT_EQ(dialog.windowTitle(),
                      d.mode == QFileDialog::AcceptSave ? QStringLiteral("保存计划") : QStringLiteral("打开计划"));
            EXPECT_EQ(dialog.nameFilters(),
                      (QStringList{QStringLiteral("还款计划 (*.pelplan)"), QStringLiteral("所有文件 (*)")}));
            QFileDialog stockDialog;
            // Both dialogs must be of the same kind, or their visible buttons would differ for
            // reasons other than the texts.
            stockDialog.setOption(QFileDialog::DontUseNativeDialog,
                                  dialog.testOption(QFileDialog::DontUseNativeDialog));
            stockDialog.setAcceptMode(d.mode);
            stockDialog.show();
            // Two empty lists would be equal as well, so the comparison alone would prove nothing.
            EXPECT_FALSE(buttonTexts(dialog).isEmpty());
            EXPECT_EQ(buttonTexts(dialog), buttonTexts(stockDialog));
            stockDialog.hide();
        });
        // Opening with unsaved events asks first, and Discard is what leads on to the dialog.
        // Saving asks nothing.
        if (d.mode == QFileDialog::AcceptOpen) boxes_.answers = {QMessageBox::Discard};
        button(plan, d.command)->click();
        // Guards against the checks above being skipped because no dialog came up.
        EXPECT_TRUE(shown);
    }
    app::replacePlanFileSeams(seams);
    // Discard was chosen, but the dialog after it was cancelled: the events are dropped when a
    // file is really opened, not when the question is answered.
    EXPECT_EQ(plan.events().rows(), kEvents);
}

TEST_F(PlanFileTest, TheCommandsTakeTheirKeysAndAReaderHearsThem) {
    app::PlanWindow& plan = planWithLoan(Pane::Memo1);
    // Shortcuts go to the active window, so the keys below would be lost before it is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plan));
    // From the table and from the pane alike.
    for (QWidget* focused : {static_cast<QWidget*>(&plan.table()), static_cast<QWidget*>(&plan.schedulePane())}) {
        SCOPED_TRACE(focused->objectName().toStdString());
        // Both queues are empty, so each command is cancelled at its dialog; the recorded calls
        // show that it was reached. The plan has no events yet, so Ctrl+O asks nothing first.
        const qsizetype saves = suggestedSaves_.size(), opens = openFolders_.size();
        focused->setFocus();
        QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(suggestedSaves_.size(), saves + 1);
        QTest::keyClick(focused, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(openFolders_.size(), opens + 1);
    }

    for (const char* name : {"SavePlanFile", "OpenPlanFile"}) {
        QPushButton* command = button(plan, name);
        ASSERT_NE(command, nullptr);
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(command);
        EXPECT_EQ(heard->role(), QAccessible::Button);
        EXPECT_EQ(heard->text(QAccessible::Name), command->text());
        EXPECT_NE(command->focusPolicy() & Qt::TabFocus, 0);
        // Space presses a focused button, as every button's does.
        const std::size_t before = suggestedSaves_.size() + openFolders_.size();
        command->setFocus();
        QTest::keyClick(command, Qt::Key_Space);
        EXPECT_EQ(suggestedSaves_.size() + openFolders_.size(), before + 1);
    }
    // A cell still being typed into is saved as typed, as a spreadsheet saves it.
    plan.events().insertEventRows(0, {kEvents[0]});
    const QModelIndex figure = plan.events().index(0, app::PlanEventsModel::Figure);
    plan.table().setFocus();
    plan.table().setCurrentIndex(figure);
    plan.table().edit(figure);
    // The editor is a child of the table's viewport and exists only while the cell is being
    // edited.
    auto* editor = plan.table().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }, testing_support::kGenerousWaitMs));
    editor->selectAll();
    // Typed but not entered: the model still has 50000 at this point. The save must first commit
    // the open editor, or the file would hold the old figure.
    QTest::keyClicks(editor, QStringLiteral("77777"));
    saveTargets_ << path("键入中.pelplan");
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(eventsIn(path("键入中.pelplan")),
              (std::vector<calc::PlanEventTexts>{{"12", "提前还款", "77777", "缩短期限"}}));
    EXPECT_EQ(plan.events().rows()[0][app::PlanEventsModel::Figure], QStringLiteral("77777"));
    // The typed figure went into the table as well as the file, so the two agree.
    EXPECT_FALSE(plan.file().hasUnsavedEvents());

    EXPECT_EQ(button(plan, "SavePlanFile")->text(), QStringLiteral("保存计划…"));
    EXPECT_EQ(button(plan, "OpenPlanFile")->text(), QStringLiteral("打开计划…"));
    // The window is heard by its title, the file's name in it.
    saveTargets_ << path("计划.pelplan");
    // The plan already has 键入中.pelplan as its file, yet save() takes a newly chosen target, as the
    // title below shows. Saving from the question at closing is different: there a plan with a
    // file is written without a dialog.
    ASSERT_TRUE(plan.file().save());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&plan)
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("计划.pelplan")));
    EXPECT_TRUE(boxes_.seen().empty());
}

}  // namespace
