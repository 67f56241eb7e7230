#include "pane/line_wrapper.h"

#include <QFontMetricsF>
#include <algorithm>

namespace pane {

namespace {

QTextOption wrapOption() {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

}  // namespace

void LineWrapper::setFont(const QFont& font) {
    font_ = font;
    forget();
}

void LineWrapper::setWidth(qreal width) {
    width_ = width;
    forget();
}

void LineWrapper::forget() {
    for (Kept& kept : kept_) kept = {};
    // A stretch of several rows: what the widest rows of the narrowest
    // characters hold, many times over.
    const qreal narrowest = std::max<qreal>(1, QFontMetricsF(font_).horizontalAdvance(QLatin1Char('i')));
    stretch_ = std::clamp(static_cast<int>(width_ / narrowest) * 6, 512, 1 << 16);
}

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

std::unique_ptr<QTextLayout> LineWrapper::layOutRow(const QString& text, Span row) const {
    auto layout = std::make_unique<QTextLayout>(text.mid(row.start, row.length), font_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(1e9);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

void LineWrapper::wrapStretch(const QString& text, int start, Spans& into) const {
    const int size = static_cast<int>(text.size());
    for (int length = stretch_;; length *= 2) {
        const int end = static_cast<int>(std::min<qint64>(size, qint64{start} + length));
        const std::unique_ptr<QTextLayout> layout = layOut(text.mid(start, end - start));
        const int rows = layout->lineCount();
        // The last two rows of a stretch may be cut short by its end (a word
        // cut in two fits where the whole one does not): they are wrapped
        // again with the next stretch.
        const int decided = end == size ? rows : rows - 2;
        if (decided <= 0) continue;
        for (int i = 0; i < decided; ++i) {
            const QTextLine row = layout->lineAt(i);
            into.push_back({start + row.textStart(), row.textLength()});
        }
        return;
    }
}

std::shared_ptr<const LineWrapper::Spans> LineWrapper::wrapLong(const QString& text) const {
    const int size = static_cast<int>(text.size());
    // The kept wrap of the same text, or of the text this one was edited from.
    Kept* nearest = nullptr;
    for (Kept& kept : kept_) {
        if (!kept.spans) continue;
        if (kept.text.constData() == text.constData() || kept.text == text) {
            kept.used = ++uses_;
            if (kept.text.constData() != text.constData()) kept.text = text;
            return kept.spans;
        }
        if (!nearest || kept.used > nearest->used) nearest = &kept;
    }

    auto spans = std::make_shared<Spans>();
    int from = 0;
    const Spans* old = nullptr;
    int delta = 0;
    int tailStart = size;  // in the old text: where the unchanged rest begins
    if (nearest) {
        const QString& before = nearest->text;
        const int oldSize = static_cast<int>(before.size());
        const int most = std::min(size, oldSize);
        const QChar* a = before.constData();
        const QChar* b = text.constData();
        const int prefix = static_cast<int>(std::mismatch(a, a + most, b).first - a);
        int suffix = 0;
        while (suffix < most - prefix && a[oldSize - 1 - suffix] == b[size - 1 - suffix]) ++suffix;
        old = nearest->spans.get();
        delta = size - oldSize;
        tailStart = oldSize - suffix;
        // From the row before the one the edit begins in: a shorter word
        // there may now fit on the row above.
        const auto holding =
            std::upper_bound(old->begin(), old->end(), prefix, [](int at, const Span& row) { return at < row.start; });
        const auto first = old->begin() + std::max<std::ptrdiff_t>(0, (holding - old->begin()) - 2);
        spans->assign(old->begin(), first);
        from = first->start;
    }
    while (from < size) {
        const std::size_t before = spans->size();
        wrapStretch(text, from, *spans);
        from = spans->back().start + spans->back().length;
        if (!old) continue;
        // Once a row starts where an old one did, in the unchanged rest, the
        // rows after it are the old ones, moved by the edit.
        for (std::size_t i = before; i < spans->size(); ++i) {
            const int next = (*spans)[i].start + (*spans)[i].length;
            const int oldNext = next - delta;
            if (next >= size || oldNext <= tailStart) continue;
            const auto same = std::lower_bound(old->begin(), old->end(), oldNext,
                                               [](const Span& row, int at) { return row.start < at; });
            if (same == old->end() || same->start != oldNext) continue;
            spans->resize(i + 1);
            for (auto row = same; row != old->end(); ++row) spans->push_back({row->start + delta, row->length});
            from = size;
            break;
        }
    }
    if (spans->empty()) spans->push_back({0, size});

    Kept* slot = &kept_[0];
    for (Kept& kept : kept_)
        if (kept.used < slot->used) slot = &kept;
    *slot = {text, spans, ++uses_};
    return spans;
}

std::shared_ptr<const LineWrapper::Spans> LineWrapper::spans(const QString& text) const {
    if (text.size() > kLongLine && width_ > 0) return wrapLong(text);
    if (fitsOnOneLine(text)) return std::make_shared<const Spans>(Spans{Span{0, static_cast<int>(text.size())}});
    const std::unique_ptr<QTextLayout> layout = layOut(text);
    auto spans = std::make_shared<Spans>();
    for (int i = 0; i < layout->lineCount(); ++i)
        spans->push_back({layout->lineAt(i).textStart(), layout->lineAt(i).textLength()});
    return spans;
}

int LineWrapper::count(const QString& text) const {
    if (text.size() > kLongLine && width_ > 0) return static_cast<int>(wrapLong(text)->size());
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
