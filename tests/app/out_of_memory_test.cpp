// Running out of memory in a handler: the run's waiting lines are dropped, the
// user is told, and the window takes the next keystroke. The failure is
// injected at a chosen write; no test exhausts memory.
#include <QTest>
#include <new>
#include <stdexcept>

#include "app/widget_fields.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

// Makes the `failing`-th write of `kind` throw std::bad_alloc, once.
class FailingWrite {
public:
    FailingWrite(app::WindowWrite kind, int failing) {
        previous_ = app::replaceWriteHook([this, kind, failing](app::WindowWrite write) {
            if (write == kind && ++seen_ == failing) throw std::bad_alloc();
        });
    }
    ~FailingWrite() { app::replaceWriteHook(std::move(previous_)); }
    FailingWrite(const FailingWrite&) = delete;
    FailingWrite& operator=(const FailingWrite&) = delete;

    int seen() const { return seen_; }

private:
    int seen_ = 0;
    app::WriteHook previous_;
};

const QString kOutOfMemoryBox = QString::fromStdString(app::withClosingPeriod(app::kOutOfMemoryMessage));

using OutOfMemoryTest = WindowTest;

TEST_F(OutOfMemoryTest, TheMessageSaysTheCalculationRanOutOfMemory) {
    EXPECT_EQ(kOutOfMemoryBox, QStringLiteral("内存不足，本次计算未能完成."));
}

// The right panel's run fails at the first and the last header line and as
// its rows are handed to the pane: the fields it wrote stay, its pane shows
// empty behind the box,
// the left panel is untouched, and the next keystroke runs normally.
TEST_F(OutOfMemoryTest, AFailedPaneLineLeavesTheWrittenFieldsAnEmptyPaneAndALiveWindow) {
    for (int failing : {1, 7, 8}) {
        SCOPED_TRACE(failing);
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        recorder_.boxes.clear();
        int paneLinesBehindTheBox = -1;
        recorder_.whileOpen = [&](const RecordedBox&) { paneLinesBehindTheBox = form().Memo2->lineCount(); };
        {
            FailingWrite failure(app::WindowWrite::PaneLine, failing);
            caretToEnd(form().Edit16);
            type(form().Edit16, QStringLiteral("1"));
            ASSERT_EQ(failure.seen(), failing) << "the failure was not reached";
        }
        ASSERT_EQ(recorder_.boxes.size(), 1u);
        EXPECT_EQ(recorder_.boxes[0].text, kOutOfMemoryBox);
        EXPECT_EQ(recorder_.boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(paneLinesBehindTheBox, 0);
        EXPECT_EQ(form().Memo2->lineCount(), 0);
        EXPECT_EQ(form().Edit19->text(), QStringLiteral("144"));
        EXPECT_NE(form().Edit21->text(), QStringLiteral("0"));
        EXPECT_EQ(form().reminderCount(), 0);
        EXPECT_EQ(form().Memo1->lineCount(), 1);
        EXPECT_EQ(form().Edit4->text(), QStringLiteral("0"));

        type(form().Edit16, QStringLiteral("0"));
        EXPECT_EQ(form().reminderCount(), 1);
        EXPECT_EQ(form().Memo2->lineCount(), 7 + 144);
        EXPECT_EQ(recorder_.boxes.size(), 1u);
    }
}

TEST_F(OutOfMemoryTest, AFailedFieldWriteKeepsThePaneAndWhatWasWrittenBefore) {
    {
        // Edit12, Edit13, then the payment in Edit4 fails.
        FailingWrite failure(app::WindowWrite::FieldText, 3);
        caretToEnd(form().Edit1);
        type(form().Edit1, QStringLiteral("0"));
    }
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(recorder_.boxes[0].text, kOutOfMemoryBox);
    EXPECT_EQ(form().Edit12->text(), QStringLiteral(" 120"));
    EXPECT_EQ(form().Edit13->text(), QStringLiteral("0.3225"));
    EXPECT_EQ(form().Edit4->text(), QStringLiteral("0"));
    EXPECT_EQ(form().Memo1->lineCount(), 1);  // the column header from the start

    press(Qt::Key_Backspace);
    EXPECT_EQ(form().reminderCount(), 1);
    EXPECT_EQ(form().Memo1->lineCount(), 7 + 120);
}

TEST_F(OutOfMemoryTest, AnyHandlerThatRunsOutOfMemoryGetsTheBox) {
    form().dispatch([] { throw std::bad_alloc(); });
    form().dispatch([] { throw std::bad_array_new_length(); });
    ASSERT_EQ(recorder_.boxes.size(), 2u);
    EXPECT_EQ(recorder_.boxes[0].text, kOutOfMemoryBox);
    EXPECT_EQ(recorder_.boxes[1].text, kOutOfMemoryBox);
}

// The box itself failing does not end the application: out of memory while
// it is built, the out-of-memory box is shown instead; failing for good, the
// window carries on without a box.
TEST_F(OutOfMemoryTest, TheErrorBoxFailingEndsNothing) {
    int opened = 0;
    recorder_.whileOpen = [&](const RecordedBox&) {
        if (++opened == 1) throw std::bad_alloc();
    };
    form().Edit1->setText(QStringLiteral("12a"));
    ASSERT_EQ(recorder_.boxes.size(), 2u);
    EXPECT_EQ(recorder_.boxes[0].text, QStringLiteral("'12a' is not a valid floating point value."));
    EXPECT_EQ(recorder_.boxes[1].text, kOutOfMemoryBox);

    recorder_.whileOpen = [](const RecordedBox&) { throw std::runtime_error("the box broke"); };
    form().Edit1->setText(QStringLiteral("12b"));
    recorder_.whileOpen = [](const RecordedBox&) { throw std::bad_alloc(); };
    form().Edit1->setText(QStringLiteral("12c"));
    EXPECT_EQ(recorder_.boxes.size(), 5u);  // each tried once; out of memory also tried its own box

    recorder_.whileOpen = nullptr;
    form().Edit1->setText(QStringLiteral("120"));
    EXPECT_EQ(form().reminderCount(), 1);
    EXPECT_EQ(form().Memo1->lineCount(), 7 + 120);
}

}  // namespace
