#pragma once
// The application title: the caption of the error box and of the support
// reminder. Start-up sets none, so it comes from the executable's name: a
// copy of the program under another name shows that name in its boxes.
#include <QString>

namespace app {

// The file name without its directory, cut before its first ".", every
// character after the first in lower case: "/opt/ABC.DEF.EXE" gives "Abc".
QString applicationTitleFromPath(const QString& executablePath);

// Sets the title for the rest of the run; an empty title brings back the one
// from the executable's name. The program itself never sets one.
void setApplicationTitle(const QString& title);

// The title set, or else that of the running executable.
QString applicationTitle();

}  // namespace app
