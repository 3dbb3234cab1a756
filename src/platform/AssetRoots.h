// Where content lives: the authored assets folder and the folder of build-generated assets
// (rendered songs, sounds). Relative asset paths are looked up in each root in turn.
#pragma once

#include <filesystem>
#include <initializer_list>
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
// An installed game's content: share/beatclash/assets beside the bin/ folder of the running
// program (`cmake --install`, the .deb), when it exists; a build tree has none.
std::optional<std::filesystem::path> InstalledAssetRoot();

// True for a relative path that stays inside its root: not empty, not absolute, no "..".
bool IsSafeAssetPath(std::string_view relative);

// The existing file for a relative asset path, or nothing (an unsafe path is refused and logged).
std::optional<std::filesystem::path> ResolveAsset(std::string_view relative);

// A folder outside the content roots, reached through a first path segment of its own:
// with "user-songs" mounted at DIR, "user-songs/a/Inst.ogg" is DIR/a/Inst.ogg and is looked
// for nowhere else. Only a plain file is found there: a symbolic link anywhere below DIR is
// refused, so nothing put in the folder can lead outside it. Mounting an empty folder path
// removes the mount.
void MountAssetFolder(std::string_view name, const std::filesystem::path& folder);

// The file a relative path names in a mounted folder, tried as given and then with each
// extension. `mounted` tells whether the path starts with a mount's name at all.
std::optional<std::filesystem::path> FindInMountedFolder(std::string_view relative,
                                                         std::initializer_list<std::string_view> extensions,
                                                         bool& mounted);

// A whole file as bytes, or nothing when missing or refused (logged once, naming the path).
std::optional<std::string> ReadAssetFile(std::string_view relative);

}  // namespace Beatclash::Platform
