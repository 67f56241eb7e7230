#include "export/csv_file.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

#include "export/csv_records.h"
#include "export/formatted_chunks.h"

namespace exporting {

namespace {

// Rows read for an estimate; a schedule of at most this many is measured whole.
constexpr std::int64_t kSampledRows = 64;
constexpr std::int64_t kMeasuredWhole = 4 * kRowsPerChunk;

QString shownPath(const QString& target) { return QDir::toNativeSeparators(target); }

}  // namespace

std::int64_t estimateCsvBytes(const std::vector<std::string>& lines, const calc::ScheduleRows* rows) {
    return estimateCsvBytes(lines, {}, rows);
}

std::int64_t estimateCsvBytes(const std::vector<std::string>& lines, const LeadingSummary& leading,
                              const calc::ScheduleRows* rows) {
    const auto head = static_cast<std::int64_t>(csvHead(lines, leading).size());
    const std::int64_t count = rows ? rows->rowCount() : 0;
    if (count == 0) return head;
    std::string record;
    if (count <= kMeasuredWhole) {
        std::int64_t bytes = 0;
        rows->readLines(0, count, [&](std::string_view line) {
            record.clear();
            appendLineRecord(record, line);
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
            appendLineRecord(record, line);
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

namespace {

// The system's text for an error number (thread-safe, unlike strerror).
QString systemText(int error) { return QString::fromLocal8Bit(std::generic_category().message(error)); }

QString keptNote() { return QStringLiteral("文件没有导出，原有的同名文件保持不变。"); }

QString diskFull(const QString& shown, const QString& reason, std::int64_t needed, std::int64_t written) {
    return QStringLiteral("写入文件“%1”时磁盘已满（%2）：导出的文件约需 %3，写下 %4 后再没有空间。")
               .arg(shown, reason, sizeText(needed), sizeText(written)) +
           keptNote() + QStringLiteral("请换一个位置或腾出空间后再导出。");
}

// Writes to the temporary file and says why a write fell short.
class CsvWriter {
public:
    CsvWriter(QSaveFile& file, const CsvWrite& write) : file_(file), write_(write) {}

    // Writes all of `bytes`; false when the device took less.
    bool put(std::string_view bytes) {
        const auto size = static_cast<qint64>(bytes.size());
        errno = 0;
        const qint64 written = write_ ? write_(file_, bytes.data(), size) : file_.write(bytes.data(), size);
        cause_ = errno;
        if (written > 0) bytes_ += std::min(written, size);
        if (written == size) return true;
        refused_ = written < 0;
        return false;
    }

    std::int64_t bytes() const { return bytes_; }

    // After put() returned false. A file stops short of its data when the
    // disk is full (a device gives no reason for a short write; the next
    // write would fail with ENOSPC), when the user's quota is used up, or at
    // the file system's largest file; a refused write has Qt's text.
    QString failure(const QString& shown, std::int64_t needed) const {
        bool full;
        QString reason;
        if (refused_) {
            full = file_.error() == QFileDevice::ResourceError;  // Qt's class for ENOSPC
            reason = file_.errorString();
        } else {
            const int cause = cause_ == EDQUOT || cause_ == EFBIG || cause_ == EIO ? cause_ : ENOSPC;
            full = cause == ENOSPC || cause == EDQUOT;
            reason = systemText(cause);
        }
        if (!full) return QStringLiteral("写入文件“%1”时出错：%2。").arg(shown, reason) + keptNote();
        return diskFull(shown, reason, needed, bytes_);
    }

private:
    QSaveFile& file_;
    const CsvWrite& write_;
    std::int64_t bytes_ = 0;
    bool refused_ = false;
    int cause_ = 0;
};

}  // namespace

QString threadRefusal(const QString& target, const ThreadNotStarted& error) {
    return QStringLiteral("无法为导出启动线程（%1），文件“%2”没有导出，原有的同名文件保持不变。")
        .arg(QString::fromLocal8Bit(error.what()), shownPath(target));
}

CsvWriteResult writeCsvFile(const QString& target, const std::vector<std::string>& lines,
                            const calc::ScheduleRows* rows, const CsvProgress& progress, const CsvWrite& write,
                            const StartThread& start) {
    return writeCsvFile(target, lines, {}, rows, progress, write, start);
}

CsvWriteResult writeCsvFile(const QString& target, const std::vector<std::string>& lines, const LeadingSummary& leading,
                            const calc::ScheduleRows* rows, const CsvProgress& progress, const CsvWrite& write,
                            const StartThread& start) {
    using Outcome = CsvWriteResult::Outcome;
    QString shown = target;
    CsvWriteResult result;
    try {
        shown = shownPath(target);
        QSaveFile file(target);
        // Whatever ends the write early, the temporary file goes with `file`
        // and the target is not touched.
        auto failed = [&](const QString& what) {
            file.cancelWriting();
            result.outcome = Outcome::Failed;
            result.message = what;
            return result;
        };
        if (!file.open(QIODevice::WriteOnly))
            return failed(QStringLiteral("无法创建文件“%1”：%2。").arg(shown, file.errorString()));
        CsvWriter out(file, write);
        auto writeFailure = [&] { return failed(out.failure(shown, estimateCsvBytes(lines, leading, rows))); };

        try {
            const std::int64_t total = rows ? rows->rowCount() : 0;
            if (!out.put(csvHead(lines, leading))) return writeFailure();
            if (total > 0) {
                // The rows are formatted on every core while this thread
                // writes them in order; the formatters stop when `chunks`
                // goes, whatever ends the write.
                FormattedChunks chunks(*rows, total, kRowsPerChunk, formattingThreads(), start);
                std::int64_t end = 0;
                for (std::string_view records; chunks.next(records);) {
                    if (!out.put(records)) return writeFailure();
                    end = std::min(total, end + kRowsPerChunk);
                    result.bytes = out.bytes();
                    if (progress && !progress(end, total)) {
                        file.cancelWriting();
                        result.outcome = Outcome::Cancelled;
                        return result;
                    }
                }
            }
        } catch (const std::bad_alloc&) {
            return failed(QStringLiteral("内存不足，文件“%1”没有导出。").arg(shown));
        } catch (const ThreadNotStarted& error) {
            return failed(threadRefusal(target, error));
        } catch (const std::exception& error) {
            return failed(QStringLiteral("导出文件“%1”时出错：%2。").arg(shown, QString::fromLocal8Bit(error.what())) +
                          keptNote());
        }
        result.bytes = out.bytes();
        if (!file.commit()) {
            // The last buffered bytes, or a file system that reserves space
            // late, can find the disk full only now.
            if (file.error() == QFileDevice::ResourceError)
                return failed(diskFull(shown, file.errorString(), estimateCsvBytes(lines, leading, rows), out.bytes()));
            return failed(QStringLiteral("无法保存文件“%1”：%2。").arg(shown, file.errorString()) + keptNote());
        }
        result.outcome = Outcome::Written;
        return result;
    } catch (...) {
        // Even the message could not be made (the memory is gone): the
        // export still ends, with the shortest text there is.
        result.outcome = Outcome::Failed;
        try {
            result.message = QStringLiteral("内存不足，文件“%1”没有导出。").arg(shown);
        } catch (...) {
        }
        return result;
    }
}

}  // namespace exporting
