#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Beatclash::Platform {

DataFolderLock::Result DataFolderLock::Take(const std::filesystem::path& folder) {
    Result result;
    const std::filesystem::path file = folder / FILE_NAME;
    // The lock lives with the open file: the system drops it when the process ends, however
    // it ends, so a killed game never leaves its folder locked.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        result.why = std::strerror(errno);
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            result.outcome = Outcome::InUse;
        } else {
            result.why = std::strerror(error);
        }
        return result;
    }
    result.outcome = Outcome::Held;
    result.lock.reset(new DataFolderLock(fd));
    return result;
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace Beatclash::Platform
