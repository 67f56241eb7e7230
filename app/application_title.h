#pragma once
// The application title: the caption of the error box and of the support
// reminder. Start-up never sets one, so it comes from the executable's name.
#include <QString>

namespace app {

// The file name without its directory, cut before its first ".", every
// character after the first in lower case: "/opt/ABC.DEF.EXE" gives "Abc".
QString applicationTitleFromPath(const QString& executablePath);

// The title of the running executable.
QString applicationTitle();

}  // namespace app
