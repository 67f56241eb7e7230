#pragma once
// The window's handler boundary as its parts are handed it: runs a handler so
// that nothing it throws crosses Qt's event dispatch (an error that escapes
// it is shown in the window's box, TForm1::dispatch).
#include <functional>

namespace app {

using Boundary = std::function<void(const std::function<void()>& handler)>;

}  // namespace app
