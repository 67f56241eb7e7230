/*
 * Reads a plan file into memory under a size limit and writes one through a temporary file.
 * Failures come back as text, and an empty text means success.
 */
#include "app/plan_file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "calc/plan_file.h"

namespace app {

namespace {

// The shift turns bytes into megabytes: 1048576 >> 20 is 1.
QString tooLarge() { return QStringLiteral("文件太大：还款计划文件不超过 %1 MB").arg(calc::kMaxPlanFileBytes >> 20); }

}  // namespace

PlanFileBytes readPlanFileBytes(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {{}, QStringLiteral("找不到这个文件")};
    if (info.isDir()) return {{}, QStringLiteral("这是一个文件夹，不是文件")};
    // A pipe or a device could keep the window waiting for ever.
    if (!info.isFile()) return {{}, QStringLiteral("这不是普通文件")};
    // Refuses a file known to be too large before any of it is read.
    if (info.size() > static_cast<qint64>(calc::kMaxPlanFileBytes)) return {{}, tooLarge()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {{}, QStringLiteral("无法读取：") + file.errorString()};
    // One byte more than the largest file shows a file that grew meanwhile.
    const qint64 most = static_cast<qint64>(calc::kMaxPlanFileBytes) + 1;
    QByteArray bytes;
    char chunk[1 << 16];
    // Reads pieces of up to 65536 bytes, the last one cut so that the total stops at the limit
    // plus one.
    while (bytes.size() < most) {
        const qint64 got = file.read(chunk, std::min<qint64>(sizeof chunk, most - bytes.size()));
        if (got < 0) return {{}, QStringLiteral("无法读取：") + file.errorString()};
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    if (bytes.size() > static_cast<qint64>(calc::kMaxPlanFileBytes)) return {{}, tooLarge()};
    return {bytes, {}};
}

QString writePlanFileBytes(const QString& path, const QByteArray& bytes, const PlanFileWrite& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("无法写入：") + file.errorString();
    // Nothing replaces the old file yet; that waits for commit().
    const qint64 written = write ? write(file, bytes) : file.write(bytes);
    // Covers both -1 and a short count. A short count may leave no error set, hence the wording of
    // its own.
    if (written != bytes.size()) {
        const QString why =
            file.error() == QFileDevice::NoError ? QStringLiteral("只写入了一部分") : file.errorString();
        file.cancelWriting();  // the old file stays, and no temporary one
        return QStringLiteral("没有写完：") + why;
    }
    // Puts the finished file in the old one's place, and can still fail after a complete write.
    if (!file.commit()) return QStringLiteral("无法写入：") + file.errorString();
    return {};
}

}  // namespace app
