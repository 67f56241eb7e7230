#pragma once
// A pane printed below lines of its own: a plan's summary above the schedule
// it makes, so the pages say what the plan costs beside the original loan's
// figures that the schedule's head lines carry.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "print/pane_lines.h"

namespace print {

class LinesAbovePane final : public PaneLines {
public:
    // `pane` must outlive this.
    LinesAbovePane(QStringList above, const PaneLines& pane) : above_(std::move(above)), pane_(pane) {}

    std::int64_t lineCount() const override { return above_.size() + pane_.lineCount(); }
    QString lineAt(std::int64_t position) const override;

private:
    QStringList above_;
    const PaneLines& pane_;
};

// A summary as printed lines: its caption, "原利息总额：12345.67 元" for each
// entry (label and value as the window shows them, UTF-8), and an empty line
// before what follows; nothing when it has no entries.
QStringList summaryLines(const QString& caption, const std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace print
