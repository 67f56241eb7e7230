/*
 * Presents held lines and schedule rows as one numbered list, through an ordered list of pieces
 * that point into either. An edit splits pieces at its borders, swaps those between them and then
 * rebuilds the starts, which the lookups by line number search. Pieces carry plain pointers to
 * rows, and sources_ keeps those rows alive until the next assign, so a slice is good only until
 * then.
 */
#include "pane/line_pieces.h"

#include <algorithm>

namespace pane {

void LinePieces::assign(const QStringList& lines) {
    held_ = lines;
    pieces_.assign(1, Piece{nullptr, 0, held_.size()});
    sources_.clear();
    growing_ = nullptr;
    // The cache is keyed by the rows' address, which a later object may reuse once sources_ has
    // let go; a stale entry could then pass for its row.
    for (CachedRow& cached : recentRows_) cached = {};
    ++generation_;
    rebuildStarts();
}

// Counts 3, 0, 4 give starts 0, 3, 3, 7. Must run after each change to pieces_, before the next
// lookup.
void LinePieces::rebuildStarts() {
    starts_.resize(pieces_.size() + 1);
    std::int64_t start = 0;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        starts_[i] = start;
        start += pieces_[i].count;
    }
    starts_.back() = start;
    ++version_;
}

int LinePieces::pieceAt(std::int64_t line) const {
    // The last piece starting at or before the line: pieces without lines
    // share their start with the next one and are passed over.
    const auto after = std::upper_bound(starts_.begin(), starts_.end() - 1, line);
    return static_cast<int>(after - starts_.begin()) - 1;
}

// Splitting a piece with first 10 and count 8 three lines in leaves 10 with 3 and adds 13 with 5.
// At or past the end it returns pieceCount(), the place to append.
int LinePieces::splitAt(std::int64_t line) {
    if (line >= lineCount()) return pieceCount();
    const int index = pieceAt(line);
    const std::int64_t offset = line - pieceStart(index);
    if (offset == 0) return index;
    Piece& left = pieces_[static_cast<std::size_t>(index)];
    const Piece right{left.rows, left.first + offset, left.count - offset};
    left.count = offset;
    // The insertion may move the pieces, so `left` must not be used after it.
    pieces_.insert(pieces_.begin() + index + 1, right);
    rebuildStarts();
    return index + 1;
}

// The start is split first: the second split lies at or after it, so `from` stays valid.
void LinePieces::replace(std::int64_t first, std::int64_t count, const QStringList& lines) {
    const int from = splitAt(first);
    const int to = splitAt(first + count);
    pieces_.erase(pieces_.begin() + from, pieces_.begin() + to);
    if (!lines.isEmpty()) {
        // The piece is made before the lines are appended, while held_.size() is still the index
        // of the first new one.
        pieces_.insert(pieces_.begin() + from, Piece{nullptr, held_.size(), lines.size()});
        held_ += lines;
    }
    rebuildStarts();
}

std::vector<LinePieces::Piece> LinePieces::slice(std::int64_t first, std::int64_t count) const {
    std::vector<Piece> taken;
    std::int64_t line = first;
    // A range past the end is cut short, and pieceAt skips empty pieces, so each turn of the loop
    // takes at least one line.
    const std::int64_t end = std::min(first + count, lineCount());
    while (line < end) {
        const int index = pieceAt(line);
        const Piece& piece = pieces_[static_cast<std::size_t>(index)];
        const std::int64_t offset = line - pieceStart(index);
        const std::int64_t length = std::min(piece.count - offset, end - line);
        taken.push_back({piece.rows, piece.first + offset, length});
        line += length;
    }
    return taken;
}

void LinePieces::replacePieces(std::int64_t first, std::int64_t count, const std::vector<Piece>& pieces) {
    const int from = splitAt(first);
    const int to = splitAt(first + count);
    pieces_.erase(pieces_.begin() + from, pieces_.begin() + to);
    pieces_.insert(pieces_.begin() + from, pieces.begin(), pieces.end());
    rebuildStarts();
}

// An earlier growing piece stays in the text with the count it had, as only the latest rows are
// followed.
void LinePieces::insertRows(std::int64_t at, std::shared_ptr<const calc::ScheduleRows> rows) {
    if (!rows) return;
    const int index = splitAt(at);
    growing_ = rows.get();
    // The count is read once, so the piece and growingSeen_ agree even if more rows arrive
    // meanwhile; refreshRows finds the piece by that match.
    growingSeen_ = rows->rowCount();
    pieces_.insert(pieces_.begin() + index, Piece{growing_, 0, growingSeen_});
    sources_.push_back(std::move(rows));
    ++generation_;
    rebuildStarts();
}

bool LinePieces::refreshRows() {
    if (!growing_) return false;
    const std::int64_t now = growing_->rowCount();
    if (now <= growingSeen_) return false;
    // The rows grow at the piece that ends with the last row seen; when an
    // edit has taken that piece away, the new rows have no place in the text.
    for (Piece& piece : pieces_) {
        if (piece.rows == growing_ && piece.first + piece.count == growingSeen_) {
            // Counts from the piece's own first row, which an edit may have moved: first 40 with
            // 130 rows now gives 90.
            piece.count = now - piece.first;
            growingSeen_ = now;
            rebuildStarts();
            return true;
        }
    }
    growingSeen_ = now;
    return false;
}

QString LinePieces::line(std::int64_t index) const {
    if (index < 0 || index >= lineCount()) return {};
    const int found = pieceAt(index);
    return lineOf(pieces_[static_cast<std::size_t>(found)], index - pieceStart(found));
}

// Fills the cache although const, so calls must not run at the same time on several threads.
QString LinePieces::lineOf(const Piece& piece, std::int64_t offset) const {
    const std::int64_t at = piece.first + offset;
    if (!piece.rows) return held_[static_cast<qsizetype>(at)];
    // Up to 256 neighbouring rows have slots of their own; row 300 shares slot 44 with row 44,
    // hence the check of both rows and index.
    CachedRow& cached = recentRows_[static_cast<std::size_t>(at) % recentRows_.size()];
    if (cached.rows != piece.rows || cached.index != at) {
        const std::string text = piece.rows->rowLine(at);
        cached = {piece.rows, at, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))};
    }
    return cached.text;
}

}  // namespace pane
