// Every seed and every input the sound fuzzer ever caught, run through the fuzzer's own
// checks in the ordinary build.
#include "../fuzz/OggFuzzCheck.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(SoundFuzzInputs, SeedsAndCaughtInputsHoldEveryProperty) {
    // The log level is shared by the whole process, so it is kept here and put back after the loop
    // for the tests that run next.
    const auto level = Beatclash::Platform::GetLogLevel();
    Beatclash::Platform::SetLogLevel(Beatclash::Platform::LogLevel::Off);
    std::size_t seen = 0;
    for (const char* folder : {"ogg-corpus", "ogg-regressions"}) {
        const fs::path dir = fs::path(BEATCLASH_SOURCE_DIR) / "tests" / "fuzz" / folder;
        // A folder that doesn't exist makes directory_iterator throw, which fails the test instead
        // of leaving it to pass with no inputs.
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            // An empty file inserts nothing and only sets the stream's fail bit, so the check then
            // gets an empty string.
            bytes << in.rdbuf();
            EXPECT_TRUE(Beatclash::OggFuzz::CheckSoundInput(bytes.str())) << entry.path();
            ++seen;
        }
    }
    Beatclash::Platform::SetLogLevel(level);
    EXPECT_GE(seen, 4u) << "the seeds and the caught inputs are all there";
}
