#pragma once
// A stand-in for the schedule pane: a widget over a list of lines, or over
// any number of lines made up on demand, with the pane's text interface and
// its change signals, drawn on a fixed grid of 8 x 16 pixels per character.
#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "pane/pane_text.h"

class FakePane : public QWidget, public pane::PaneText {
    Q_OBJECT
public:
    explicit FakePane(const QString& text);
    // `lineCount` lines, each made when read; not editable.
    explicit FakePane(std::int64_t lineCount);

    static QString generatedLine(std::int64_t line);
    static constexpr int kCharacterWidth = 8;
    static constexpr int kLineHeight = 16;

    std::int64_t textLineCount() const override;
    QString textLine(std::int64_t line) const override;
    pane::Position caretPosition() const override { return caret_; }
    pane::Position anchorPosition() const override { return anchor_; }
    void select(pane::Position anchor, pane::Position caret) override;
    bool isEditable() const override { return editable_ && generatedLines_ == 0; }
    void replaceText(pane::Position from, pane::Position to, const QString& text) override;
    QRect characterRect(pane::Position at) const override;
    pane::Position positionAt(QPoint widgetPoint) const override;
    void scrollToPosition(pane::Position at) override;

    // What a calculation does: new text, the caret at its start.
    void refill(const QString& text);
    // What a scan does: more made-up lines, the caret where it is.
    void growTo(std::int64_t lineCount);
    void setEditable(bool editable) { editable_ = editable; }
    // Whether an edit leaves the caret after the text it inserts (as typing
    // does) or on the text it was on (as an edit elsewhere does).
    void setCaretFollowsEdits(bool follows) { caretFollowsEdits_ = follows; }
    QString wholeText() const { return lines_.join(u'\n'); }
    std::int64_t topLine() const { return top_; }
    // How many lines were read since the last reset.
    std::int64_t linesRead() const { return linesRead_; }
    void resetLinesRead() { linesRead_ = 0; }

signals:
    void caretMoved();
    void selectionChanged();
    void textEdited(pane::Position at, const QString& removed, const QString& inserted);
    void textRefilled();

private:
    QString textBetween(pane::Position from, pane::Position to) const;
    static pane::Position afterRemoval(pane::Position at, pane::Position from, pane::Position to);
    static pane::Position afterInsertion(pane::Position at, pane::Position from, const QString& text);
    int visibleLines() const { return height() / kLineHeight; }

    QStringList lines_;
    std::int64_t generatedLines_ = 0;
    pane::Position caret_;
    pane::Position anchor_;
    pane::Position kept_;  // the caret carried through an edit
    std::int64_t top_ = 0;
    bool editable_ = true;
    bool caretFollowsEdits_ = true;
    mutable std::int64_t linesRead_ = 0;
};
