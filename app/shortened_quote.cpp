/*
 * Cuts the middle out of an overlong quotation by index arithmetic on UTF-16 units.
 */
#include "app/shortened_quote.h"

namespace app {

QString withShortenedQuote(const QString& message) {
    const qsizetype open = message.indexOf(QChar(0x201C));
    const qsizetype close = message.lastIndexOf(QChar(0x201D));
    // A missing closing mark gives close = -1, so it returns here too.
    if (open < 0 || close <= open) return message;
    const qsizetype first = open + 1;
    if (close - first <= kLongestQuote) return message;
    qsizetype headEnd = first + kQuoteHead;
    if (message.at(headEnd - 1).isHighSurrogate()) --headEnd;
    qsizetype tailStart = close - kQuoteTail;
    if (message.at(tailStart).isLowSurrogate()) ++tailStart;
    // A 41-unit quote without surrogates at the cuts becomes 28 + 1 + 8 = 37.
    return message.left(headEnd) + QChar(0x2026) + message.mid(tailStart);
}

}  // namespace app
