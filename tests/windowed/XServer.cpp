/*
 * Runs Xvfb as a child process and learns its display number through a pipe, so the constructor
 * returns once the number has arrived or the start has failed. A failure leaves the display empty
 * and sets a reason. The destructor ends the child and reaps it.
 */
#include "XServer.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace WindowedTest {

XServer::XServer(int width, int height) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        why_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeFds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this write end, an Xvfb that exits early would never give end of file,
    // and poll would wait out its full minute.
    close(pipeFds[1]);
    if (pid_ < 0) {
        close(pipeFds[0]);
        why_ = "cannot fork";
        return;
    }
    // Xvfb writes the display number once it accepts clients; a minute covers a loaded machine.
    std::string number;
    pollfd wait{pipeFds[0], POLLIN, 0};
    while (poll(&wait, 1, 60000) > 0) {
        char c = 0;
        if (read(pipeFds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(pipeFds[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start (is it installed? scripts/setup installs it)";
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        // The child is already reaped, so the destructor must not signal an id the system may
        // reuse.
        pid_ = -1;
        return;
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace WindowedTest
