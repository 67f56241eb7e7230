// Exporting a schedule as a CSV file, beside plain write() and fsync of as
// many bytes: MB/s and rows/s at 360 rows, 10 million and 100 million. At 10
// million the CPU column is the whole process's (every formatting thread). Two more measures say
// where the time goes: the whole export with the disk left out, and the
// rows' lines made from the checkpoints with no CSV at all.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QIODevice>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "calc/panels.h"
#include "export/csv_file.h"
#include "recording_fields.h"

namespace {

struct ScannedRun {
    std::vector<std::string> lines;
    std::shared_ptr<calc::ScheduleScan> rows;
};

// The left panel's run over `months` rows (a whole number of years), scanned
// once and kept for every benchmark of that length.
const ScannedRun& run(std::int64_t months) {
    static std::map<std::int64_t, ScannedRun> runs;
    auto [at, added] = runs.try_emplace(months);
    if (added) {
        testing_support::RecordingFields fields;
        fields.texts[calc::Field::Edit1] = "270000";
        fields.texts[calc::Field::Edit2] = std::to_string(months / 12);
        // The lowest rate the month's rate field keeps: a long term at a
        // usual rate overflows the annuity factor.
        fields.texts[calc::Field::Edit3] = months > 12'000 ? "0.0012" : "3.87";
        fields.texts[calc::Field::Edit7] = "30000";
        fields.texts[calc::Field::Edit8] = "600";
        at->second.rows = calc::beginEqualInstallment(fields, calc::NumberText());
        at->second.rows->scan();
        at->second.lines = fields.pane(calc::Pane::Memo1);
    }
    return at->second;
}

QString benchFile() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pelmora-export-bench-XXXXXX"));
    return dir.filePath(QStringLiteral("schedule.csv"));
}

void report(benchmark::State& state, std::int64_t bytes, std::int64_t rows) {
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void CsvExportToFile(benchmark::State& state) {
    const ScannedRun& shown = run(state.range(0));
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const auto result = exporting::writeCsvFile(benchFile(), shown.lines, shown.rows.get());
        if (result.outcome != exporting::CsvWriteResult::Outcome::Written) state.SkipWithError("write failed");
        bytes = result.bytes;
    }
    QFile::remove(benchFile());
    report(state, bytes, shown.rows->rowCount());
}

// The same export with every write dropped: the rows' lines and their records.
void CsvExportWithoutDisk(benchmark::State& state) {
    const ScannedRun& shown = run(state.range(0));
    std::int64_t bytes = 0;
    const exporting::CsvWrite drop = [](QIODevice&, const char*, qint64 size) { return size; };
    for (auto _ : state) bytes = exporting::writeCsvFile(benchFile(), shown.lines, shown.rows.get(), {}, drop).bytes;
    QFile::remove(benchFile());
    report(state, bytes, shown.rows->rowCount());
}

// The rows' lines alone, made from the checkpoints a chunk at a time.
void RowLinesOnly(benchmark::State& state) {
    const ScannedRun& shown = run(state.range(0));
    const std::int64_t count = shown.rows->rowCount();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (std::int64_t first = 0; first < count; first += exporting::kRowsPerChunk)
            shown.rows->readLines(first, std::min(count, first + exporting::kRowsPerChunk),
                                  [&](std::string_view line) { bytes += static_cast<std::int64_t>(line.size()); });
        benchmark::DoNotOptimize(bytes);
    }
    report(state, bytes, count);
}

// write() of as many bytes as the CSV file has, in chunks of its size,
// then fsync and close as the export's commit does.
void PlainWrite(benchmark::State& state) {
    const ScannedRun& shown = run(state.range(0));
    const std::int64_t total = exporting::estimateCsvBytes(shown.lines, shown.rows.get());
    const std::string chunk(static_cast<std::size_t>(std::min<std::int64_t>(total, 1 << 20)), 'x');
    const QByteArray path = benchFile().toLocal8Bit();
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (std::int64_t left = total; left > 0;) {
            const auto size = static_cast<std::size_t>(std::min<std::int64_t>(left, std::ssize(chunk)));
            if (::write(fd, chunk.data(), size) != static_cast<ssize_t>(size)) state.SkipWithError("write failed");
            left -= static_cast<std::int64_t>(size);
        }
        ::fsync(fd);
        ::close(fd);
    }
    QFile::remove(benchFile());
    report(state, total, shown.rows->rowCount());
}

constexpr std::int64_t kShort = 360;
constexpr std::int64_t kMedium = 10'000'008;  // 10 million rows (about 600 MB), whole years
constexpr std::int64_t kLong = 100'000'008;   // 100 million rows, rounded up to whole years

}  // namespace

BENCHMARK(PlainWrite)->Arg(kShort)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CsvExportToFile)->Arg(kShort)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(CsvExportWithoutDisk)->Arg(kShort)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RowLinesOnly)->Arg(kShort)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWrite)->Arg(kMedium)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(CsvExportToFile)
    ->Arg(kMedium)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(CsvExportWithoutDisk)
    ->Arg(kMedium)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(PlainWrite)->Arg(kLong)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(CsvExportToFile)->Arg(kLong)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(CsvExportWithoutDisk)->Arg(kLong)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(RowLinesOnly)->Arg(kLong)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
