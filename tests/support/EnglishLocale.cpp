// Every test program, and every game it launches, runs in the C locale: the game's first launch
// follows the desktop's language, and the tests expect the English one whatever the machine's.
// A test that wants another language sets it for the run it launches.
#include <cstdlib>

namespace {

const bool ENGLISH = [] {
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("LANGUAGE");
    return true;
}();

}  // namespace
