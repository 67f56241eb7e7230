#pragma once
// Where a schedule pane breaks a line that is wider than the pane: at word
// boundaries, or anywhere when a word alone is wider than the line, as a
// plain text edit of the same font and width does.
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "calc/schedule_rows.h"

namespace pane {

class LineWrapper {
public:
    struct Span {
        int start = 0;
        int length = 0;
    };

    void setFont(const QFont& font);
    // The width available to text; 0 or less: lines are never wrapped.
    void setWidth(qreal width) { width_ = width; }
    qreal width() const { return width_; }
    void setLineHeight(qreal height) { lineHeight_ = height; }
    qreal lineHeight() const { return lineHeight_; }

    // The display lines of `text`: one span at least.
    std::vector<Span> wrap(const QString& text) const;
    int count(const QString& text) const;
    // True when no row of `rows` can be wider than the width.
    bool neverWraps(const calc::ScheduleRows& rows) const;
    // `text` laid out for painting, its lines one line height apart.
    std::unique_ptr<QTextLayout> layOut(const QString& text) const;

private:
    bool fitsOnOneLine(const QString& text) const;

    QFont font_;
    qreal width_ = 0;
    qreal lineHeight_ = 1;
};

}  // namespace pane
