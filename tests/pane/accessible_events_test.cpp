// What a screen reader is told by the pane, as a plain-text edit tells it:
// one text event per edit, naming the range it replaced and the text it put
// there (an insertion, a removal, or both as an update); select-all as the
// selection alone; and a context menu whose every entry is readable every
// time it opens.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "pane/accessible_text.h"
#include "pane/schedule_pane.h"
#include "text_events.h"

namespace {

// One event as a reader gets it. An edit's removed text is compared by its
// length: a plain-text edit sends blanks of that length, the pane the text.
struct Heard {
    // Tells which fields count: a caret move fills position, a selection fills position and end,
    // and an edit fills position with removed, inserted or both. A field that does not apply keeps
    // its default, so whole events can be compared.
    QAccessible::Event type;
    int position = -1;
    int end = -1;
    qsizetype removed = 0;
    QString inserted;
    friend bool operator==(const Heard&, const Heard&) = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    // The type is printed in hexadecimal, and std::dec must follow it, or the offsets and the
    // length after it would come out in hexadecimal too.
    return out << "{type 0x" << std::hex << heard.type << std::dec << " at " << heard.position << ".." << heard.end
               << " removed " << heard.removed << " inserted \"" << heard.inserted.toStdString() << "\"}";
}

struct Listener {
    QObject* field = nullptr;
    std::vector<Heard> heard;
};

Listener& listener() {
    // The sink is handed the event alone, so the widget to listen to and the events gathered reach
    // it through this one shared state.
    static Listener state;
    return state;
}

void hear(QAccessibleEvent* event) {
    if (event->object() != listener().field) return;
    const std::optional<pane_testing::TextEvent> told = pane_testing::readTextEvent(event);
    if (!told) return;
    listener().heard.push_back({told->type, told->position, told->end, told->removed.size(), told->inserted});
}

const QString kText = QStringLiteral(
    "期数  月供  利息\n"
    " 1  1,234.56  78.90\n"
    " 2  1,234.56  77.12\n"
    " 3  1,234.56  75.31\n");

using Action = std::function<void(QAbstractScrollArea*)>;

// Plays the enter, move and drop of a text by hand on the viewport, where a scroll area takes its
// mouse and drag events. No QDrag is running, so the text comes from outside the field and a
// selection there is not its source.
void dropText(QAbstractScrollArea* field, QPoint point) {
    // The three events keep just a pointer to this object, so it must live until the last
    // sendEvent returns; sendEvent delivers synchronously.
    QMimeData data;
    data.setText(QStringLiteral("dropped\ntext"));
    QWidget* viewport = field->viewport();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
    drop.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(viewport, &drop);
}

class AccessibleEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pane_.resize(320, 200);
        pane_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane_));
        // The text is filled in before the sink is set, so that the first filling is not reported.
        reset();
        pane::setAccessibleEventSink(hear);
    }
    void TearDown() override {
        // The sink goes first: pane_ is destroyed after TearDown, and nothing it sends while
        // closing may reach hear().
        pane::setAccessibleEventSink(nullptr);
        listener() = {};
    }

    // Gives each case the same text. The offsets expected by the cases also count on the caret
    // being at 0 afterwards.
    void reset() { pane_.setPlainText(kText); }

    // What each side tells a reader while `action` is done to it.
    std::vector<Heard> heardDoing(QAbstractScrollArea* field, const Action& action) {
        field->activateWindow();
        field->setFocus();
        // Listening starts after the focus has been set, so the events of gaining focus are not
        // taken for the action's.
        listener() = {field, {}};
        action(field);
        // The events are taken as soon as the action returns; one sent later from the event loop
        // would be missed.
        std::vector<Heard> heard = std::move(listener().heard);
        listener() = {};
        return heard;
    }

    pane::SchedulePane pane_;
};

