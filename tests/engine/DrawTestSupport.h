// Helpers shared by the drawing tests: a temporary asset folder with small pictures written
// on the spot, and pixel checks with a little tolerance for edge smoothing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/render/PixelImage.h"
#include "platform/AssetRoots.h"

namespace Beatclash::Platform::DrawTest {

// Points the asset roots at a fresh temporary folder for one test and restores them after.
// The folder is named after the process too, since CTest runs test cases side by side.
class TemporaryAssets {
 public:
    explicit TemporaryAssets(const std::string& name)
        : saved_(AssetRootList()),
          root_(std::filesystem::temp_directory_path() /
                ("beatclash-draw-" + name + "-" + std::to_string(static_cast<long>(getpid())))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        SetAssetRoots({root_});
    }
    ~TemporaryAssets() {
        SetAssetRoots(saved_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) const {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

 private:
    std::vector<std::filesystem::path> saved_;
    std::filesystem::path root_;
};

// A plain SVG rectangle filling the whole picture.
inline std::string SolidSvg(int width, int height, const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" fill=\"" + fill + "\"/></svg>";
}

inline bool Near(Rgba pixel, Rgba want, int tolerance = 8) {
    return std::abs(pixel.r - want.r) <= tolerance && std::abs(pixel.g - want.g) <= tolerance &&
           std::abs(pixel.b - want.b) <= tolerance;
}

inline std::string Describe(Rgba p) {
    return "rgba(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

// The bounding box of pixels close to `colour`: {minX, minY, maxX, maxY}, or all -1 when none.
struct Box {
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
};
inline Box BoxOf(const PixelImage& image, Rgba colour, int tolerance = 8) {
    Box box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!Near(image.At(x, y), colour, tolerance)) continue;
            if (box.minX < 0 || x < box.minX) box.minX = x;
            if (box.minY < 0 || y < box.minY) box.minY = y;
            if (x > box.maxX) box.maxX = x;
            if (y > box.maxY) box.maxY = y;
        }
    }
    return box;
}

}  // namespace Beatclash::Platform::DrawTest
