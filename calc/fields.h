#pragma once
// What the calculations need of the window: read and replace a field's text,
// empty a schedule pane, append a line to it, show a schedule's rows after
// those lines, replace the banner. Every text here is UTF-8, both ways.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "schedule_rows.h"

namespace calc {

// Fields are named after their controls in the window, and each value is its
// control's number, so that the window finds a field's control by its name
// ("Edit" and the value) and a field reads the same in code, tests and the
// layout. The window has no Edit6 and no Edit15: the numbers are the
// controls' own, gaps included, and no calculation reads or writes either.
enum class Field {
    Edit1 = 1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit7 = 7,
    Edit8,
    Edit9,
    Edit10,
    Edit11,
    Edit12,
    Edit13,
    Edit14,
    Edit16 = 16,
    Edit17,
    Edit18,
    Edit19,
    Edit20,
    Edit21,
    Edit22,
    Edit23,
    Edit24,
    Edit25,
    Edit26,
    Edit27,
    Edit28,
    Edit29,
};

enum class Pane { Memo1, Memo2 };

class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual std::string text(Field field) const = 0;
    virtual void setText(Field field, std::string_view text) = 0;
    virtual void clearPane(Pane pane) = 0;
    virtual void appendLine(Pane pane, std::string_view line) = 0;
    virtual void setBanner(std::string_view text) = 0;

    // The pane shows `rows` after the lines appended so far. A pane that can
    // read rows on demand keeps the source; by default every row that is
    // ready now is appended as a line, which is what a plain store of lines
    // needs.
    virtual void showRows(Pane pane, std::shared_ptr<const ScheduleRows> rows) {
        rows->readLines(0, rows->rowCount(), [&](std::string_view line) { appendLine(pane, line); });
    }
};

}  // namespace calc
