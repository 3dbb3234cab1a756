/*
 * Checks that renderer names are sorted into software rasterisers and the rest, and that the
 * renderer setting becomes a RendererChoice, both from plain text and through the current
 * Settings. The settings test swaps the process-wide current Settings, so it puts a default one
 * back when it is done.
 */
#include "engine/render/RendererChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "platform/Settings.h"

using namespace Beatclash::Platform;

namespace {

TEST(RendererChoiceTest, SoftwareRasterisersAreToldFromGpus) {
    // The AMD name contains "LLVM" just as llvmpipe's does, so a match on that word alone would
    // take a real GPU for software.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},  // not an OpenGL renderer at all
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(IsSoftwareRasteriser(name), software) << name;
}

TEST(RendererChoiceTest, TheSettingPicksTheRendererAndAnUnknownValueMeansAuto) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(ParseRendererChoice("Software"), RendererChoice::Software);
    EXPECT_EQ(ParseRendererChoice("OPENGL"), RendererChoice::OpenGl);
    EXPECT_EQ(ParseRendererChoice("vulkan"), std::nullopt);

    std::string log;
    // The listener writes into log by reference, so it has to be removed before log goes out of
    // scope.
    const int listener = AddLogListener([&log](LogLevel, std::string_view text) { log += std::string(text) + "\n"; });
    Settings::SetCurrent(Settings(nlohmann::json{{"renderer", "software"}}));
    EXPECT_EQ(RendererChoiceFromSettings(), RendererChoice::Software);
    Settings::SetCurrent(Settings(nlohmann::json::object()));
    EXPECT_EQ(RendererChoiceFromSettings(), RendererChoice::Auto);
    // A missing setting means Auto without a word in the log; an unknown value means Auto too, but
    // is reported.
    EXPECT_EQ(log, "");
    Settings::SetCurrent(Settings(nlohmann::json{{"renderer", "gpu"}}));
    EXPECT_EQ(RendererChoiceFromSettings(), RendererChoice::Auto);
    EXPECT_NE(log.find("\"renderer\""), std::string::npos) << log;
    RemoveLogListener(listener);
    Settings::SetCurrent(Settings());
}

}  // namespace
