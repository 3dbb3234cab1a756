// Where content lives: the authored assets folder and the folder of build-generated assets
// (rendered songs, sounds). Relative asset paths are looked up in each root in turn.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Platform {

// The roots in search order. By default: the source tree's assets/, then the build's
// generated assets/. `--assets DIR` replaces the first.
const std::vector<std::filesystem::path>& AssetRootList();
void SetAssetRoots(std::vector<std::filesystem::path> roots);
void SetAuthoredAssetRoot(const std::filesystem::path& root);

// True for a relative path that stays inside its root: not empty, not absolute, no "..".
bool IsSafeAssetPath(std::string_view relative);

// The existing file for a relative asset path, or nothing (an unsafe path is refused and logged).
std::optional<std::filesystem::path> ResolveAsset(std::string_view relative);

// A whole file as bytes, or nothing when missing or refused (logged once, naming the path).
std::optional<std::string> ReadAssetFile(std::string_view relative);

}  // namespace Beatclash::Platform
