#pragma once
// What the printing system (CUPS) says about its printers.
#include <QString>
#include <string>

namespace print {

// The system's default printer, as "queue" or "queue/instance"; empty when
// the system names none or has no printer at all. Raises EOSError when the
// list of printers cannot be read.
QString systemDefaultPrinter();

// The message of a failed system call: its code and the system's own text.
std::string osErrorMessage(int code, const QString& systemText);

}  // namespace print
