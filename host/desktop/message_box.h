#pragma once
// Message boxes the game asks the host for, shown as SDL message boxes over the window.

#include <SDL.h>

#include "host_emulation.h"

namespace host {

// Shows the box and waits for a button: a plain message has "OK" (answer -1, none is
// expected), yes/no answers 1 for "Yes" and 0 for "No", three buttons answer their index.
// -1 when the box cannot be shown (logged). window is the parent, not owned.
[[nodiscard]] int showMessageBox(SDL_Window* window, const HostMessage& message);

}  // namespace host
