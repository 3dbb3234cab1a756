// The store when its file cannot be written or read: a full disk, a read-only folder, a
// read-only or unreadable file. Progress is never moved aside or lost for such faults: the
// store runs on what it could read, says why it cannot save, and saves once the fault is gone.
#include "base/Log.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include "support/ReadAll.h"

#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using Beatclash::Platform::Store;
namespace fs = std::filesystem;

namespace {

// Brings about real storage faults and checks what Store reports, keeps and later writes. Most
// tests save known values with WriteProgress, cause a fault, open the store or try to save, then
// lift the fault and open the file again to see what it holds. SmallDisk gives them a file system
// that can fill up or turn read-only, AsAnotherUser gives up root so that file permissions count,
// and CapturedLog collects the log lines. Each test works in a temporary folder of its own.
fs::path MakeTempDir(const char* what) {
    std::string pattern = (fs::temp_directory_path() / (std::string("bc-") + what + "-XXXXXX")).string();
    // mkdtemp writes the final name over the six X characters, so it needs a writable buffer and
    // not a literal.
    return mkdtemp(pattern.data());
}

// Collects log lines for as long as it lives. The listener holds a pointer to this object, so it
// must stay where it was made, and the destructor removes the listener before the text is gone.
struct CapturedLog {
    std::string text;
    int handle;
    CapturedLog() {
        handle = Beatclash::Platform::AddLogListener(
            [this](Beatclash::Platform::LogLevel, std::string_view line) { text += std::string(line) + "\n"; });
    }
    ~CapturedLog() { Beatclash::Platform::RemoveLogListener(handle); }
};

// A small file system of its own, so that a test can fill it up or make it read-only.
// Mounting needs the right to mount (root, as in CI); elsewhere the test is skipped.
class SmallDisk {
 public:
    SmallDisk() : dir_(MakeTempDir("disk")) {
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=2m") == 0;
        // errno is read at once, before another call can overwrite it.
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        // A lazy unmount works even if a file on the disk is still open, and it has to come before
        // the folder is removed.
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    fs::path File() const { return dir_ / "store.sqlite3"; }
    // A remount changes the flags and keeps the files, so the store written earlier is still there
    // afterwards.
    bool SetReadOnly(bool readOnly) {
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=2m") == 0;
    }
    // Writes a file until the disk has no room left.
    void Fill() {
        const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        // A short write still counts as progress; the loop ends when a write fails, which is how a
        // full disk shows itself.
        while (::write(fd, block.data(), block.size()) > 0) {}
        ::close(fd);
    }
    void Free() { fs::remove(dir_ / "filler"); }

 private:
    fs::path dir_;
    bool mounted_ = false;
    std::string why_;
};

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and that
// has to be the test itself.
#define REQUIRE_DISK(disk) \
    if (!(disk).Mounted()) GTEST_SKIP() << "cannot mount a small file system here: " << (disk).Why()

// The store is destroyed on return, so the file is closed before a test brings in its fault.
void WriteProgress(const fs::path& file) {
    auto store = Store::Open(file);
    store->SetInt("best", 1067);
    store->SetString("name", "midnight");
    ASSERT_TRUE(store->Save());
}

TEST(StoreFailure, AFullDiskKeepsTheProgressAndSavesOnceThereIsRoomAgain) {
    SmallDisk disk;
    REQUIRE_DISK(disk);
    WriteProgress(disk.File());
    CapturedLog log;
    {
        auto store = Store::Open(disk.File());
        EXPECT_EQ(store->GetInt("best", 0), 1067);
        EXPECT_TRUE(store->SaveProblem().empty());
        disk.Fill();
        // The file holds only two short values so far, so 600 KiB more cannot fit without new room
        // on the disk.
        store->SetString("long", std::string(600 * 1024, 'n'));
        store->SetInt("best", 1200);
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(store->SaveProblem(), "the disk is full");
        EXPECT_EQ(store->SaveProblemSerial(), 1u);
        EXPECT_EQ(store->GetInt("best", 0), 1200) << "the game goes on with what it has";
        disk.Free();
        EXPECT_TRUE(store->Save());
        EXPECT_TRUE(store->SaveProblem().empty());
    }
    // The log outlives the inner block, so lines written while the store closes are searched as
    // well.
    EXPECT_NE(log.text.find("progress cannot be saved: the disk is full"), std::string::npos) << log.text;
    EXPECT_EQ(log.text.find("cannot rollback"), std::string::npos) << log.text;
    EXPECT_EQ(log.text.find("not an error"), std::string::npos) << log.text;
    // A second store reads from the disk, which shows that the values were written and not just
    // remembered.
    auto reopened = Store::Open(disk.File());
    EXPECT_FALSE(reopened->BackupFile());
    EXPECT_EQ(reopened->GetInt("best", 0), 1200);
    EXPECT_EQ(reopened->GetString("long", "").size(), 600u * 1024);
}

TEST(StoreFailure, AStoreOpenedOnAFullDiskIsReadAndLeftInPlace) {
    SmallDisk disk;
    REQUIRE_DISK(disk);
    WriteProgress(disk.File());
    const std::string before = ReadAll(disk.File());
    disk.Fill();
    auto store = Store::Open(disk.File());
    EXPECT_FALSE(store->BackupFile());
    EXPECT_EQ(store->GetInt("best", 0), 1067);
    // The problem is already known after opening, with no Save attempted.
    EXPECT_EQ(store->SaveProblem(), "the disk is full");
    EXPECT_EQ(ReadAll(disk.File()), before);
    disk.Free();
    store->SetInt("best", 1300);
    EXPECT_TRUE(store->Save());
    // Closes the first store, so the next one depends on the file alone.
    store.reset();
    EXPECT_EQ(Store::Open(disk.File())->GetInt("best", 0), 1300);
}

TEST(StoreFailure, AReadOnlyFolderShowsTheProgressAndSavesWhenWritableAgain) {
    SmallDisk disk;
    REQUIRE_DISK(disk);
    WriteProgress(disk.File());
    ASSERT_TRUE(disk.SetReadOnly(true));
    CapturedLog log;
    auto store = Store::Open(disk.File());
    EXPECT_FALSE(store->BackupFile());
    EXPECT_EQ(store->GetInt("best", 0), 1067);
    EXPECT_EQ(store->GetString("name", ""), "midnight");
    EXPECT_EQ(store->SaveProblem(), "the data folder is read-only");
    store->SetInt("best", 1500);
    EXPECT_FALSE(store->Save());
    ASSERT_TRUE(disk.SetReadOnly(false));
    // The same store recovers without being opened again, and the 1500 set during the fault is
    // what it writes.
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(store->SaveProblem().empty());
    store.reset();
    EXPECT_EQ(Store::Open(disk.File())->GetInt("best", 0), 1500);
    EXPECT_NE(log.text.find("the data folder is read-only"), std::string::npos) << log.text;
}

// A game killed after its last commit leaves that commit in the log beside the database; the
// shared-memory file is then lost (a reboot, a copy of the folder), and the folder turns
// read-only. The log must still be read, and saving later must build on it.
TEST(StoreFailure, ALogLeftInAReadOnlyFolderIsReadAndTheNewerProgressKept) {
    SmallDisk disk;
    REQUIRE_DISK(disk);
    {
        auto store = Store::Open(disk.File());
        store->SetInt("coins", 777);
        ASSERT_TRUE(store->Save());  // 777 is in the database file itself
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = Store::Open(disk.File(), Store::Options{std::chrono::milliseconds(1)});
        store->SetInt("coins", 4242);
        for (int i = 0; i < 2000 && store->Stats().commits == 0; ++i) ::usleep(1000);
        ::_exit(store->Stats().commits > 0 ? 0 : 1);  // killed: no checkpoint, the log stays
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(disk.File().string() + "-wal"));
    fs::remove(disk.File().string() + "-shm");
    ASSERT_TRUE(disk.SetReadOnly(true));

    auto store = Store::Open(disk.File());
    EXPECT_EQ(store->GetInt("coins", 0), 4242) << "the committed value in the log";
    EXPECT_EQ(store->SaveProblem(), "the data folder is read-only");
    store->SetInt("coins", store->GetInt("coins", 0) + 1);
    EXPECT_FALSE(store->Save());
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(Store::Open(disk.File())->GetInt("coins", 0), 4243);
}

// Runs `scenario` as a user who does not own the files (root reads and writes anything):
// in a child process that gives up root, or here when the tests do not run as root.
// The scenario returns an empty string when everything held, else what broke.
void AsAnotherUser(const std::function<std::string()>& scenario) {
    if (::geteuid() != 0) {
        const std::string broke = scenario();
        EXPECT_TRUE(broke.empty()) << broke;
        return;
    }
    // Test failures recorded in the child would be lost with it, so the scenario's message comes
    // back through this pipe and is reported by the parent.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(out[0]);
        std::string broke;
        // The group goes first: once the user is no longer root, the process may not change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            broke = "cannot change user";
        } else {
            broke = scenario();
        }
        if (!broke.empty()) (void)!::write(out[1], broke.data(), broke.size());
        ::_exit(broke.empty() ? 0 : 1);
    }
    ::close(out[1]);
    std::string broke;
    char buffer[512];
    // The parent has closed its own writing end, otherwise this loop would never see the end of
    // the data. Reading comes before waiting, so a message larger than the pipe can't leave the
    // child stuck in its write.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) broke.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << broke;
}

