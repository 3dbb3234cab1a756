// An X server of a test's own: Xvfb on the first free display it finds, gone with the object.
#pragma once

#include <string>
#include <sys/types.h>

namespace WindowedTest {

class XServer {
 public:
    // Starts Xvfb with a screen of `width` x `height`; Display() is empty when it could not
    // start, and Why() says what happened.
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return display_; }  // ":N"
    const std::string& Why() const { return why_; }

 private:
    pid_t pid_ = -1;
    std::string display_;
    std::string why_;
};

}  // namespace WindowedTest
