#include "platform/StoreDatabase.h"

#include "platform/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Beatclash::Platform {

namespace {

// WITHOUT ROWID keeps the rows in key order inside one b-tree; "value" has no declared
// type so SQLite keeps each value in the storage class it was bound with.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

std::string ErrorText(sqlite3* db, int code) {
  std::string text = sqlite3_errstr(code);
  if (db != nullptr) {
    const char* detail = sqlite3_errmsg(db);
    if (detail != nullptr && text != detail) {
      text += ": ";
      text += detail;
    }
  }
  return text;
}

bool IsBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// quick_check answers one row "ok" for a sound file, otherwise a list of problems.
int QuickCheck(sqlite3* db, std::string& message) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) {
    message = ErrorText(db, rc);
    return rc;
  }
  rc = sqlite3_step(check);
  int result = SQLITE_OK;
  if (rc == SQLITE_ROW) {
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (answer == nullptr || std::string_view(answer) != "ok") {
      message = answer != nullptr ? answer : "integrity check failed";
      result = SQLITE_CORRUPT;
    }
  } else {
    message = ErrorText(db, rc);
    result = rc;
  }
  sqlite3_finalize(check);
  return result;
}

}  // namespace

StoreDatabase::OpenResult StoreDatabase::Open(const std::filesystem::path& file,
                                              Store::ValueMap& values, Store::Options options) {
  OpenResult result;
  values.clear();
  std::error_code ec;
  const bool existed = std::filesystem::exists(file, ec);

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  auto fail = [&](int code, std::string message) {
    result.message = std::move(message);
    if (IsBusy(code)) {
      result.status = OpenStatus::InUse;
    } else if (existed) {
      result.status = OpenStatus::Unreadable;
    } else {
      result.status = OpenStatus::CannotCreate;
    }
    sqlite3_close_v2(db);
    values.clear();
    return std::move(result);
  };
  if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));

  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);

  // journal_mode is the first statement that reads the file header, so a file that is
  // not a database fails here.
  sqlite3_stmt* journal = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(journal);
    if (rc == SQLITE_ROW) {
      const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
      if (mode == nullptr || std::string_view(mode) != "wal") {
        LogWarning("Store: the database could not switch to write-ahead logging");
      }
      rc = SQLITE_OK;
    }
  }
  std::string message;
  if (rc != SQLITE_OK) message = ErrorText(db, rc);
  sqlite3_finalize(journal);
  if (rc != SQLITE_OK) return fail(rc, message);

  // NORMAL in WAL mode survives a killed process; Save() checkpoints for power loss.
  char* error = nullptr;
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &error);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, SCHEMA, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    message = error != nullptr ? error : ErrorText(db, rc);
    sqlite3_free(error);
    return fail(rc, message);
  }
  rc = QuickCheck(db, message);
  if (rc != SQLITE_OK) return fail(rc, message);
  rc = LoadRows(db, values, message);
  if (rc != SQLITE_OK) return fail(rc, message);

  std::unique_ptr<StoreDatabase> database(new StoreDatabase(db, options));
  if (!database->Prepare()) {
    message = ErrorText(db, sqlite3_errcode(db));
    database.reset();  // closes the connection
    db = nullptr;
    result.status = existed ? OpenStatus::Unreadable : OpenStatus::CannotCreate;
    result.message = message;
    values.clear();
    return result;
  }
  database->writer_ = std::thread([raw = database.get()] { raw->WriterLoop(); });
  result.status = OpenStatus::Ok;
  result.database = std::move(database);
  return result;
}

int StoreDatabase::LoadRows(sqlite3* db, Store::ValueMap& values, std::string& message) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    message = ErrorText(db, rc);
    return rc;
  }
  std::size_t skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int keyBytes = sqlite3_column_bytes(select, 0);
    const int kind = sqlite3_column_int(select, 1);
    const int valueType = sqlite3_column_type(select, 2);
    if (keyText == nullptr) {
      ++skipped;
      continue;
    }
    Store::Value value;
    switch (kind) {
      case static_cast<int>(Store::Kind::Int):
        if (valueType != SQLITE_INTEGER) {
          ++skipped;
          continue;
        }
        value.kind = Store::Kind::Int;
        value.intValue = static_cast<std::int32_t>(sqlite3_column_int64(select, 2));
        break;
      case static_cast<int>(Store::Kind::Float):
        // SQLite stores a NaN as NULL.
        if (valueType == SQLITE_NULL) {
          value.floatValue = std::numeric_limits<float>::quiet_NaN();
        } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
          value.floatValue = static_cast<float>(sqlite3_column_double(select, 2));
        } else {
          ++skipped;
          continue;
        }
        value.kind = Store::Kind::Float;
        break;
      case static_cast<int>(Store::Kind::String): {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        const int bytes = sqlite3_column_bytes(select, 2);
        value.kind = Store::Kind::String;
        if (text != nullptr) value.text.assign(text, static_cast<std::size_t>(bytes));
        break;
      }
      default:
        ++skipped;
        continue;
    }
    values.insert_or_assign(std::string(keyText, static_cast<std::size_t>(keyBytes)),
                            std::move(value));
  }
  if (rc != SQLITE_DONE) message = ErrorText(db, rc);
  sqlite3_finalize(select);
  if (skipped > 0) {
    LogWarning("Store: skipped " + std::to_string(skipped) + " stored values of an unknown form");
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

StoreDatabase::StoreDatabase(sqlite3* db, Store::Options options) : db_(db), options_(options) {}

StoreDatabase::~StoreDatabase() { Close(); }

bool StoreDatabase::Prepare() {
  return sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                            "value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1,
                            SQLITE_PREPARE_PERSISTENT, &remove_, nullptr) == SQLITE_OK;
}

