#pragma once
// Characters, words, sentences and lines of the exposed text, found the way
// a plain-text edit's accessible finds them, so that a screen reader moves
// through the pane as it moves through any plain-text edit.
#include <QAccessible>

#include "pane/exposed_text.h"

namespace pane {

struct TextRange {
    int start = 0;
    int end = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The range of the given kind around `offset` (within
// [0, text.characterCount()]). A line is a display line, as a plain-text
// edit's is: a row of the schedule wrapped on screen is read a piece at a
// time; a paragraph is the whole text line.
TextRange boundaryAround(const ExposedText& text, int offset, QAccessible::TextBoundaryType type);

// The characters that end a word besides white space and make words of
// their own, as the text layout counts them for word moves ("1,234.56" is
// five words): the one rule of the editor's and the reader's words.
bool isWordSeparator(QChar c);

// A word within one line, as a text cursor's start-of-word and end-of-word
// moves find it from `column`, and as a double-click selects it.
TextRange wordAround(const QString& line, int column);

}  // namespace pane
