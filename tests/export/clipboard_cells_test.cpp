// What a copy of the pane puts on the clipboard: the plain text always, and
// the figures one per cell (an HTML table, tab-separated text) when the copy
// is whole schedule lines, figures in exponent form included.
#include <gtest/gtest.h>

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <memory>
#include <span>

#include "calc/schedule_lines.h"
#include "export/clipboard_cells.h"
#include "export/schedule_cells.h"
#include "exported_runs.h"

namespace {

using export_testing::runOf;
using export_testing::words;
using Records = std::vector<std::vector<std::string>>;

// The cells of an HTML table as a rich-text reader sees them.
Records htmlCells(const QString& html) {
    // Lets Qt's own HTML import build the table, so the cells are what a program pasting rich text
    // would get. Empty cells are dropped below, so a line with fewer cells than the table has
    // columns still compares equal to its own cells.
    QTextDocument document;
    document.setHtml(html);
    Records records;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        for (int row = 0; row < table->rows(); ++row) {
            records.emplace_back();
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // The slice works because the document's plain text has one character for each
                // cursor position.
                const QString text = QTextCursor(cell.firstCursorPosition())
                                         .document()
                                         ->toPlainText()
                                         .mid(cell.firstPosition(), cell.lastPosition() - cell.firstPosition());
                if (!text.isEmpty()) records.back().push_back(text.toStdString());
            }
        }
    }
    return records;
}

// Unlike htmlCells, this keeps empty cells, so a doubled or trailing tab shows up as a difference.
// Blank lines, such as the one after a final newline, are skipped.
Records tabbedCells(const QByteArray& tabbed) {
    Records records;
    for (const QByteArray& line : tabbed.split('\n')) {
        if (line.isEmpty()) continue;
        records.emplace_back();
        for (const QByteArray& cell : line.split('\t')) records.back().push_back(cell.toStdString());
    }
    return records;
}

// What a copy is tested with: a run's lines as the pane shows them, its
// summary lines and header, and its first rows.
QStringList paneLinesOf(const export_testing::Run& run, std::int64_t rows) {
    QStringList lines;
    for (const std::string& line : run.lines) lines << QString::fromStdString(line);
    // A string_view need not end in a null character, so its length is passed along.
    run.rows->readLines(0, rows, [&](std::string_view line) { lines << QString::fromUtf8(line.data(), line.size()); });
    return lines;
}

// A copied text and the cells its tables must carry.
struct Copy {
    const char* name;
    QString text;
    Records cells;  // empty: plain text only
};

// Holds both table formats to the same cells, so they cannot drift apart. A copy without cells
// must offer plain text as its one format; an empty table beside it fails too.
void expectCopiesCarry(std::span<const Copy> copies) {
    for (const Copy& c : copies) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMimeData> data(exporting::makeScheduleMimeData(c.text));
        // The text comes back unchanged, with its final newline or the lack of one.
        EXPECT_EQ(data->text(), c.text);
        if (c.cells.empty()) {
            EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
            continue;
        }
        EXPECT_EQ(htmlCells(data->html()), c.cells);
        EXPECT_EQ(tabbedCells(data->data(QString::fromLatin1(exporting::kTabSeparatedType))), c.cells);
    }
}

TEST(ClipboardCells, ACopyOfWholeScheduleLinesCarriesTheFiguresOnePerCell) {
    // The run's lines are the title at 0, the summary at 1 to 4, the table's title at 5 and the
    // column header at 6, so the three rows read here start at 7.
    const QStringList lines = paneLinesOf(runOf(calc::Pane::Memo1, ".", "2700000", "10", "3.87"), 3);
    const QString header = lines[6];
    const QStringList rows = lines.mid(7, 3);

    Records expectedRows;
    for (const QString& row : rows) expectedRows.push_back(words(row.toStdString()));
    Records withHeader = expectedRows;
    withHeader.insert(withHeader.begin(), words(header.toStdString()));
    Records all;  // the summary as the CSV file has it
    // The cells are views into `line`, so they are copied into strings before the next pass
    // replaces it.
    for (int i = 0; i < 6; ++i) {
        const std::string line = lines[i].toStdString();
        const std::vector<std::string_view> cells = exporting::summaryCells(line);
        all.emplace_back(cells.begin(), cells.end());
    }
    all.insert(all.end(), withHeader.begin(), withHeader.end());

    // One character missing at either end of the rows leaves plain text only, while a missing
    // newline after the last row does not matter. Summary lines become cells when the header and
    // rows follow them, but not alone or below the rows.
    const Copy copies[] = {
        {"whole rows to the next line's start", rows.join(QLatin1Char('\n')) + QLatin1Char('\n'), expectedRows},
        {"whole rows to the last one's end", rows.join(QLatin1Char('\n')), expectedRows},
        {"the header and rows", (QStringList{header} + rows).join(QLatin1Char('\n')), withHeader},
        {"the header alone", header, {words(header.toStdString())}},
        {"all of it", (lines.mid(0, 7) + rows).join(QLatin1Char('\n')) + QLatin1Char('\n'), all},
        {"a row cut at its start", rows.join(QLatin1Char('\n')).mid(1), {}},
        {"a row cut at its end", rows.join(QLatin1Char('\n')).chopped(1), {}},
        {"summary lines alone", lines.mid(1, 3).join(QLatin1Char('\n')), {}},
        {"a summary line below the rows", (rows + lines.mid(1, 1)).join(QLatin1Char('\n')), {}},
        {"the user's own text", QStringLiteral("edited\n"), {}},
    };
    expectCopiesCarry(copies);
}

