/*
 * Stands in for a printer by noting fonts, text pieces, page changes and the job's end in a
 * Recording shared with the test. Widths are added up character by character from the given
 * metrics, which makes every position predictable. Both measuring and drawing first check that the
 * text does not split a character.
 */
#include "recording_surface.h"

// gtest finds this by name and uses it to show pieces in failure messages.
void PrintTo(const DrawnPiece& piece, std::ostream* out) {
    *out << "{page " << piece.page << ", (" << piece.x << ", " << piece.y << "), \"" << piece.text.toStdString()
         << "\"}";
}

std::vector<DrawnPiece> Recording::onPage(int page) const {
    std::vector<DrawnPiece> result;
    for (const DrawnPiece& piece : pieces)
        if (piece.page == page) result.push_back(piece);
    return result;
}

namespace {

qint32 defaultWidth(char32_t c) {
    // Marks get a width of their own, so that a cut between a mark and its
    // base character would change what fits.
    if (QChar::isMark(c)) return 2;
    return c >= 0x2E80 ? 12 : 6;
}

}  // namespace

RecordingSurface::RecordingSurface(SurfaceMetrics metrics, std::shared_ptr<Recording> recording)
    : metrics_(std::move(metrics)), recording_(std::move(recording)) {
    if (!metrics_.characterWidth) metrics_.characterWidth = defaultWidth;
}

void RecordingSurface::setFont(const QFont& font, const QColor& colour) {
    recording_->fonts.push_back(font);
    recording_->colours.push_back(colour);
}

void RecordingSurface::checkWhole(const QString& text) const {
    // Empty text counts as broken too, and it must be ruled out before front() and back() are
    // called.
    bool broken = text.isEmpty();
    if (!broken) {
        // Only the ends can reveal a bad cut: half a surrogate pair, or a mark parted from its
        // base.
        broken = text.front().isLowSurrogate() || text.back().isHighSurrogate() || QChar::isMark(text.toUcs4().front());
    }
    if (broken) recording_->brokenPieces.push_back(text);
}

print::TextExtent RecordingSurface::measure(const QString& text) const {
    checkWhole(text);
    qint32 width = 0;
    // Goes by code points, so a surrogate pair is given one width, not two.
    for (char32_t c : text.toUcs4()) width += metrics_.characterWidth(c);
    return {width, metrics_.characterHeight};
}

void RecordingSurface::drawText(qint32 x, qint32 y, const QString& text) {
    checkWhole(text);
    recording_->pieces.push_back({recording_->pages, x, y, text});
}

void RecordingSurface::newPage() { ++recording_->pages; }

void RecordingSurface::endJob() { recording_->ended = true; }

void RecordingSurface::abortJob() { recording_->aborted = true; }
