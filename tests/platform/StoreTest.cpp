// The key-value store: kinds, deletion, persistence across reopening, unreadable files,
// and what survives a process killed in the middle of writing.
#include "base/Log.h"
#include "platform/Store.h"

#include <gtest/gtest.h>

#include "support/ReadAll.h"

#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

using Beatclash::Platform::Store;
namespace fs = std::filesystem;

namespace {

// Gives a test its own fresh directory, so no test sees another's file. Declare it before the
// stores that use it: locals are destroyed in reverse order, so each store closes its file before
// the directory goes.
struct StoreTempDir {
    fs::path path;
    StoreTempDir() {
        std::string pattern = (fs::temp_directory_path() / "bc-store-XXXXXX").string();
        // mkdtemp() overwrites the six X characters in place, so it needs a writable buffer. That
        // is why pattern is a non-const string passed through data().
        path = mkdtemp(pattern.data());
    }
    ~StoreTempDir() {
        // The error_code overload keeps remove_all from throwing. An exception leaving a
        // destructor would end the whole test run.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path File() const { return path / "store.sqlite3"; }
};

// Collects the texts logged at Error level for as long as the object lives. The listener captures
// this, so a CapturedLog must stay where it was built: a copy would share the handle and remove
// the listener twice.
struct CapturedLog {
    std::vector<std::string> errors;
    int handle;
    CapturedLog() {
        handle =
            Beatclash::Platform::AddLogListener([this](Beatclash::Platform::LogLevel level, std::string_view text) {
                if (level == Beatclash::Platform::LogLevel::Error) errors.emplace_back(text);
            });
    }
    ~CapturedLog() { Beatclash::Platform::RemoveLogListener(handle); }
};

// Replaces the whole content of the file. The length comes from the view, so zero bytes inside it
// are written too, and an empty view leaves a file of zero bytes.
void WriteAll(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(Store, EachKindSurvivesReopening) {
    StoreTempDir dir;
    // The length is needed: without it the string would end at the zero byte and hold only "a".
    const std::string withNul("a\0b", 3);
    {
        // Nothing here calls Save(), so the values reach the file only if the store writes what is
        // pending when it is destroyed at the end of this block.
        auto store = Store::Open(dir.File());
        ASSERT_TRUE(store->IsPersistent());
        // The smallest int, written as a subtraction because 2147483648 does not fit an int before
        // the minus sign is applied.
        store->SetInt("int", -2147483647 - 1);
        store->SetFloat("float", -1.5e-7f);
        // SQLite turns a NaN bound as a double into NULL, so this value cannot make the round trip
        // as an ordinary number.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetFloat("inf", -std::numeric_limits<float>::infinity());
        store->SetString("text", "Grüße, \"quoted\"");
        store->SetString("empty", "");
        store->SetString("nul", withNul);
        store->SetString("kind", "was text");
        store->SetInt("kind", 7);  // a new kind replaces the old one
    }
    auto store = Store::Open(dir.File());
    EXPECT_EQ(store->GetInt("int", 0), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("float", 0.0f), -1.5e-7f);
    // NaN is unequal to itself, so EXPECT_EQ could not pass here. The default of 0 makes a lost
    // key fail the check.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 0.0f)));
    EXPECT_EQ(store->GetFloat("inf", 0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetString("text", "-"), "Grüße, \"quoted\"");
    // The default "-" tells a stored empty string from a missing key, which would read as "-".
    EXPECT_EQ(store->GetString("empty", "-"), "");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("nul", "-"), withNul);
    EXPECT_EQ(store->GetInt("kind", 0), 7);
    // The text stored first under this key must be gone, not hidden beside the number.
    EXPECT_EQ(store->GetString("kind", "-"), "-");
    // Nine writes leave eight keys, because "kind" was written twice and counts once.
    EXPECT_EQ(store->Count(), 8u);
}

TEST(Store, MissingKeysAndOtherKindsReadAsTheDefault) {
    auto store = Store::OpenInMemory();
    store->SetInt("n", 3);
    store->SetString("s", "x");
    EXPECT_EQ(store->GetInt("absent", 42), 42);
    // A stored integer is not converted: "n" holds 3, yet asking for a float gives the default 2.5
    // and not 3.0.
    EXPECT_EQ(store->GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("n", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -1), -1);
    std::string out = "kept";
    // On a key of another kind ReadString() returns false and leaves the output as it was, so a
    // caller can fill in its default beforehand.
    EXPECT_FALSE(store->ReadString("n", out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(store->ReadString("s", out));
    EXPECT_EQ(out, "x");
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_FALSE(store->Save());  // nothing to make durable in memory
}

TEST(Store, DeletionsReachTheFile) {
    StoreTempDir dir;
    {
        auto store = Store::Open(dir.File());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        // Saving first puts "b" in the file, so the deletion below has to remove a stored row and
        // not just cancel a write that is still pending.
        ASSERT_TRUE(store->Save());
        store->DeleteKey("b");
        EXPECT_FALSE(store->HasKey("b"));
    }
    {
        auto store = Store::Open(dir.File());
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("a", 0), 1);
        // Delete-all followed by new writes in the same batch keeps only the new writes.
        store->SetInt("before", 1);
        store->DeleteAll();
        store->SetInt("after", 9);
        // The keys "a", "c" and "before" are gone from reads at once. The reopening below checks
        // that the file agrees.
        EXPECT_EQ(store->Count(), 1u);
    }
    auto store = Store::Open(dir.File());
    EXPECT_EQ(store->Count(), 1u);
    EXPECT_EQ(store->GetInt("after", 0), 9);
}

TEST(Store, SaveCommitsAtOnceAndWithoutItNothingWaitsLongerThanTheInterval) {
    // A child writes with a one-hour commit interval, saves once, writes again and is
    // killed: what Save() committed is there, the later write is not.
    StoreTempDir dir;
    // The child uses this pipe to say that both of its writes are done, so the kill cannot come
    // too early.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must never run past this block. It would go on with the parent's tests and delete
    // the shared directory through its own copy of dir.
    if (child == 0) {
        close(ready[0]);
        // The store is opened after the fork because an SQLite connection must not be carried from
        // one process into another.
        auto store = Store::Open(dir.File(), Store::Options{std::chrono::hours(1)});
        store->SetInt("saved", 1);
        store->Save();
        store->SetInt("unsaved", 2);
        const char done = 'x';
        if (write(ready[1], &done, 1) != 1) _exit(2);
        // Waiting here keeps the store open with "unsaved" still pending. Leaving the block would
        // destroy the store and could write that value out.
        pause();
        _exit(0);
    }
    // The parent gives up its copy of the write end. Otherwise a child that died early would leave
    // read() waiting for ever instead of returning 0.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before its file is opened. The status then shows that
    // the signal ended it, and not an _exit() of its own.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = Store::Open(dir.File());
    EXPECT_FALSE(store->BackupFile().has_value());
    EXPECT_EQ(store->GetInt("saved", 0), 1);
    EXPECT_FALSE(store->HasKey("unsaved"));
}

TEST(Store, AWriteGroupReachesTheFileWhole) {
    StoreTempDir dir;
    auto store = Store::Open(dir.File(), Store::Options{std::chrono::hours(1)});
    // Opens a second store on the same file, so it sees only what has been committed and none of
    // the first store's pending writes. With the one-hour interval, the timer commits nothing
    // during the test.
    auto inFile = [&](const char* key) { return Store::Open(dir.File())->HasKey(key); };
    store->SetInt("before", 1);
    {
        Store::WriteGroup group(*store);
        store->SetInt("spins", 0);
        {
            Store::WriteGroup inner(*store);
            store->SetString("gift", "coin 300");
        }
        EXPECT_EQ(store->GetString("gift", ""), "coin 300") << "reads see the group's writes at once";
        EXPECT_TRUE(store->Save());
        EXPECT_TRUE(inFile("before"));
        EXPECT_FALSE(inFile("spins")) << "a save inside the group leaves the group out";
        EXPECT_FALSE(inFile("gift")) << "an inner group ends with the outer one";
        // A deletion belongs to the group as well: "before" is already in the file from the save
        // above and leaves it only with the save after the group.
        store->DeleteKey("before");
    }
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(inFile("spins"));
    EXPECT_TRUE(inFile("gift"));
    EXPECT_FALSE(inFile("before"));
}

TEST(Store, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. They
        // return void, which the ASSERT inside the last one requires.
        void (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"text that is no database",
         [](const fs::path& f) { WriteAll(f, "this is not a database at all, just some text\n"); }},
        {"a header with garbage pages",
         [](const fs::path& f) {
             std::string bytes(8192, '\x5a');
             // The count of 16 takes in the zero byte that ends the SQLite signature. The rest
             // stays filled with 0x5a, so the file looks like a database only in its first 16
             // bytes.
             bytes.replace(0, 16, std::string("SQLite format 3\0", 16));
             WriteAll(f, bytes);
         }},
        {"a database with damaged pages",
         [](const fs::path& f) {
             auto other = Store::Open(f);
             other->SetInt("x", 1);
             other->Close();
             // Damage every page behind the first; the file header itself stays valid.
             std::string bytes = ReadAll(f);
             ASSERT_GT(bytes.size(), 4096u);
             for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xff);
             WriteAll(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreTempDir dir;
        c.make(dir.File());
        // Taken before the store opens the file, so the backup can be compared with it byte for
        // byte.
        const std::string original = ReadAll(dir.File());
        // Registered only after the file is made, so an error logged while preparing it cannot
        // satisfy the check below.
        CapturedLog log;
        {
            auto store = Store::Open(dir.File());
            EXPECT_TRUE(store->IsPersistent());
            EXPECT_EQ(store->Count(), 0u);
            ASSERT_TRUE(store->BackupFile().has_value());
            EXPECT_TRUE(fs::exists(*store->BackupFile()));
            EXPECT_EQ(ReadAll(*store->BackupFile()), original);
            EXPECT_FALSE(log.errors.empty());
            store->SetInt("fresh", 5);
        }
        // The second opening finds the replacement file readable: it names no backup and still
        // holds the value written after the recovery.
        auto reopened = Store::Open(dir.File());
        EXPECT_FALSE(reopened->BackupFile().has_value());
        EXPECT_EQ(reopened->GetInt("fresh", 0), 5);
    }
}

// Numbers written by another program (or an older build) that do not fit what the store
// holds read as the nearest value that fits, never wrapped, with one warning for them all.
TEST(Store, StoredNumbersOutOfRangeReadAsTheNearestValue) {
    StoreTempDir dir;
    {
        auto store = Store::Open(dir.File());
        // Lets the store create its own file and table, so the INSERT below has a prefs table to
        // write to.
        store->SetInt("seed", 1);
        ASSERT_TRUE(store->Save());
    }
    sqlite3* db = nullptr;
    // Raw SQLite puts in values that SetInt() and SetFloat() could not pass. 4294967396 is 2^32 +
    // 100 and would read as 100 if it wrapped; 2147483648 is one above the largest int32 and would
    // wrap to the smallest.
    ASSERT_EQ(sqlite3_open(dir.File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('over', 0, 4294967396), ('edge', 0, 2147483648),"
                           " ('under', 0, -2147483649), ('floor', 0, -9223372036854775808),"
                           " ('fits', 0, -2147483648), ('huge', 1, 1e300), ('low', 1, -1e300), ('big', 1, 3e38)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::vector<std::string> warnings;
    const int handle =
        Beatclash::Platform::AddLogListener([&](Beatclash::Platform::LogLevel level, std::string_view text) {
            if (level == Beatclash::Platform::LogLevel::Warning) warnings.emplace_back(text);
        });
    auto store = Store::Open(dir.File());
    // The listener goes before the first read, so the warning has to come from opening the store
    // and not from the getters.
    Beatclash::Platform::RemoveLogListener(handle);
    constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();
    const std::pair<const char*, std::int32_t> ints[] = {{"over", MAX},  {"edge", MAX}, {"under", MIN},
                                                         {"floor", MIN}, {"fits", MIN}, {"seed", 1}};
    for (auto [key, want] : ints) EXPECT_EQ(store->GetInt(key, 0), want) << key;
    EXPECT_EQ(store->GetFloat("huge", 0), std::numeric_limits<float>::max());
    // The lowest float is -max(), since min() for a float is the smallest positive normal value.
    EXPECT_EQ(store->GetFloat("low", 0), -std::numeric_limits<float>::max());
    EXPECT_EQ(store->GetFloat("big", 0), 3e38f);
    ASSERT_EQ(warnings.size(), 1u);
    // The six are over, edge, under, floor, huge and low. The values of fits, seed and big lie
    // within range and are not counted.
    EXPECT_NE(warnings[0].find("6 stored numbers were out of range"), std::string::npos) << warnings[0];
}

// SQLite takes a file of zero bytes for a new database, so there is nothing to move aside.
TEST(Store, AnEmptyFileIsAnEmptyDatabaseNotABrokenOne) {
    StoreTempDir dir;
    WriteAll(dir.File(), "");
    auto store = Store::Open(dir.File());
    EXPECT_FALSE(store->BackupFile().has_value());
    EXPECT_TRUE(store->IsPersistent());
}

TEST(Store, AFileThatCannotBeMadeLeavesAWorkingStoreInMemory) {
    CapturedLog log;
    // No directory can be made under /proc, even by root, so the opening fails whichever user runs
    // the test.
    auto store = Store::Open("/proc/beatclash-no-such-place/store.sqlite3");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(log.errors.empty());
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a", 0), 4);
}

// A child counts as fast as it can, telling the parent each value it has written and
// when; the parent kills it at a random moment. The reopened file must be intact and
// hold a count the child had reached at least one second before the kill. Three rounds,
// each continuing from the count the previous kill left behind.
TEST(Store, KilledWhileWritingLosesAtMostTheLastSecond) {
    StoreTempDir dir;
    std::mt19937 random(20240305);
    // Each delay is longer than a second, so some reports are already over a second old at the
    // kill. With 1300 ms, those from about the first 300 ms count.
    std::uniform_int_distribution<int> killAfterMs(1100, 1700);
    std::int32_t resumeFrom = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Sent through the pipe as raw bytes, which works because both processes run the same
        // program and share its layout.
        struct Report {
            std::int32_t counter;
            std::int64_t atNs;  // steady clock, shared by parent and child
        };
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            auto store = Store::Open(dir.File());
            std::int32_t counter = store->GetInt("counter", 0);
            while (true) {
                ++counter;
                store->SetInt("counter", counter);
                store->SetString("text", std::to_string(counter));
                // Reporting only every 64th count keeps the child busy with the store and not with
                // the pipe.
                if (counter % 64 == 0) {
                    const Report report{counter, std::chrono::steady_clock::now().time_since_epoch().count()};
                    if (write(reports[1], &report, sizeof report) != sizeof report) _exit(3);
                }
            }
        }
        // With this copy closed, read() returns 0 once the child is dead, and the loop below ends
        // instead of hanging.
        close(reports[1]);
        const auto deadline = std::chrono::milliseconds(killAfterMs(random));
        std::vector<Report> seen;
        Report report{};
        std::chrono::steady_clock::time_point start{};
        while (read(reports[0], &report, sizeof report) == sizeof report) {
            const auto at = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(report.atNs));
            // Time runs from the first report and not from the fork, so a slow opening of the
            // store does not use up the delay.
            if (seen.empty()) start = at;
            seen.push_back(report);
            if (at - start >= deadline) break;
        }
        // Read just before the signal is sent, so it is never later than the real kill and the
        // one-second limit is not set too strictly.
        const auto killedAt = std::chrono::steady_clock::now();
        kill(child, SIGKILL);
        close(reports[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
        ASSERT_FALSE(seen.empty());

        // The newest count the child had written one second before the kill.
        std::int32_t mustHave = resumeFrom;
        const auto oneSecondBefore = killedAt - std::chrono::seconds(1);
        // Reports arrive in the order they were written, so the last one that passes the test is
        // the newest.
        for (const Report& r : seen) {
            if (std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(r.atNs)) <= oneSecondBefore) {
                mustHave = r.counter;
            }
        }
        // Without this check a round with no report old enough would demand only the previous
        // count and prove nothing.
        ASSERT_GT(mustHave, resumeFrom) << "the child ran less than a second";

        auto store = Store::Open(dir.File());
        ASSERT_FALSE(store->BackupFile().has_value()) << "the killed store's file was unreadable";
        const std::int32_t counter = store->GetInt("counter", -1);
        EXPECT_GE(counter, mustHave);
        EXPECT_LE(counter, seen.back().counter + 64);
        // The text is written right after the counter; a commit may fall between the two.
        const std::int32_t text = std::stoi(store->GetString("text", "0"));
        EXPECT_TRUE(text == counter || text == counter - 1) << text << " against " << counter;
        // This store is destroyed at the end of the round, before the next fork, so the next child
        // reads this count from the file.
        resumeFrom = counter;
    }
}
