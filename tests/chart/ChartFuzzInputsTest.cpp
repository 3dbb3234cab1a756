// Every seed and every input the fuzzer ever caught, run through the fuzzer's own checks in
// the ordinary build.
#include "../fuzz/ChartFuzzCheck.h"

#include "base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(ChartFuzzInputs, SeedsAndCaughtInputsHoldEveryProperty) {
    // The log level is shared by the process, so it is kept here and put back after the loop.
    const auto level = Beatclash::Platform::GetLogLevel();
    Beatclash::Platform::SetLogLevel(Beatclash::Platform::LogLevel::Warning);
    std::size_t seen = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(BEATCLASH_SOURCE_DIR) / "tests" / "fuzz" / folder;
        // A folder that does not exist is skipped, because iterating over it would throw.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            // Binary mode hands the check the exact bytes of the file.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            EXPECT_TRUE(Beatclash::ChartFuzz::CheckChartInput(text.str())) << entry.path();
            ++seen;
        }
    }
    Beatclash::Platform::SetLogLevel(level);
    // Without this count, a wrong source path would skip both folders and the test would pass
    // having checked nothing.
    EXPECT_GT(seen, 0u) << "no fuzz inputs found";
}
