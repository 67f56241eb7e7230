/*
 * Finds the character, word, sentence or line around a place in the exposed text. boundaryAround()
 * turns a whole-text offset into a line and a column, lets a helper search that one line, and adds
 * the line's start back to the result. Words come from wordAround(), which steps back to a word's
 * start and then runs forward to its end; the editor's wordAt() uses it too. Nothing here keeps
 * state between calls.
 */
#include "pane/text_boundaries.h"

#include <QTextBoundaryFinder>
#include <string_view>

namespace pane {

namespace {

bool isWhite(const QString& line, int i) { return line[i].isSpace(); }
bool isSeparator(const QString& line, int i) { return isWordSeparator(line[i]); }

// Where a move one word to the left from `column` lands.
int previousWordStart(const QString& line, int column) {
    const int length = static_cast<int>(line.size());
    if (column <= 0 || column > length) return column;
    while (column > 0 && isWhite(line, column - 1)) --column;
    // The character left of the skipped white space picks the run to pass: from the end of "ab), "
    // the move crosses both separators and lands at column 2.
    if (column > 0 && isSeparator(line, column - 1)) {
        --column;
        while (column > 0 && isSeparator(line, column - 1)) --column;
    } else {
        while (column > 0 && !isWhite(line, column - 1) && !isSeparator(line, column - 1)) --column;
    }
    while (column > 0 && line[column].isLowSurrogate()) --column;
    return column;
}

int wordEnd(const QString& line, int column) {
    const int length = static_cast<int>(line.size());
    if (column >= length) return column;
    if (isSeparator(line, column)) {
        ++column;
        while (column < length && isSeparator(line, column)) ++column;
    } else {
        while (column < length && !isWhite(line, column) && !isSeparator(line, column)) ++column;
    }
    return column;
}

TextRange sentenceAround(const QString& line, int column) {
    TextRange range{0, static_cast<int>(line.size())};
    QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, line);
    sentences.setPosition(column);
    qsizetype previous = column;
    // The next boundary is sought from where this leaves the finder, so the order of the two
    // searches matters. A result of -1 leaves that side at the line's edge.
    if (!(sentences.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) previous = sentences.toPreviousBoundary();
    const qsizetype next = sentences.toNextBoundary();
    if (next != -1) range.end = static_cast<int>(next);
    if (previous != -1) range.start = static_cast<int>(previous);
    return range;
}

// The end of the user-perceived character that starts at `column`.
int characterEnd(const QString& line, int column) {
    // Clusters are short; looking at a few code units keeps a long line cheap.
    const QString near = line.mid(column, 32);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, near);
    const qsizetype next = graphemes.toNextBoundary();
    return column + static_cast<int>(next > 0 ? next : 1);
}

}  // namespace

bool isWordSeparator(QChar c) {
    // The underscore is not listed, so "a_b" is one word.
    static constexpr std::u16string_view separators = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
    return separators.find(c.unicode()) != std::u16string_view::npos;
}

TextRange wordAround(const QString& line, int column) {
    const int length = static_cast<int>(line.size());
    int start = column;
    if (column > 0) {
        const bool atEndAfterGap = column == length && (isWhite(line, column - 1) || isSeparator(line, column - 1));
        // Starting one past `column` counts the character at `column` itself: in "ab cd", column 3
        // gives {3, 5}, where a search from 3 would fall back to "ab". A column in the gap, 2,
        // gives the word before it, {0, 2}; in leading white space the range is empty.
        if (!atEndAfterGap) start = previousWordStart(line, column < length ? column + 1 : column);
    }
    return {start, wordEnd(line, start)};
}

TextRange boundaryAround(const ExposedText& text, int offset, QAccessible::TextBoundaryType type) {
    const int count = text.characterCount();
    if (type == QAccessible::NoBoundary) return {0, count};
    if (text.lineCount() == 0) return {0, 0};
    const std::int64_t index = text.lineIndexAt(offset);
    const int start = text.lineStart(index);
    const int length = text.lineLength(index);
    const int column = offset - start;
    switch (type) {
        case QAccessible::CharBoundary:
            if (offset >= count) return {offset, offset};
            // Line texts hold no break, so the column just past the text stands for it.
            if (column >= length) return {offset, offset + 1};  // the line break
            return {offset, start + characterEnd(text.lineText(index), column)};
        case QAccessible::WordBoundary: {
            const TextRange word = wordAround(text.lineText(index), column);
            return {start + word.start, start + word.end};
        }
        case QAccessible::SentenceBoundary: {
            const TextRange sentence = sentenceAround(text.lineText(index), column);
            return {start + sentence.start, start + sentence.end};
        }
        case QAccessible::LineBoundary: {
            const std::pair<int, int> shown = text.displayLineAround(index, column);
            return {start + shown.first, start + std::min(shown.second, length)};
        }
        case QAccessible::ParagraphBoundary:
        case QAccessible::NoBoundary:
            break;
    }
    // A paragraph ends before its line break; NoBoundary has returned further up.
    return {start, start + length};
}

}  // namespace pane