TEST(StoreFailure, AFileThatCannotBeReadOrWrittenIsNeverMovedAside) {
    // mkdtemp makes a folder only its owner can enter. It is opened to everyone here, so that the
    // file's own mode is what stops the other user.
    const fs::path dir = MakeTempDir("perm");
    ::chmod(dir.c_str(), 0777);
    const fs::path file = dir / "store.sqlite3";
    WriteProgress(file);
    const std::string before = ReadAll(file);

    ::chmod(file.c_str(), 0444);
    AsAnotherUser([&] {
        auto store = Store::Open(file);
        if (store->BackupFile()) return std::string("a read-only file was moved aside");
        if (store->GetInt("best", 0) != 1067) return std::string("a read-only file was not read");
        if (store->SaveProblem() != "the save file is read-only") return "read-only file: " + store->SaveProblem();
        store->SetInt("best", 1);
        if (store->Save()) return std::string("a read-only file claims to be saved");
        return std::string();
    });
    ::chmod(file.c_str(), 0000);
    AsAnotherUser([&] {
        auto store = Store::Open(file);
        if (store->BackupFile()) return std::string("an unreadable file was moved aside");
        // Treating the file as an empty store would let a later save replace the progress, so the
        // store must say it is not persistent.
        if (store->IsPersistent()) return std::string("an unreadable file was taken for an empty store");
        if (store->SaveProblem() != "the save file cannot be read (permission denied)") {
            return "unreadable file: " + store->SaveProblem();
        }
        return std::string();
    });
    ::chmod(file.c_str(), 0600);
    // Neither run may have changed a single byte.
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(Store::Open(file)->GetInt("best", 0), 1067) << "a later start with the fault gone finds everything";
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(StoreFailure, AFolderInTheFilesPlaceIsLeftAloneAndNothingIsSaved) {
    const fs::path dir = MakeTempDir("folder");
    fs::create_directories(dir / "store.sqlite3" / "inside");
    auto store = Store::Open(dir / "store.sqlite3");
    EXPECT_FALSE(store->BackupFile());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->SaveProblem(), "a folder stands where the save file belongs");
    EXPECT_TRUE(fs::is_directory(dir / "store.sqlite3" / "inside"));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

TEST(StoreFailure, ANameThatLooksLikeAUriIsAPlainPath) {
    const fs::path dir = MakeTempDir("uri");
    const fs::path cwd = fs::current_path();
    fs::current_path(dir);
    // Read as SQLite URIs, the first name would lead to "saves" and the second would ask for a
    // database in memory, which leaves no file.
    for (const char* folder : {"file:saves", "file:saves?mode=memory"}) {
        SCOPED_TRACE(folder);
        const fs::path file = fs::path(folder) / "store.sqlite3";
        fs::create_directories(folder);
        // There is no call to Save: the temporary store is destroyed at the end of the statement,
        // and the value has to be in the file by then.
        Store::Open(file)->SetInt("kept", 7);
        EXPECT_TRUE(fs::exists(dir / folder / "store.sqlite3"));
        EXPECT_EQ(Store::Open(file)->GetInt("kept", 0), 7);
    }
    EXPECT_FALSE(fs::exists(dir / "saves"));
    // The working folder belongs to the whole process, so it is put back for later tests and
    // before the folder is removed.
    fs::current_path(cwd);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
