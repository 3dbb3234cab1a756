/*
 * Opens the journal in three steps: a descriptor with restrictive flags, a check of what was
 * opened, then a stdio stream over it.
 */
#include "platform/JournalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Beatclash::Platform {

std::FILE* OpenJournalForAppending(const std::filesystem::path& file, std::string& why) {
    // O_NONBLOCK: a FIFO in the journal's place fails at once instead of waiting for a reader.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    // Asked of the descriptor, not the path, so the file checked is the very one written to.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the stream owns the descriptor, and fclose closes both.
    std::FILE* stream = ::fdopen(fd, "a");
    if (stream == nullptr) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

}  // namespace Beatclash::Platform
