// libFuzzer entry point for the chart reader and the song model.
#include "ChartFuzzCheck.h"

#include "base/Log.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Beatclash::Platform::SetLogLevel(Beatclash::Platform::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!Beatclash::ChartFuzz::CheckChartInput(text)) std::abort();
    return 0;
}
