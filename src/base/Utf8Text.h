// Text that came from outside (a server's XML, a folder's name) made valid UTF-8 where it
// comes in, so that nothing further on (shaping, JSON output) meets bytes it cannot take.
#pragma once

#include <string>
#include <string_view>

namespace Beatclash::Platform {

// `text` with each byte that does not begin a well-formed UTF-8 sequence, and each
// sequence that is cut short, overlong, a surrogate or above U+10FFFF, replaced by U+FFFD.
// Valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

}  // namespace Beatclash::Platform
