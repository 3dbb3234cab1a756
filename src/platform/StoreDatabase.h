// The SQLite side of the key-value store: reads the whole table at open, collects the
// writes made since the last commit, and commits them from a background thread at
// least once per commit interval, or at once on Save() and Close().
#pragma once

#include "platform/Store.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Beatclash::Platform {

class StoreDatabase {
 public:
    enum class OpenStatus {
        Ok,
        NotADatabase,  // SQLite says the file is no database or a damaged one: move it aside
        ReadOnly,      // read, but cannot be written now (read-only file or folder, full disk):
                       // the database is open for reading and retries writing
        InUse,         // another process holds the file locked: leave it alone
        Unavailable,   // cannot be read at all (permissions, a folder in its place, no file
                       // could be made): leave it alone and save nothing this run
    };
    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::string message;  // SQLite's words, for the log
        std::string problem;  // the player's words: why progress cannot be saved
        std::unique_ptr<StoreDatabase> database;
    };

    // Opens the file and loads every row into `values` (cleared first).
    static OpenResult Open(const std::filesystem::path& file, Store::ValueMap& values, Store::Options options);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    void Put(std::string_view key, const Store::Value& value);
    void Erase(std::string_view key);
    void EraseAll();
    // Between these, changes are held back on the calling thread and then handed to the
    // writer all at once, so they land in the same commit.
    void BeginGroup() { ++groupDepth_; }
    void EndGroup();

    // Commits what is pending on the calling thread and checkpoints the log into the file.
    bool Save();
    // Why saving does not work at the moment, in the player's words; empty while it works.
    std::string Problem() const;
    // Counts the times saving has stopped working; a watcher that sees it change shows Problem().
    std::uint32_t ProblemSerial() const { return problemSerial_.load(std::memory_order_acquire); }
    // Stops the writer, commits, closes the connection.
    void Close();
    Store::CommitStats Stats() const;

 private:
    // Changes since the last commit: the newest value of each key, or nothing for a
    // deleted key; `clearAll` empties the table before the changes are applied.
    struct Batch {
        bool clearAll = false;
        std::unordered_map<std::string, std::optional<Store::Value>, Store::KeyHash, std::equal_to<>> changes;
        bool Empty() const { return !clearAll && changes.empty(); }
    };

    StoreDatabase(sqlite3* db, Store::Options options, std::filesystem::path file, bool readOnly);
    // Reads every row into `values`; returns SQLITE_OK or the failing code.
    static int LoadRows(sqlite3* db, Store::ValueMap& values, std::string& message);
    bool Prepare();
    void WriterLoop();
    void NotePendingLocked();
    // `retryNow` skips the spacing of attempts to reopen a read-only file for writing.
    bool CommitPending(bool retryNow = false);
    // SQLITE_OK, or the code of the first failure with SQLite's words in `message`.
    int WriteBatch(const Batch& batch, std::string& message);
    bool Exec(const char* sql);
    // Tries to turn a read-only connection into a writable one; true when it is writable.
    bool ReopenForWriting();
    void SetProblem(std::string problem);

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    bool readOnly_ = false;
    std::chrono::steady_clock::time_point nextReopenAt_{};
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    Store::Options options_;

    std::mutex dbMutex_;  // one commit at a time, in the order the batches were taken
    std::mutex pendingMutex_;
    std::condition_variable wake_;
    Batch pending_;
    // The open write group's changes: touched only by the thread that writes the store.
    int groupDepth_ = 0;
    Batch grouped_;
    std::chrono::steady_clock::time_point firstPendingAt_{};
    bool stopping_ = false;
    bool failing_ = false;  // the last commit failed; logged once until one succeeds
    mutable std::mutex problemMutex_;
    std::string problem_;
    std::atomic<std::uint32_t> problemSerial_{0};
    mutable std::mutex statsMutex_;
    Store::CommitStats stats_;
    std::thread writer_;
};

}  // namespace Beatclash::Platform
