/*
 * Fills each closed descriptor with /dev/null, then stops the run if a report meant for standard
 * output would vanish there.
 */
#include "app/StandardStreams.h"

#include "app/CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

namespace Beatclash::App {

std::optional<int> CheckStandardStreams(const CommandLineOptions& options) {
    bool closed[3] = {false, false, false};
    // Goes upwards because open() takes the lowest free number: with 0 and 2 closed, 0 must be
    // filled first.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        closed[fd] = true;
        // open() gives the lowest free number, which is this one.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) ::close(opened);
    }
    if (closed[1] && options.report && *options.report == "-") {
        std::cerr << "beatclash: --report -: standard output is closed, the report would be lost\n";
        return 1;
    }
    return std::nullopt;
}

}  // namespace Beatclash::App
