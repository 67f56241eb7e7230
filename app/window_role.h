#pragma once
// The main window and the plan windows as a screen reader meets them: each a
// window (a frame over AT-SPI), not a filler.
namespace app {

// Installs the windows' accessible role once; later calls do nothing. Call it
// before anything asks for a window's accessible interface, which Qt keeps.
void installWindowRole();

}  // namespace app
