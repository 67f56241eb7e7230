#pragma once
// A plan's file on disk: read whole, within the format's size, or written
// atomically through QSaveFile (the old file stays until the new one is
// complete). No widgets; each failure comes back as a sentence for the
// window's message, the system's reason in it.
#include <QByteArray>
#include <QString>
#include <functional>

class QSaveFile;

namespace app {

struct PlanFileBytes {
    QByteArray bytes;
    QString failure;  // empty when the file was read
};
PlanFileBytes readPlanFileBytes(const QString& path);

// Writes `bytes` into the open temporary file; returns how many were written
// (-1 on an error). The default is QSaveFile::write.
using PlanFileWrite = std::function<qint64(QSaveFile& file, const QByteArray& bytes)>;

// Empty when the file was written and has taken the place of the old one.
QString writePlanFileBytes(const QString& path, const QByteArray& bytes, const PlanFileWrite& write = {});

}  // namespace app
