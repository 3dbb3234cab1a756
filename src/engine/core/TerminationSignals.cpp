/*
 * The signal handler just records which signal came, and a hook at the end of each frame polls
 * that record and asks the engine to quit.
 */
#include "engine/core/TerminationSignals.h"

#include "engine/core/Engine.h"

#include <csignal>

namespace Beatclash::Platform {

namespace {

volatile std::sig_atomic_t received = 0;

// A handler can interrupt any code, so it does no more than one store.
extern "C" void Remember(int signal) { received = signal; }

}  // namespace

void QuitOnTerminationSignals(Engine& engine, int exitCode) {
    struct sigaction action {};
    action.sa_handler = Remember;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    engine.AddHook(FrameHook::EndOfFrame, [&engine, exitCode] {
        if (received != 0 && !engine.IsQuitting()) engine.Quit(exitCode);
    });
}

int TerminationSignalReceived() { return received; }

}  // namespace Beatclash::Platform