void StoreDatabase::NotePendingLocked() {
  if (pending_.Empty()) firstPendingAt_ = std::chrono::steady_clock::now();
}

void StoreDatabase::Put(std::string_view key, const Store::Value& value) {
  std::lock_guard lock(pendingMutex_);
  const bool wake = pending_.Empty();
  NotePendingLocked();
  auto it = pending_.changes.find(key);
  if (it == pending_.changes.end()) {
    pending_.changes.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  if (wake) wake_.notify_one();
}

void StoreDatabase::Erase(std::string_view key) {
  std::lock_guard lock(pendingMutex_);
  const bool wake = pending_.Empty();
  NotePendingLocked();
  auto it = pending_.changes.find(key);
  if (it == pending_.changes.end()) {
    pending_.changes.emplace(std::string(key), std::nullopt);
  } else {
    it->second.reset();
  }
  if (wake) wake_.notify_one();
}

void StoreDatabase::EraseAll() {
  std::lock_guard lock(pendingMutex_);
  const bool wake = pending_.Empty();
  NotePendingLocked();
  pending_.changes.clear();
  pending_.clearAll = true;
  if (wake) wake_.notify_one();
}

void StoreDatabase::WriterLoop() {
  std::unique_lock lock(pendingMutex_);
  while (!stopping_) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.Empty(); });
    if (stopping_) break;
    // Let writes gather for one interval after the first of them, then commit them all.
    const auto due = firstPendingAt_ + options_.commitInterval;
    wake_.wait_until(lock, due, [this] { return stopping_; });
    if (stopping_) break;
    lock.unlock();
    CommitPending();
    lock.lock();
  }
}

bool StoreDatabase::CommitPending() {
  std::lock_guard dbLock(dbMutex_);
  if (db_ == nullptr) return false;
  Batch batch;
  {
    std::lock_guard lock(pendingMutex_);
    std::swap(batch, pending_);
  }
  if (batch.Empty()) return true;
  const auto started = std::chrono::steady_clock::now();
  if (WriteBatch(batch)) {
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    {
      std::lock_guard statsLock(statsMutex_);
      ++stats_.commits;
      stats_.valuesWritten += batch.changes.size();
      stats_.largestBatch = std::max(stats_.largestBatch, batch.changes.size());
      stats_.longestCommit = std::max(stats_.longestCommit, took);
    }
    if (failing_) LogInfo("Store: saving works again");
    failing_ = false;
    return true;
  }
  if (!failing_) {
    LogError("Store: could not save to the database (" + ErrorText(db_, sqlite3_errcode(db_)) +
             "); the values stay in memory and saving is retried");
  }
  failing_ = true;
  // Put the batch back under the writes made meanwhile, which are newer.
  std::lock_guard lock(pendingMutex_);
  if (!pending_.clearAll) {
    const bool wasEmpty = pending_.Empty();
    for (auto& [key, value] : pending_.changes) batch.changes.insert_or_assign(key, std::move(value));
    pending_.changes = std::move(batch.changes);
    pending_.clearAll = batch.clearAll;
    if (wasEmpty) firstPendingAt_ = std::chrono::steady_clock::now();
  }
  return false;
}

bool StoreDatabase::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool StoreDatabase::WriteBatch(const Batch& batch) {
  if (!Exec("BEGIN IMMEDIATE")) return false;
  bool ok = !batch.clearAll || Exec("DELETE FROM prefs");
  for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* stmt = value ? upsert_ : remove_;
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_int(stmt, 2, static_cast<int>(value->kind));
      switch (value->kind) {
        case Store::Kind::Int:
          sqlite3_bind_int(stmt, 3, value->intValue);
          break;
        case Store::Kind::Float:
          sqlite3_bind_double(stmt, 3, value->floatValue);
          break;
        case Store::Kind::String:
          sqlite3_bind_text(stmt, 3, value->text.data(), static_cast<int>(value->text.size()),
                            SQLITE_STATIC);
          break;
      }
    }
    ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
  if (ok && Exec("COMMIT")) return true;
  Exec("ROLLBACK");
  return false;
}

bool StoreDatabase::Save() {
  const bool committed = CommitPending();
  std::lock_guard dbLock(dbMutex_);
  if (db_ == nullptr) return false;
  // A checkpoint syncs the log and then the database file.
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return committed && (rc == SQLITE_OK || IsBusy(rc));
}

Store::CommitStats StoreDatabase::Stats() const {
  std::lock_guard statsLock(statsMutex_);
  return stats_;
}

void StoreDatabase::Close() {
  {
    std::lock_guard lock(pendingMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  if (db_ == nullptr) return;
  if (!CommitPending()) LogError("Store: values written since the last save were lost at close");
  std::lock_guard dbLock(dbMutex_);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace Beatclash::Platform