TEST_F(AccessibleEventsTest, EachEditIsToldOnceAsWhatItChanged) {
    const auto key = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) -> Action {
        // Captures by value, because the returned action runs after this lambda's arguments are
        // gone.
        return [=](QAbstractScrollArea* field) { QTest::keyClick(field, key, modifiers); };
    };
    const auto type = [](const QString& text) -> Action {
        // keyClicks sends one key per character, so a case that expects a single event must type a
        // single character.
        return [=](QAbstractScrollArea* field) { QTest::keyClicks(field, text); };
    };
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    const auto insert = QAccessible::TextInserted;
    const auto remove = QAccessible::TextRemoved;
    const auto update = QAccessible::TextUpdated;
    // The first line has 10 characters; the second, 19, starts at 11.
    const struct {
        const char* name;
        std::vector<Action> setup;
        Action action;
        // Worked example: Down puts the caret at 11 and Shift+Down extends the selection to 31, so
        // typing over it removes 20 characters, the 19 of the line and its break. Backspace at
        // that line's end, offset 30, removes the one at 29.
        Heard told;
    } cases[] = {
        {"typing over a selection",
         {key(Qt::Key_Down), key(Qt::Key_End, shift)},
         type(QStringLiteral("x")),
         {update, 11, -1, 19, QStringLiteral("x")}},
        {"typing over a selection of lines",
         {key(Qt::Key_Down), key(Qt::Key_Down, shift)},
         type(QStringLiteral("y")),
         {update, 11, -1, 20, QStringLiteral("y")}},
        {"Enter over a selection", {key(Qt::Key_Right, shift)}, key(Qt::Key_Return), {update, 0, -1, 1, "\n"}},
        {"typing", {key(Qt::Key_Down)}, type(QStringLiteral("z")), {insert, 11, -1, 0, QStringLiteral("z")}},
        {"Backspace", {key(Qt::Key_Down), key(Qt::Key_End)}, key(Qt::Key_Backspace), {remove, 29, -1, 1, {}}},
        {"Delete of a selection of lines", {key(Qt::Key_Down, shift)}, key(Qt::Key_Delete), {remove, 0, -1, 11, {}}},
        {"dropping text",
         {},
         [](QAbstractScrollArea* field) { dropText(field, QPoint(5, 8)); },
         {insert, 0, -1, 0, QStringLiteral("dropped\ntext")}},
        {"dropping text over a selection elsewhere",
         {key(Qt::Key_Down), key(Qt::Key_End, shift)},
         [](QAbstractScrollArea* field) { dropText(field, QPoint(5, 8)); },
         {insert, 0, -1, 0, QStringLiteral("dropped\ntext")}},
        {"undo of typing over a selection",
         {key(Qt::Key_Down), key(Qt::Key_End, shift), type(QStringLiteral("x"))},
         key(Qt::Key_Z, ctrl),
         {update, 11, -1, 1, QStringLiteral(" 1  1,234.56  78.90")}},
    };
    for (const auto& each : cases) {
        reset();
        // Setup steps go through heardDoing for its focus handling, and what they report is thrown
        // away.
        for (const Action& step : each.setup) heardDoing(&pane_, step);
        std::vector<Heard> edits;
        for (const Heard& heard : heardDoing(&pane_, each.action)) {
            // Caret and selection events may come with an edit; they are set aside so that the
            // edits alone are counted.
            if (heard.type == insert || heard.type == remove || heard.type == update) edits.push_back(heard);
        }
        // The whole list is compared, so an edit told twice, or told as a removal followed by an
        // insertion, fails.
        EXPECT_EQ(edits, std::vector<Heard>{each.told}) << each.name;
    }
}

// Select-all moves the caret to the end, and a plain-text edit tells a reader
// of the new selection only.
TEST_F(AccessibleEventsTest, SelectAllIsToldAsTheNewSelectionOnly) {
    const std::vector<Heard> heard =
        heardDoing(&pane_, [](QAbstractScrollArea* field) { QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier); });
    // 71 characters: 11 for the first line with its break and 3 x 20 for the rows. The break after
    // the last row belongs to the selection.
    const auto length = static_cast<int>(kText.size());
    const std::vector<Heard> told{{QAccessible::TextSelectionChanged, 0, length, 0, {}}};
    EXPECT_EQ(heard, told);
}

// What a reader reads inside each caret event, as Orca does: the line at the
// caret's offset, beside the caret's own display line at that moment.
struct CaretLine {
    QString read;
    QString shown;
};

std::vector<CaretLine>& caretLines() {
    static std::vector<CaretLine> lines;
    return lines;
}