TEST(ClipboardCells, APlansEventLinesAreOneCellAmongItsRows) {
    const auto plan = export_testing::planOf(calc::Pane::Memo1, ",", "270000", "10", "3.87",
                                             {{"2", "提前还款", "50000", "减少月供"}, {"3", "利率调整", "4.5", ""}});
    QStringList lines;
    Records cells;
    // Six lines reach month 4: row 1, an event, row 2, an event, then rows 3 and 4.
    plan->readLines(0, 6, [&](std::string_view line) {
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        cells.push_back(words(std::string(line)));
    });
    ASSERT_TRUE(plan->lineAt(1).event && plan->lineAt(3).event);  // before months 2 and 3
    // words() has split the two sentences at their blanks, so each gets its whole text back as a
    // single cell.
    cells[1] = {lines[1].toStdString()};
    cells[3] = {lines[3].toStdString()};
    const QString header = QString::fromUtf8(calc::lines::kColumnHeader);
    Records withHeader = cells;
    withHeader.insert(withHeader.begin(), words(calc::lines::kColumnHeader));

    const Copy copies[] = {
        {"rows and the event lines among them", lines.join(QLatin1Char('\n')) + QLatin1Char('\n'), cells},
        {"the header above them", (QStringList{header} + lines).join(QLatin1Char('\n')), withHeader},
        {"from an event line to its month's row", lines.mid(1, 2).join(QLatin1Char('\n')),
         Records(cells.begin() + 1, cells.begin() + 3)},
        {"an event line alone", lines[1], {}},
        {"an event line cut at its start", lines.mid(1, 2).join(QLatin1Char('\n')).mid(1), {}},
    };
    expectCopiesCarry(copies);
}

TEST(ClipboardCells, FiguresInExponentFormAreWholeCellsInEveryColumn) {
    for (const export_testing::ExponentRun& c : export_testing::exponentRuns()) {
        SCOPED_TRACE(c.name);
        const QStringList lines = paneLinesOf(c.run, 3);
        const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
        Records expected;
        for (const QString& line : lines.mid(7)) expected.push_back(words(line.toStdString()));
        // Column 0 is the month's number, which stays plain, so the check starts at 1. It keeps
        // the test from passing on figures too small to show an exponent.
        for (const std::vector<std::string>& row : expected)
            for (std::size_t column = 1; column < row.size(); ++column)
                ASSERT_NE(row[column].find('E'), std::string::npos) << "every figure in exponent form";

        const std::unique_ptr<QMimeData> data(exporting::makeScheduleMimeData(text));
        ASSERT_TRUE(data->hasHtml()) << "a copy of whole lines carries a table";
        for (const Records& table :
             {htmlCells(data->html()), tabbedCells(data->data(QString::fromLatin1(exporting::kTabSeparatedType)))}) {
            // Seven lines above the rows and three rows make ten records. The exact count also
            // guards the step back from the end and the indexes 1 to 4 below.
            ASSERT_EQ(table.size(), lines.size());
            EXPECT_EQ(Records(table.end() - 3, table.end()), expected);
            // The summary's figures: whole, so its lines keep their
            // shape (a figure cut at its E would add cells).
            const std::vector<std::size_t> shape = export_testing::summaryShape(c.pane);
            for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(table[i].size(), shape[i - 1]) << lines[i].toStdString();
        }
    }
}

}  // namespace
