// A component that shows a text of its own (other than the interface's Text and TextField,
// which are read directly) offers it through this interface, so automation scripts and
// tests can read what is on screen.
#pragma once

#include <string>

namespace Beatclash::Platform {

class TextSource {
 public:
    virtual ~TextSource() = default;
    virtual std::string CurrentText() const = 0;
};

}  // namespace Beatclash::Platform
