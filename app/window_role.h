#pragma once
// The main window as a screen reader meets it: a window, not a filler.
namespace app {

// Installs the main window's accessible role once; later calls do nothing.
void installWindowRole();

}  // namespace app