void readCaretLine(QAccessibleEvent* event) {
    if (event->type() != QAccessible::TextCaretMoved || event->object() != listener().field) return;
    auto* pane = static_cast<pane::SchedulePane*>(listener().field);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(pane)->textInterface();
    int start = -1;
    int end = -1;
    const int offset = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    QString read = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
    if (read.endsWith(u'\n')) read.chop(1);
    const pane::Position caret = pane->caretPosition();
    const auto [from, to] = pane->displayLineAround(caret);
    caretLines().push_back({read, pane->textLine(caret.line).mid(from, to - from)});
}

// A calculation's refill puts the caret back at the start of the new text;
// the caret event that tells a reader so must be read in the new text, not
// in the measure of the old one.
TEST_F(AccessibleEventsTest, ACaretMovedByARefillIsReadInTheNewText) {
    const struct {
        const char* name;
        std::function<void(pane::SchedulePane&)> refill;
    } cases[] = {
        {"a calculation's lines",
         [](pane::SchedulePane& pane) {
             pane.emptyLines();
             pane.appendLine(QStringLiteral("----------------等额本息还款法----------------"));
             pane.appendLine(QStringLiteral("----"));
             pane.appendLine(QString());
             pane.flushLines();
         }},
        {"a whole new text",
         [](pane::SchedulePane& pane) { pane.setPlainText(QStringLiteral("贷款总额：270000.00元\n\n----")); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        reset();
        // The caret on the third line, the old text measured for a reader.
        heardDoing(&pane_, [](QAbstractScrollArea* field) {
            QTest::keyClick(field, Qt::Key_Down);
            QTest::keyClick(field, Qt::Key_Down);
            QTest::keyClick(field, Qt::Key_End);
        });
        ASSERT_EQ(pane_.caretPosition().line, 2);
        caretLines().clear();
        listener() = {&pane_, {}};
        pane::setAccessibleEventSink(readCaretLine);
        each.refill(pane_);
        pane::setAccessibleEventSink(hear);
        ASSERT_EQ(caretLines().size(), 1u);
        EXPECT_EQ(caretLines()[0].read.toStdString(), caretLines()[0].shown.toStdString());
        EXPECT_EQ(pane_.caretPosition(), pane::Position{});
    }
}

// Opens the context menu and reads each entry through its accessible
// interface, as a reader reads it from the bus.
std::string readMenu(QWidget* viewport) {
    QStringList read;
    bool seen = false;
    // Queued before the menu is asked for, since a menu that runs its own event loop would keep
    // sendEvent below from returning. The timer fires inside that loop, or else in the wait
    // further down.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no menu open, seen stays false and the wait below times out into a failure.
        if (!menu) return;
        seen = true;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; face && i < face->childCount(); ++i) {
            QAccessibleInterface* entry = face->child(i);
            if (!entry || !entry->isValid()) {
                // An entry that cannot be read is written into the result instead of being
                // skipped, so it shows in the comparison.
                read << QStringLiteral("(unreadable)");
                continue;
            }
            if (entry->role() == QAccessible::Separator) continue;
            read << QStringLiteral("%1 %2").arg(entry->role()).arg(entry->text(QAccessible::Name));
        }
        // Closing the menu lets a blocked sendEvent return.
        menu->close();
    });
    const QPoint point(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &event);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }));
    return read.join(QLatin1Char('|')).toStdString();
}

TEST_F(AccessibleEventsTest, EveryMenuEntryIsReadableEveryTimeTheMenuOpens) {
    QAction exportCsv(QStringLiteral("导出为 CSV 文件…"));
    QAction chart(QStringLiteral("还款图表…"));
    pane_.addMenuActions({&exportCsv, &chart});
    const std::string first = readMenu(pane_.viewport());
    const QString menuItem = QString::number(QAccessible::MenuItem);
    // Only the end of the list is fixed: the added actions come last and in the order given,
    // whatever entries stand before them.
    EXPECT_TRUE(QString::fromStdString(first).endsWith(menuItem + QStringLiteral(" 导出为 CSV 文件…|") + menuItem +
                                                       QStringLiteral(" 还款图表…")))
        << first;
    for (int again = 0; again < 2; ++again) {
        // Qt deletes a menu closed from its context-menu event later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The second and third openings must read exactly as the first, role numbers, names and
        // order alike.
        EXPECT_EQ(readMenu(pane_.viewport()), first) << "opened again, " << again + 1;
    }
}

}  // namespace
