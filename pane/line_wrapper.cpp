#include "pane/line_wrapper.h"

#include <QFontMetricsF>

namespace pane {

namespace {

QTextOption wrapOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

}  // namespace

void LineWrapper::setFont(const QFont& font) { font_ = font; }

bool LineWrapper::fitsOnOneLine(const QString& text) const {
    // A line no wider than the width, trailing blanks included, is never broken.
    return width_ <= 0 || text.isEmpty() || QFontMetricsF(font_).horizontalAdvance(text) <= width_;
}

std::unique_ptr<QTextLayout> LineWrapper::layOut(const QString& text) const {
    auto layout = std::make_unique<QTextLayout>(text, font_);
    layout->setTextOption(wrapOption());
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (int number = 0;; ++number) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width_ > 0 ? width_ : 1e9);
        line.setPosition(QPointF(0, number * lineHeight_));
    }
    layout->endLayout();
    return layout;
}

std::vector<LineWrapper::Span> LineWrapper::wrap(const QString& text) const {
    if (fitsOnOneLine(text)) return {Span{0, static_cast<int>(text.size())}};
    const std::unique_ptr<QTextLayout> layout = layOut(text);
    std::vector<Span> spans;
    for (int i = 0; i < layout->lineCount(); ++i)
        spans.push_back({layout->lineAt(i).textStart(), layout->lineAt(i).textLength()});
    return spans;
}

int LineWrapper::count(const QString& text) const {
    if (fitsOnOneLine(text)) return 1;
    return layOut(text)->lineCount();
}

bool LineWrapper::neverWraps(const calc::ScheduleRows& rows) const {
    if (width_ <= 0) return true;
    const QFontMetricsF metrics(font_);
    const double widest = rows.maxRowWidth([&](std::string_view character) {
        return metrics.horizontalAdvance(QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())));
    });
    return widest <= width_;
}

}  // namespace pane
