/*
 * Puts extra lines ahead of a pane's own by shifting positions, so writePaneText pages both as
 * one.
 */
#include "print/lines_above_pane.h"

namespace print {

QString LinesAbovePane::lineAt(std::int64_t position) const {
    if (position < 0) return {};
    // With 3 lines above, position 2 is the last of them and position 3 asks the pane for 0.
    if (position < above_.size()) return above_[static_cast<qsizetype>(position)];
    return pane_.lineAt(position - above_.size());
}

QStringList summaryLines(const QString& caption, const std::vector<std::pair<std::string, std::string>>& entries) {
    // Returning here keeps a caption from printing with nothing under it.
    if (entries.empty()) return {};
    QStringList lines;
    if (!caption.isEmpty()) lines << caption;
    for (const auto& [label, value] : entries)
        lines << QString::fromStdString(label) + QStringLiteral("：") + QString::fromStdString(value);
    lines << QString();
    return lines;
}

}  // namespace print
