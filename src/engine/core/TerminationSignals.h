// SIGTERM, SIGINT and SIGHUP ending a run the way a closed window does: the engine quits at
// the end of the frame, and main saves and closes everything as on any other way out.
#pragma once

namespace Beatclash::Platform {

class Engine;

// Installs the handlers and the end-of-frame check. `exitCode` is what the run ends with
// when a signal stops it. Windowed runs need none of this: SDL turns the signals into a quit.
void QuitOnTerminationSignals(Engine& engine, int exitCode);

// The signal that stopped the run, or 0.
int TerminationSignalReceived();

}  // namespace Beatclash::Platform
