#pragma once
// Where a schedule pane breaks a line that is wider than the pane: at word
// boundaries, or anywhere when a word alone is wider than the line, as a
// plain text edit of the same font and width does.
//
// A long line (a pasted one, of up to millions of characters) is never laid
// out whole: it is wrapped a stretch of rows at a time, and its wrap is kept.
// After an edit only the rows from the one before the edit on are wrapped
// again, until a row starts where an old one did in the unchanged rest: a
// keystroke costs a few rows, not the line.
#include <QFont>
#include <QString>
#include <QTextLayout>
#include <array>
#include <cstdint>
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
    using Spans = std::vector<Span>;

    // Lines longer than this are wrapped in stretches and laid out a row at
    // a time.
    static constexpr int kLongLine = 2000;

    void setFont(const QFont& font);
    // The width available to text; 0 or less: lines are never wrapped.
    void setWidth(qreal width);
    qreal width() const { return width_; }
    void setLineHeight(qreal height) { lineHeight_ = height; }
    qreal lineHeight() const { return lineHeight_; }

    // The display rows of `text`: one span at least.
    std::shared_ptr<const Spans> spans(const QString& text) const;
    Spans wrap(const QString& text) const { return *spans(text); }
    int count(const QString& text) const;
    // True when no row of `rows` can be wider than the width.
    bool neverWraps(const calc::ScheduleRows& rows) const;
    // `text` laid out for painting, its rows one line height apart (short
    // lines only).
    std::unique_ptr<QTextLayout> layOut(const QString& text) const;
    // One row of `text` laid out alone, for a long line.
    std::unique_ptr<QTextLayout> layOutRow(const QString& text, Span row) const;

private:
    bool fitsOnOneLine(const QString& text) const;
    // Rows of `text` from `start` (a row start) on, a stretch at a time:
    // those that the stretch decides, at least one.
    void wrapStretch(const QString& text, int start, Spans& into) const;
    std::shared_ptr<const Spans> wrapLong(const QString& text) const;
    void forget();

    QFont font_;
    qreal width_ = 0;
    qreal lineHeight_ = 1;
    int stretch_ = 512;  // characters laid out at a time: a few rows' worth

    struct Kept {
        QString text;
        std::shared_ptr<const Spans> spans;
        std::uint64_t used = 0;
    };
    mutable std::array<Kept, 4> kept_;
    mutable std::uint64_t uses_ = 0;
};

}  // namespace pane
