#include "export/clipboard_cells.h"

#include <QMimeData>
#include <string>
#include <string_view>
#include <vector>

#include "calc/schedule_lines.h"
#include "export/schedule_cells.h"

namespace exporting {

namespace {

// The summary lines a run writes above its column header, by how they begin.
bool isSummaryLine(std::string_view line) {
    using namespace calc::lines;
    if (line == kEqualInstallmentTitle || line == kEqualPrincipalTitle || line == kSection) return true;
    for (std::string_view label : {"贷款总额：", "贷款利率：", "每月还款：", "首月还款：", "利息总额："})
        if (line.starts_with(label)) return true;
    return false;
}

// The cells of each line, or nothing when the text is not whole schedule
// lines: summary lines may only come before the header, the rows and a
// plan's event lines (a cell each), and a row or the header must be there.
std::vector<std::vector<std::string_view>> tableOf(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string_view>> table;
    bool tableStarted = false;
    bool hasRows = false;
    for (const std::string& line : lines) {
        if (isRowLine(line) || line == calc::lines::kColumnHeader) {
            std::string_view words[6];
            const std::size_t count = splitOnBlanks(line, words, 6);
            table.emplace_back(words, words + count);
            tableStarted = hasRows = true;
        } else if (isEventLine(line)) {
            table.push_back({line});
            tableStarted = true;
        } else if (!tableStarted && isSummaryLine(line)) {
            table.push_back(summaryCells(line));
        } else {
            return {};
        }
    }
    if (!hasRows) return {};
    return table;
}

void appendEscaped(QString& html, std::string_view text) {
    html += QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped();
}

}  // namespace

QMimeData* makeScheduleMimeData(const QString& plainText) {
    auto* data = new QMimeData;
    data->setText(plainText);
    if (plainText.isEmpty() || plainText.size() > kMostTableText) return data;

    QStringView text(plainText);
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);  // a selection to the start of the next line
    std::vector<std::string> lines;
    for (QStringView line : text.split(QLatin1Char('\n'))) lines.push_back(line.toUtf8().toStdString());
    const std::vector<std::vector<std::string_view>> table = tableOf(lines);
    if (table.empty()) return data;

    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table>");
    std::string tabbed;
    for (const std::vector<std::string_view>& cells : table) {
        html += QLatin1String("<tr>");
        for (std::size_t i = 0; i < cells.size(); ++i) {
            html += QLatin1String("<td>");
            appendEscaped(html, cells[i]);
            html += QLatin1String("</td>");
            if (i) tabbed += '\t';
            tabbed += cells[i];
        }
        html += QLatin1String("</tr>");
        tabbed += '\n';
    }
    html += QLatin1String("</table></body></html>");
    data->setHtml(html);
    data->setData(QString::fromLatin1(kTabSeparatedType), QByteArray(tabbed.data(), qsizetype(tabbed.size())));
    return data;
}

}  // namespace exporting
