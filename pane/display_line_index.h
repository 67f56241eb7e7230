#pragma once
// Display lines of a schedule pane: every wrapped piece of a line counts. The
// index knows how many display lines each piece of the text makes and where
// a display line lies, without laying out more than it must: rows that can
// never wrap count one each; other lines are counted once and remembered,
// with a mark every few hundred lines to find a display line from.
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "pane/line_pieces.h"
#include "pane/line_wrapper.h"

namespace pane {

class DisplayLineIndex {
public:
    DisplayLineIndex(const LinePieces& lines, const LineWrapper& wrapper) : lines_(lines), wrapper_(wrapper) {}

    // The wrapper's font or width changed: everything is counted again.
    void forgetCounts();

    // Display lines of the whole text, an empty last line included.
    std::int64_t count() const;

    struct Place {
        std::int64_t line = 0;   // the text line
        int row = 0;             // which of its display lines
        bool wholeLine = false;  // known to be the line's only display line
    };
    // Where display line `displayLine` (0 ... count() - 1) lies.
    Place locate(std::int64_t displayLine) const;

private:
    static constexpr std::int64_t kMarkEvery = 256;

    struct Counted {
        bool single = false;              // every line of the piece is one display line
        std::int64_t measured = 0;        // lines of the piece counted so far
        std::int64_t displayLines = 0;    // of those lines
        std::vector<std::int64_t> marks;  // display lines before line k * kMarkEvery
    };

    void bringUpToDate() const;
    Counted& countedFor(int piece) const;
    void countUpTo(Counted& counted, int piece, std::int64_t lines) const;
    int displayLinesOf(const LinePieces::Piece& piece, std::int64_t offset) const;

    const LinePieces& lines_;
    const LineWrapper& wrapper_;
    mutable std::uint64_t seenVersion_ = ~0ull;
    mutable std::uint64_t seenGeneration_ = ~0ull;
    // Keyed by what a piece refers to, so pieces that an edit leaves alone,
    // or only shortens, keep their counts.
    mutable std::map<std::pair<const void*, std::int64_t>, Counted> counted_;
    mutable std::vector<int> heldCounts_;            // display lines of each held line; 0: not yet counted
    mutable std::vector<std::int64_t> pieceStarts_;  // in display lines, and the total last
    // Display lines of rows counted lately: finding a display line walks
    // from a mark, and printing asks for the lines after it one by one.
    struct RowCount {
        const calc::ScheduleRows* rows = nullptr;
        std::int64_t index = -1;
        int displayLines = 0;
    };
    mutable std::array<RowCount, 4096> rowCounts_{};
};

}  // namespace pane
