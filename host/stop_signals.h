#pragma once
// SIGTERM and SIGINT as a request to end the run: the handlers only note the signal, the
// frame loop ends after the frame in progress, and the run closes down as when the window
// closes (the settings store closed, exit status 0).

namespace host {

// Installs the handlers (before the window system installs its own, which then leaves
// them in place).
void catchStopSignals();
// The signal that asked the run to end; 0 while none came.
[[nodiscard]] int stopSignal();

}  // namespace host
