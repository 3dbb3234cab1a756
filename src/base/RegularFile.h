// Reading a file named from outside (a command-line argument, a setting): only a regular
// file is read, never a folder, a FIFO or a device, and never more than a limit, so that no
// argument can block the game or make it read without end.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Beatclash::Platform {

// The file's bytes, or nothing with `error` saying why ("is a folder", "is not a regular
// file", "is larger than N bytes", or the system's reason).
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);

}  // namespace Beatclash::Platform
