#pragma once
// The only options Pelmora answers: --help and --version, as Qt programs do.
class QApplication;

namespace app {

// Names the application and its version, then answers --help, --help-all or
// --version and ends the process; with anything else it returns and Pelmora
// starts as usual. Qt's own options (-platform and the like) were taken out
// of the command line by QApplication before this runs.
void answerCommandLine(QApplication& application);

}  // namespace app
