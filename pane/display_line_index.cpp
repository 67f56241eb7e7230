/*
 * Counts how many display lines a text makes and finds the text line and row behind a display line
 * number. Both queries first refresh running totals over the pieces; a lookup then searches the
 * totals for the piece, the piece's marks for a nearby line, and walks from there. A new text
 * version rebuilds the totals from counts already held, while a new generation drops those counts
 * too. The const queries write these caches, so calls from two threads need a lock.
 */
#include "pane/display_line_index.h"

#include <algorithm>

namespace pane {

void DisplayLineIndex::forgetCounts() {
    counted_.clear();
    heldCounts_.clear();
    rowCounts_.fill({});
    // The text version has not changed here, so without this reset the next query would return
    // early with the old totals.
    seenVersion_ = ~0ull;
}

int DisplayLineIndex::displayLinesOf(const LinePieces::Piece& piece, std::int64_t offset) const {
    if (piece.rows) {
        const std::int64_t at = piece.first + offset;
        // Rows share slots: row 5000 lands in slot 904, as row 904 does, so a hit needs both
        // source and index to match.
        RowCount& cached = rowCounts_[static_cast<std::size_t>(at) % rowCounts_.size()];
        if (cached.rows != piece.rows || cached.index != at)
            cached = {piece.rows, at, wrapper_.count(lines_.lineOf(piece, offset))};
        return cached.displayLines;
    }
    const auto at = static_cast<std::size_t>(piece.first + offset);
    if (heldCounts_.size() <= at) heldCounts_.resize(at + 1, 0);
    int& known = heldCounts_[at];
    if (known == 0) known = wrapper_.count(lines_.held(piece.first + offset));
    return known;
}

void DisplayLineIndex::countUpTo(Counted& counted, int pieceIndex, std::int64_t lines) const {
    const LinePieces::Piece& piece = lines_.piece(pieceIndex);
    if (counted.single) {
        counted.measured = counted.displayLines = lines;
        return;
    }
    if (lines < counted.measured) {
        // The piece was shortened by an edit: what was counted before its new
        // end still holds from the last mark on.
        const std::int64_t mark = lines / kMarkEvery;
        counted.displayLines = counted.marks[static_cast<std::size_t>(mark)];
        counted.marks.resize(static_cast<std::size_t>(mark));
        counted.measured = mark * kMarkEvery;
    }
    for (std::int64_t offset = counted.measured; offset < lines; ++offset) {
        if (offset % kMarkEvery == 0) counted.marks.push_back(counted.displayLines);
        counted.displayLines += displayLinesOf(piece, offset);
    }
    counted.measured = lines;
}

DisplayLineIndex::Counted& DisplayLineIndex::countedFor(int pieceIndex) const {
    const LinePieces::Piece& piece = lines_.piece(pieceIndex);
    const void* source = piece.rows ? static_cast<const void*>(piece.rows) : static_cast<const void*>(&lines_);
    const auto [found, added] = counted_.try_emplace({source, piece.first});
    Counted& counted = found->second;
    if (added) counted.single = piece.rows && wrapper_.neverWraps(*piece.rows);
    // Rows that have grown may now hold a wider row.
    if (counted.single && counted.measured < piece.count && !wrapper_.neverWraps(*piece.rows)) {
        counted = Counted{};
    }
    if (counted.measured != piece.count) countUpTo(counted, pieceIndex, piece.count);
    return counted;
}

void DisplayLineIndex::bringUpToDate() const {
    if (seenGeneration_ != lines_.generation()) {
        counted_.clear();
        heldCounts_.clear();
        rowCounts_.fill({});
        seenGeneration_ = lines_.generation();
        seenVersion_ = ~0ull;
    }
    if (seenVersion_ == lines_.version()) return;
    pieceStarts_.resize(static_cast<std::size_t>(lines_.pieceCount()) + 1);
    std::int64_t start = 0;
    for (int i = 0; i < lines_.pieceCount(); ++i) {
        pieceStarts_[static_cast<std::size_t>(i)] = start;
        start += countedFor(i).displayLines;
    }
    pieceStarts_.back() = start;
    seenVersion_ = lines_.version();
}

std::int64_t DisplayLineIndex::count() const {
    bringUpToDate();
    return pieceStarts_.back();
}

DisplayLineIndex::Place DisplayLineIndex::locate(std::int64_t displayLine) const {
    bringUpToDate();
    // The clamp below needs an upper bound of at least 0, so a text without display lines leaves
    // here.
    if (pieceStarts_.back() == 0) return {};
    displayLine = std::clamp<std::int64_t>(displayLine, 0, pieceStarts_.back() - 1);
    const auto after = std::upper_bound(pieceStarts_.begin(), pieceStarts_.end() - 1, displayLine);
    const int pieceIndex = static_cast<int>(after - pieceStarts_.begin()) - 1;
    const LinePieces::Piece& piece = lines_.piece(pieceIndex);
    const Counted& counted = countedFor(pieceIndex);
    const std::int64_t local = displayLine - pieceStarts_[static_cast<std::size_t>(pieceIndex)];
    const std::int64_t firstLine = lines_.pieceStart(pieceIndex);
    if (counted.single) return {firstLine + local, 0, true};

    const auto mark = std::upper_bound(counted.marks.begin(), counted.marks.end(), local) - 1;
    std::int64_t offset = (mark - counted.marks.begin()) * kMarkEvery;
    std::int64_t before = *mark;
    // The walk ends inside the piece because local is below its total. With marks 0 and 300 and
    // local 310 it starts at offset 256; if that line has 4 rows and the next 8, the place is
    // offset 257, row 6.
    for (;; ++offset) {
        const int here = displayLinesOf(piece, offset);
        if (local < before + here) return {firstLine + offset, static_cast<int>(local - before), here == 1};
        before += here;
    }
}

}  // namespace pane
