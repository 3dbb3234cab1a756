// One game per data folder: an advisory lock on a file inside it, held while the game runs.
// Two games on one folder would each keep what they read at start and overwrite each
// other's progress, so the second one must not start at all.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Beatclash::Platform {

class DataFolderLock {
 public:
    static constexpr std::string_view FILE_NAME = "beatclash.lock";

    enum class Outcome {
        Held,         // this process holds the folder
        InUse,        // another process holds it
        NotPossible,  // no lock file can be made (a read-only folder): nothing can be written either
    };
    struct Result {
        Outcome outcome = Outcome::NotPossible;
        std::unique_ptr<DataFolderLock> lock;  // set when held; the lock ends with it
        std::string why;                       // the system's reason when not possible
    };

    // Takes the lock of `folder`, which must exist. Never waits.
    static Result Take(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace Beatclash::Platform
