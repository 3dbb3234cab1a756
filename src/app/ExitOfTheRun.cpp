/*
 * Settles the exit code from the engine's result, a received signal and the closing of the frame
 * log.
 */
#include "app/ExitOfTheRun.h"

#include "app/CommandLine.h"
#include "engine/core/TerminationSignals.h"
#include "engine/display/FrameLog.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

namespace Beatclash::App {

int ExitOfTheRun(int engineExit, Platform::FrameLog* frameLog, const CommandLineOptions& options) {
    int exitCode = engineExit;
    if (const int signal = Platform::TerminationSignalReceived(); signal != 0) {
        std::cerr << "beatclash: stopped by SIG" << sigabbrev_np(signal)
                  << (exitCode == 0 ? "; progress saved\n" : " before the run ended; progress saved\n");
    }
    std::string why;
    // Close runs even after a signal. A non-null log requires options.frameLog to be set, as the
    // error message reads it.
    if (frameLog != nullptr && !frameLog->Close(why)) {
        std::cerr << "beatclash: the frame log " << options.frameLog->string() << " could not be written: " << why
                  << "\n";
        // An earlier failure code is kept: 2 stays 2.
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

}  // namespace Beatclash::App
