// libFuzzer entry point for opening and decoding sounds (OGG Vorbis and WAV).
#include "OggFuzzCheck.h"

#include "base/Log.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Beatclash::Platform::SetLogLevel(Beatclash::Platform::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!Beatclash::OggFuzz::CheckSoundInput(bytes)) std::abort();
    return 0;
}
