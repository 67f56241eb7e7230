#pragma once
// One panel's runs over an in-memory window, for each panel's tests: its
// texts typed, its handler run, the error it ended with and the reminder's
// ticks; and the check that a failing run leaves exactly what it wrote before
// it failed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/panels.h"
#include "recording_fields.h"
#include "worked_examples.h"

namespace panel_testing {

using Texts = std::vector<std::pair<calc::Field, const char*>>;

struct Outcome {
    std::optional<std::string> error;
    int ticks = 0;
};

// A run that fails after the worked example's: the texts typed over it, the
// message it ends with, the fields it changed before failing and the lines of
// its pane afterwards.
struct Failure {
    const char* name;
    Texts inputs;
    const char* message;
    Texts written;
    size_t paneLines;
};

using Handler = void (*)(calc::FieldAccess&, const calc::NumberText&, calc::SupportReminder&);

class PanelRun : public ::testing::Test {
protected:
    PanelRun(Handler handler, calc::Pane pane, const worked_examples::Example& example)
        : handler_(handler), pane_(pane), example_(example) {}

    void set(std::initializer_list<std::pair<calc::Field, const char*>> inputs) {
        for (auto& [field, text] : inputs) fields.texts[field] = text;
    }
    void setWorkedExample() {
        for (const auto& [field, text] : example_.typed) fields.texts[calc::Field(field)] = text;
    }
    Outcome run() {
        Outcome out;
        const int before = reminder.reminderCount();
        try {
            handler_(fields, numbers, reminder);
        } catch (const calc::Exception& e) {
            out.error = e.message();
        }
        out.ticks = reminder.reminderCount() - before;
        return out;
    }

    // Each failure stops the run where it arises: what was written before
    // stays, nothing after it happens and the reminder does not count it. A
    // panel that `resetsBanner` shows its hint again even so.
    void expectFailuresLeaveWhatWasWritten(const std::vector<Failure>& failures, bool resetsBanner) {
        const size_t previous = example_.lines.size();
        for (const Failure& c : failures) {
            SCOPED_TRACE(c.name);
            fields = testing_support::RecordingFields();
            setWorkedExample();
            ASSERT_FALSE(run().error);
            const testing_support::RecordingFields before = fields;

            if (resetsBanner) fields.banner = "another hint";
            for (auto& [field, text] : c.inputs) fields.texts[field] = text;
            const Outcome out = run();
            ASSERT_TRUE(out.error);
            EXPECT_EQ(*out.error, c.message);
            EXPECT_EQ(out.ticks, 0);
            if (resetsBanner) {
                EXPECT_EQ(fields.banner, calc::kGeneralHint);
            }

            auto expected = before.texts;
            for (auto& [field, text] : c.inputs) expected[field] = text;
            for (auto& [field, text] : c.written) expected[field] = text;
            EXPECT_EQ(fields.texts, expected);
            ASSERT_EQ(fields.pane(pane_).size(), c.paneLines);
            if (c.paneLines == previous) {
                EXPECT_EQ(fields.pane(pane_), before.pane(pane_));
            }
        }
    }

    testing_support::RecordingFields fields;
    calc::NumberText numbers;
    calc::SupportReminder reminder{[](const std::string&) {}};

private:
    const Handler handler_;
    const calc::Pane pane_;
    const worked_examples::Example& example_;
};

}  // namespace panel_testing
