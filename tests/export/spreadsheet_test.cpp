// Exported files opened in a real spreadsheet engine (LibreOffice Calc,
// headless): every figure lands in a cell of its own, as a number equal to
// the pane's text, and every label in its own cell. Skipped where LibreOffice
// is not installed; run on demand with `ctest -L spreadsheet`.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "export/csv_file.h"
#include "exported_runs.h"

namespace {

using export_testing::runOf;
using export_testing::words;

struct Cell {
    std::string type, value, text;
};
using Sheet = std::vector<std::vector<Cell>>;

// Opens `csv` with the given language's number rules; nullopt when no
// spreadsheet engine is installed.
std::optional<Sheet> openInSpreadsheet(const std::string& csv, const char* language, const std::string& work) {
    const std::string command =
        "'" PELMORA_PYTHON "' '" PELMORA_OPEN_IN_SPREADSHEET_SCRIPT "' '" + csv + "' " + language + " '" + work + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    QByteArray json;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        json.append(buffer, static_cast<qsizetype>(got));
    const int status = pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return std::nullopt;
    EXPECT_EQ(status, 0) << command;
    Sheet sheet;
    for (const QJsonValue row : QJsonDocument::fromJson(json).array()) {
        sheet.emplace_back();
        for (const QJsonValue cell : row.toArray()) {
            const QJsonArray parts = cell.toArray();
            sheet.back().push_back({parts[0].toString().toStdString(), parts[1].toString().toStdString(),
                                    parts[2].toString().toStdString()});
        }
    }
    return sheet;
}

// A figure cell holds the figure's number: the text with its separator read
// as a point, to the cent.
void expectFigure(const Cell& cell, std::string figure, const std::string& separator) {
    // Built by appending: GCC 12 misreads replace() here as an overlapping copy at -O3.
    if (const auto at = figure.find(separator); at != std::string::npos)
        figure = figure.substr(0, at) + "." + figure.substr(at + separator.size());
    EXPECT_EQ(cell.type, "float") << figure << " is not a number in the sheet but " << cell.text;
    EXPECT_NEAR(std::strtod(cell.value.c_str(), nullptr), std::strtod(figure.c_str(), nullptr), 0.001) << figure;
}

TEST(Spreadsheet, EveryFigureOfBothPanelsLandsInACellOfItsOwn) {
    QTemporaryDir work;
    struct Case {
        calc::Pane pane;
        std::string separator;
        const char* language;  // whose number rules read the figures
    };
    const Case cases[] = {{calc::Pane::Memo1, ".", "1033"},
                          {calc::Pane::Memo2, ".", "1033"},
                          {calc::Pane::Memo1, ",", "1031"},
                          {calc::Pane::Memo2, ",", "1031"}};
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator + " pane " + std::to_string(static_cast<int>(c.pane)));
        const auto run = runOf(c.pane, c.separator, "270000", "30", "3.87", "30000", "600");
        const std::string csv = work.filePath(QStringLiteral("schedule%1.csv").arg(index++)).toStdString();
        ASSERT_EQ(exporting::writeCsvFile(QString::fromStdString(csv), run.lines, run.rows.get()).outcome,
                  exporting::CsvWriteResult::Outcome::Written);
        const std::optional<Sheet> sheet = openInSpreadsheet(csv, c.language, work.path().toStdString());
        if (!sheet) GTEST_SKIP() << "LibreOffice (soffice) is not installed";

        ASSERT_EQ(sheet->size(), 6 + 1 + 1 + 360u);
        // The summary: a label, its figure and its unit side by side.
        const std::vector<Cell>& loan = (*sheet)[1];
        ASSERT_EQ(loan.size(), 6u);
        EXPECT_EQ(loan[0].text, "贷款总额：");
        expectFigure(loan[1], "270000" + c.separator + "00", c.separator);
        EXPECT_EQ(loan[2].text, "元");
        EXPECT_TRUE((*sheet)[6].empty());
        // The column header's names, then every row's six figures.
        std::vector<std::string> names;
        for (const Cell& cell : (*sheet)[7]) names.push_back(cell.text);
        EXPECT_EQ(names, (std::vector<std::string>{"期数", "还款额", "利息", "累计利息", "剩余本金", "累积公积金"}));
        for (std::int64_t i = 0; i < run.rows->rowCount(); ++i) {
            const std::vector<std::string> figures = words(run.rows->rowLine(i));
            const std::vector<Cell>& cells = (*sheet)[8 + static_cast<std::size_t>(i)];
            ASSERT_EQ(cells.size(), 6u) << "row " << i + 1;
            for (std::size_t column = 0; column < 6; ++column)
                expectFigure(cells[column], figures[column], c.separator);
        }
    }
}

}  // namespace
