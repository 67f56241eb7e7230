#include "export/csv_file.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <future>
#include <new>

#include "export/csv_records.h"

namespace exporting {

namespace {

// Rows read for an estimate; a schedule of at most this many is measured whole.
constexpr std::int64_t kSampledRows = 64;
constexpr std::int64_t kMeasuredWhole = 4 * kRowsPerChunk;

QString shownPath(const QString& target) { return QDir::toNativeSeparators(target); }

}  // namespace

std::int64_t estimateCsvBytes(const std::vector<std::string>& lines, const calc::ScheduleRows* rows) {
    const auto head = static_cast<std::int64_t>(csvHead(lines).size());
    const std::int64_t count = rows ? rows->rowCount() : 0;
    if (count == 0) return head;
    std::string record;
    if (count <= kMeasuredWhole) {
        std::int64_t bytes = 0;
        rows->readLines(0, count, [&](std::string_view line) {
            record.clear();
            appendRowRecord(record, line);
            bytes += static_cast<std::int64_t>(record.size());
        });
        return head + bytes;
    }
    // Row lengths change slowly along a schedule (the figures grow or shrink
    // by a digit now and then), so rows spread evenly give their mean.
    std::int64_t sampled = 0;
    for (std::int64_t i = 0; i < kSampledRows; ++i) {
        const std::int64_t index = (count - 1) * i / (kSampledRows - 1);
        rows->readLines(index, index + 1, [&](std::string_view line) {
            record.clear();
            appendRowRecord(record, line);
            sampled += static_cast<std::int64_t>(record.size());
        });
    }
    const long double mean = static_cast<long double>(sampled) / kSampledRows;
    return head + static_cast<std::int64_t>(mean * static_cast<long double>(count) + 0.5L);
}

QString sizeText(std::int64_t bytes) {
    if (bytes < 1000) return QStringLiteral("%1 字节").arg(bytes);
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB", "PB"};
    double value = static_cast<double>(bytes) / 1000;
    int unit = 0;
    while (value >= 999.95 && unit < 4) {
        value /= 1000;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QLatin1String(kUnits[unit]));
}

QString spaceRefusal(std::int64_t estimate, std::int64_t available) {
    if (available < 0 || available >= estimate) return {};
    return QStringLiteral(
               "目标位置的可用空间不足：导出的文件约需 %1，而那里只有 %2 可用。请换一个位置或腾出空间后再导出。")
        .arg(sizeText(estimate), sizeText(available));
}

QString largeFileQuestion(std::int64_t estimate) {
    return QStringLiteral("导出的文件约有 %1，写入需要一些时间。是否继续导出？").arg(sizeText(estimate));
}

CsvWriteResult writeCsvFile(const QString& target, const std::vector<std::string>& lines,
                            const calc::ScheduleRows* rows, const CsvProgress& progress, const CsvWrite& write) {
    using Outcome = CsvWriteResult::Outcome;
    CsvWriteResult result;
    QSaveFile file(target);
    // Whatever ends the write early, the temporary file goes with `file`
    // and the target is not touched.
    auto failed = [&](const QString& what) {
        file.cancelWriting();
        result.outcome = Outcome::Failed;
        result.message = what;
        return result;
    };
    auto writeError = [&] {
        return failed(QStringLiteral("写入文件“%1”时出错：%2。文件没有导出，原有的同名文件保持不变。")
                          .arg(shownPath(target), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) {
        return failed(QStringLiteral("无法创建文件“%1”：%2。").arg(shownPath(target), file.errorString()));
    }
    auto put = [&](std::string_view bytes) {
        const auto size = static_cast<qint64>(bytes.size());
        const qint64 written = write ? write(file, bytes.data(), size) : file.write(bytes.data(), size);
        if (written != size) return false;
        result.bytes += size;
        return true;
    };

    try {
        const std::int64_t total = rows ? rows->rowCount() : 0;
        if (!put(csvHead(lines))) return writeError();
        // Two buffers: while one chunk is written, the next is formatted into
        // the other, so the disk and the formatting overlap. A buffer keeps its
        // size; `used` says how much of it holds records, so a row costs no
        // resize. The write of one chunk is always waited for before the next
        // starts, before a cancel and before the commit.
        std::string buffers[2];
        std::future<bool> writing;
        auto lastWriteFine = [&writing] { return !writing.valid() || writing.get(); };
        int current = 0;
        for (std::int64_t first = 0; first < total; first += kRowsPerChunk) {
            const std::int64_t end = std::min(total, first + kRowsPerChunk);
            std::string& chunk = buffers[current];
            std::size_t used = 0;
            rows->readLines(first, end, [&](std::string_view line) {
                if (chunk.size() - used < rowRecordRoom(line)) chunk.resize(2 * chunk.size() + rowRecordRoom(line));
                used = static_cast<std::size_t>(putRowRecord(chunk.data() + used, line) - chunk.data());
            });
            if (!lastWriteFine()) return writeError();
            writing = std::async(std::launch::async,
                                 [&put, bytes = std::string_view(chunk).substr(0, used)] { return put(bytes); });
            current ^= 1;
            if (progress && !progress(end, total)) {
                lastWriteFine();
                file.cancelWriting();
                result.outcome = Outcome::Cancelled;
                return result;
            }
        }
        if (!lastWriteFine()) return writeError();
    } catch (const std::bad_alloc&) {
        return failed(QStringLiteral("内存不足，文件“%1”没有导出。").arg(shownPath(target)));
    }
    if (!file.commit()) {
        return failed(QStringLiteral("无法保存文件“%1”：%2。文件没有导出，原有的同名文件保持不变。")
                          .arg(shownPath(target), file.errorString()));
    }
    result.outcome = Outcome::Written;
    return result;
}

}  // namespace exporting
