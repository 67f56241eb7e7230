/*
 * Serves display lines to the print code from a plain string list and logs the requests it gets.
 * The logs are mutable because both reading methods are const, so a test can print a const pane
 * and still compare the read pattern afterwards.
 */
#pragma once
// A schedule pane's display lines for tests, counting how printing reads them.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "print/pane_lines.h"

class FakePane : public print::PaneLines {
public:
    FakePane() = default;
    explicit FakePane(QStringList lines) : lines(std::move(lines)) {}

    std::int64_t lineCount() const override {
        ++countReads;
        return lines.size();
    }
    QString lineAt(std::int64_t position) const override {
        // Logged before the range check, so a read outside the list shows up even though it only
        // yields a null string.
        lineReads.push_back(static_cast<int>(position));
        return position >= 0 && position < lines.size() ? lines[static_cast<qsizetype>(position)] : QString();
    }

    QStringList lines;
    mutable int countReads = 0;
    mutable std::vector<int> lineReads;
};

// "L1" … "Ln".
inline FakePane numberedPane(int count) {
    FakePane pane;
    for (int i = 1; i <= count; ++i) pane.lines << QStringLiteral("L%1").arg(i);
    return pane;
}
