// The SQLite side of the key-value store: reads the whole table at open, collects the
// writes made since the last commit, and commits them from a background thread at
// least once per commit interval, or at once on Save() and Close().
#pragma once

#include "platform/Store.h"

#include <chrono>
#include <condition_variable>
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
    Unreadable,    // the file exists but is not a readable store: move it aside
    InUse,         // another process holds the file locked: leave it alone
    CannotCreate,  // no file could be made (folder missing or read-only)
  };
  struct OpenResult {
    OpenStatus status = OpenStatus::CannotCreate;
    std::string message;
    std::unique_ptr<StoreDatabase> database;
  };

  // Opens the file and loads every row into `values` (cleared first).
  static OpenResult Open(const std::filesystem::path& file, Store::ValueMap& values,
                         Store::Options options);

  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  void Put(std::string_view key, const Store::Value& value);
  void Erase(std::string_view key);
  void EraseAll();

  // Commits what is pending on the calling thread and checkpoints the log into the file.
  bool Save();
  // Stops the writer, commits, closes the connection.
  void Close();
  Store::CommitStats Stats() const;

 private:
  // Changes since the last commit: the newest value of each key, or nothing for a
  // deleted key; `clearAll` empties the table before the changes are applied.
  struct Batch {
    bool clearAll = false;
    std::unordered_map<std::string, std::optional<Store::Value>, Store::KeyHash, std::equal_to<>>
        changes;
    bool Empty() const { return !clearAll && changes.empty(); }
  };

  StoreDatabase(sqlite3* db, Store::Options options);
  // Reads every row into `values`; returns SQLITE_OK or the failing code.
  static int LoadRows(sqlite3* db, Store::ValueMap& values, std::string& message);
  bool Prepare();
  void WriterLoop();
  void NotePendingLocked();
  bool CommitPending();
  bool WriteBatch(const Batch& batch);
  bool Exec(const char* sql);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  Store::Options options_;

  std::mutex dbMutex_;  // one commit at a time, in the order the batches were taken
  std::mutex pendingMutex_;
  std::condition_variable wake_;
  Batch pending_;
  std::chrono::steady_clock::time_point firstPendingAt_{};
  bool stopping_ = false;
  bool failing_ = false;  // the last commit failed; logged once until one succeeds
  mutable std::mutex statsMutex_;
  Store::CommitStats stats_;
  std::thread writer_;
};

}  // namespace Beatclash::Platform
