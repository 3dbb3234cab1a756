// The data folder's files opened safely: a journal or a store that is a symbolic link is never
// followed, the store is made for its owner only, and a program the game starts inherits no
// descriptor but the standard three.
#include "engine/core/Clock.h"
#include "platform/Device.h"
#include "platform/Store.h"
#include "sdk/AdsLog.h"
#include "sdk/AnalyticsJournal.h"

#include <gtest/gtest.h>

#include "support/ReadAll.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace Beatclash::Platform;

// Owns a new folder for one scope. mkdtemp picks a unique name and creates the folder, so two runs
// at the same time do not share files.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the six X in this same buffer, so the pattern has to
        // be a mutable string rather than a literal.
        std::string pattern = (fs::temp_directory_path() / "bc-safe-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code to fill, remove_all reports a failed removal there instead of
        // throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// lstat looks at the entry itself, so a link would report its own mode and not its target's. A
// missing file gives 0, which fails the comparisons with 0600 and 0700 below.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(FilesOpenedSafely, AJournalOrStoreThatIsALinkLeavesItsTargetAlone) {
    struct Case {
        const char* name;
        // Runs when the link called `name` already stands in `folder`, and opens that same name,
        // so the string here and the path in the lambda must match.
        std::function<void(const fs::path& folder)> use;
    };
    const Case cases[] = {
        {"ads.jsonl",
         [](const fs::path& folder) {
             Clock clock;
             AdsLog log(clock, folder / "ads.jsonl");
             log.Write({.event = "load", .network = "mediation"});
             EXPECT_EQ(log.Count("load"), 1) << "kept in memory all the same";
         }},
        {"analytics.jsonl",
         [](const fs::path& folder) {
             AnalyticsJournal journal(folder);
             journal.Write("analytics", "event", "level_start", nlohmann::ordered_json::object());
             EXPECT_TRUE(journal.HasFailed());
         }},
        {"store.sqlite3",
         [](const fs::path& folder) {
             auto store = Store::Open(folder / "store.sqlite3");
             EXPECT_EQ(store->SaveProblem(), "the save file is a link to another file");
             store->SetInt("coins", 5);
             EXPECT_FALSE(store->Save());
         }},
    };
    // Each case gets its own folder and its own victim, so a file damaged by one case cannot fail
    // the next.
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path victim = dir.path / "victim";
        // The unnamed stream closes at the end of this statement, so the text is on file before
        // anything opens the link.
        std::ofstream(victim) << "precious\n";
        fs::create_symlink(victim, dir.path / c.name);
        c.use(dir.path);
        // Two separate faults are looked for: writing through the link would change the victim's
        // text, while replacing the link with a regular file would leave the text alone but fail
        // the check after this one.
        EXPECT_EQ(ReadAll(victim), "precious\n") << c.name;
        EXPECT_TRUE(fs::is_symlink(dir.path / c.name)) << c.name;
    }
}

TEST(FilesOpenedSafely, TheStoreAndItsFolderAreTheOwnersOnly) {
    TempDir dir;
    // This folder does not exist yet, so the mode checked at the end is the one it was given while
    // the store was opened and saved.
    const fs::path folder = dir.path / "fresh";
    {
        auto store = Store::Open(folder / "store.sqlite3");
        store->SetInt("coins", 5);
        ASSERT_TRUE(store->Save());
        // Checked while the store is still open, because SQLite normally deletes the write-ahead
        // log when the last connection closes.
        EXPECT_EQ(ModeOf(folder / "store.sqlite3-wal"), 0600u);
    }
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder / "store.sqlite3"), 0600u);
}

// A stand-in for the desktop's opener: it lists where its descriptors above 2 lead.
TEST(FilesOpenedSafely, AStartedProgramInheritsOnlyTheStandardStreams) {
    TempDir dir;
    const fs::path bin = dir.path / "bin";
    fs::create_directories(bin);
    const fs::path listing = dir.path / "fds.txt";
    const fs::path opener = bin / "xdg-open";
    // The script lists into a ".part" file and then renames it. The name the test polls for
    // therefore appears with its full content, never half written.
    std::ofstream(opener) << "#!/bin/sh\nls -l /proc/self/fd/ > " << listing.string() << ".part\nmv "
                          << listing.string() << ".part " << listing.string() << "\n";
    fs::permissions(opener, fs::perms::owner_all);

    // What a library might hold open without close-on-exec, and the game's own journals.
    int pair[2];
    // Made without SOCK_CLOEXEC, so both ends would survive an exec unless whoever starts the
    // program closes or marks them.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    AnalyticsJournal journal(dir.path);
    journal.Write("analytics", "event", "level_start", nlohmann::ordered_json::object());
    Clock clock;
    AdsLog ads(clock, dir.path / "ads.jsonl");
    auto store = Store::Open(dir.path / "store.sqlite3");

    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    Device device(dir.path);
    const bool started = device.OpenUrl("https://example.invalid/");
    ::setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);
    // The listing is written by another process, so the test polls for it: 500 tries of 10 ms, at
    // most about 5 seconds.
    for (int i = 0; i < 500 && !fs::exists(listing); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(pair[0]);
    ::close(pair[1]);
    ASSERT_TRUE(fs::exists(listing));
    std::ifstream in(listing);
    // Lines of "ls -l": "... N -> target". Besides 0-2, ls holds only the folder it lists.
    for (std::string line; std::getline(in, line);) {
        const auto arrow = line.find(" -> ");
        if (arrow == std::string::npos) continue;
        const std::string target = line.substr(arrow + 4);
        // The search goes backwards from the character before the arrow, to the space in front of
        // the number. In "10:00 5 -> /tmp/x" it stops before the 5, and stoi reads "5" and ends at
        // the next space.
        const int fd = std::stoi(line.substr(line.rfind(' ', arrow - 1) + 1));
        if (fd <= 2 || target.starts_with("/proc/")) continue;
        ADD_FAILURE() << "the started program inherited " << fd << " -> " << target;
    }
}

}  // namespace
