#pragma once
// A message that quotes what the user typed (期数“…”不是有效的整数) is shown
// in a line of the window; a quote of a pasted page of text would widen the
// window without bound. Such a quote is shown by its beginning and end.
#include <QString>

namespace app {

// The quote between the message's first “ and its last ”, when longer than
// kLongestQuote characters, becomes its first kQuoteHead and last kQuoteTail
// characters around "…" (a character made of two UTF-16 units is never cut in
// two). Everything else, a NUL included, stays as it is.
inline constexpr qsizetype kLongestQuote = 40;
inline constexpr qsizetype kQuoteHead = 28;
inline constexpr qsizetype kQuoteTail = 8;
QString withShortenedQuote(const QString& message);

}  // namespace app
