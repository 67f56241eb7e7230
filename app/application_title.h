#pragma once
// The application title: the caption of the error box and of the support
// reminder. Unless start-up sets one, it comes from the executable's name.
#include <QString>

namespace app {

// The file name without its directory, cut before its first ".", every
// character after the first in lower case: "/opt/ABC.DEF.EXE" gives "Abc".
QString applicationTitleFromPath(const QString& executablePath);

// Sets the title for the rest of the run; an empty title brings back the one
// from the executable's name. The installed program sets "Pelmora", since its
// executable is named "pelmora" as Debian names commands.
void setApplicationTitle(const QString& title);

// The title set at start-up, or else that of the running executable.
QString applicationTitle();

}  // namespace app
