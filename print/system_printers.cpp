#include "print/system_printers.h"

#include <cups/cups.h>

#include "print/errors.h"

namespace print {

std::string osErrorMessage(int code, const QString& systemText) {
    if (code == 0) return "A call to an OS function failed";
    return QStringLiteral("System Error.  Code: %1.\n%2").arg(code).arg(systemText).toStdString();
}

QString systemDefaultPrinter() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const ipp_status_t status = cupsLastError();
    // CUPS's own name for the code. The last error's string is not used: when
    // no scheduler answers it holds whatever errno the failed connection left,
    // a text about some other call.
    const QString statusText = QString::fromLatin1(ippErrorString(status));

    QString name;
    for (int i = 0; i < count; ++i) {
        if (!dests[i].is_default) continue;
        name = QString::fromLocal8Bit(dests[i].name);
        if (dests[i].instance) name += u'/' + QString::fromLocal8Bit(dests[i].instance);
        break;
    }
    cupsFreeDests(count, dests);

    // A server without queues answers "not found"; any other failure means
    // the list itself could not be had, typically no scheduler to ask.
    if (count == 0 && status > IPP_STATUS_OK_EVENTS_COMPLETE && status != IPP_STATUS_ERROR_NOT_FOUND)
        throw EOSError(osErrorMessage(static_cast<int>(status), statusText));
    return name;
}

}  // namespace print
