#pragma once
// A schedule pane's text as a list of lines kept in pieces: runs of lines held
// here (appended by a calculation, or typed) and runs of a schedule's rows,
// formatted only when a line is looked at. An edit replaces whole lines, so
// typing into two billion rows splits a piece instead of copying the rows.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "calc/schedule_rows.h"

namespace pane {

class LinePieces {
public:
    struct Piece {
        const calc::ScheduleRows* rows = nullptr;  // null: lines held here
        std::int64_t first = 0;                    // the first held line or row
        std::int64_t count = 0;
    };

    LinePieces() { assign({QString()}); }

    // Replaces everything, rows included.
    void assign(const QStringList& lines);
    // Lines [first, first + count) become `lines`; first may be lineCount().
    void replace(std::int64_t first, std::int64_t count, const QStringList& lines);
    // The pieces that hold lines [first, first + count), cut to those lines:
    // what an edit takes away, kept to be put back by undo.
    std::vector<Piece> slice(std::int64_t first, std::int64_t count) const;
    // Lines [first, first + count) become the lines of `pieces` (a slice
    // taken from this text since the last assign()).
    void replacePieces(std::int64_t first, std::int64_t count, const std::vector<Piece>& pieces);
    // Lets go of held line `index`, which no piece refers to any more (a
    // line an edit replaced and no undo step keeps).
    void releaseHeld(std::int64_t index) { held_[static_cast<qsizetype>(index)] = QString(); }
    // The rows as they are now, before line `at`; they go on growing there
    // until refreshRows() finds that other rows were inserted since.
    void insertRows(std::int64_t at, std::shared_ptr<const calc::ScheduleRows> rows);
    // Takes in the rows that the growing rows have gained; true when there were any.
    bool refreshRows();

    std::int64_t lineCount() const { return starts_.back(); }
    QString line(std::int64_t index) const;
    // Line `offset` of a piece.
    QString lineOf(const Piece& piece, std::int64_t offset) const;

    int pieceCount() const { return static_cast<int>(pieces_.size()); }
    const Piece& piece(int index) const { return pieces_[static_cast<std::size_t>(index)]; }
    std::int64_t pieceStart(int index) const { return starts_[static_cast<std::size_t>(index)]; }
    // The piece that holds `line` (below lineCount()).
    int pieceAt(std::int64_t line) const;
    const QString& held(std::int64_t index) const { return held_[static_cast<qsizetype>(index)]; }

    // Changes whenever the pieces change.
    std::uint64_t version() const { return version_; }
    // Changes when what a piece refers to may be reused: held lines dropped,
    // rows let go.
    std::uint64_t generation() const { return generation_; }

private:
    // Makes `line` the start of a piece; returns that piece's index.
    int splitAt(std::int64_t line);
    void rebuildStarts();

    QStringList held_;  // only ever appended to, so a held line never changes
    std::vector<Piece> pieces_;
    std::vector<std::int64_t> starts_{0};  // of every piece, and the line count last
    std::vector<std::shared_ptr<const calc::ScheduleRows>> sources_;
    const calc::ScheduleRows* growing_ = nullptr;
    std::int64_t growingSeen_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t generation_ = 0;

    // Rows formatted lately: painting and printing ask for neighbours again
    // and again, and each costs a run from the nearest checkpoint.
    struct CachedRow {
        const calc::ScheduleRows* rows = nullptr;
        std::int64_t index = -1;
        QString text;
    };
    mutable std::array<CachedRow, 256> recentRows_;
};

}  // namespace pane
