// The one error the chart model raises: bad chart text, a chart that cannot be built into
// a song, or a failed editing operation. what() is the short English message.
#pragma once

#include <stdexcept>
#include <string>

namespace Beatclash::Json {

class ChartError : public std::runtime_error {
 public:
    using std::runtime_error::runtime_error;
};

}  // namespace Beatclash::Json
