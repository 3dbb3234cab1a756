// Opening a journal of the data folder (one line appended per event) the safe way: never
// through a symbolic link, never a FIFO or a device, closed on exec, and made readable by
// the owner only.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace Beatclash::Platform {

// The file opened for appending (created 0600 when missing), or null with `why` set to the
// reason: the system's words, or that the name is a link or not a regular file.
std::FILE* OpenJournalForAppending(const std::filesystem::path& file, std::string& why);

}  // namespace Beatclash::Platform
