#include "platform/StoreDatabase.h"

#include "base/Log.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

// Only these mean the file holds no readable database; every other failure (permissions,
// read-only media, a full disk, a lock) says nothing about the file's content.
bool IsNotADatabase(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why progress cannot be saved, in words a player understands. SQLite's codes do not tell
// a read-only folder from a read-only file or a refused permission; the file system does.
std::string ProblemText(int code, const std::filesystem::path& file) {
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL) return "the disk is full";
    if (IsBusy(code)) return "another program is using the save file";
    std::error_code ec;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // A full disk often shows as an I/O error of the log files rather than as "full".
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0 && !(space.f_flag & ST_RDONLY) &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < 64 * 1024) {
        return "the disk is full";
    }
    if (std::filesystem::is_directory(file, ec)) return "a folder stands where the save file belongs";
    if (::access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES))
        return "the data folder is read-only";
    if (std::filesystem::exists(file, ec)) {
        if (::access(file.c_str(), R_OK) != 0) return "the save file cannot be read (permission denied)";
        if (::access(file.c_str(), W_OK) != 0)
            return errno == EROFS ? "the data folder is read-only" : "the save file is read-only";
    }
    if (primary == SQLITE_IOERR) return "the disk could not be written";
    return std::string("the save file cannot be used (") + sqlite3_errstr(code) + ")";
}

// The path as a URI of our own (percent-encoded, never taken from outside), with `query`.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// The database and its log read through copies in a private temporary folder, where SQLite
// can make the shared-memory file it needs to apply the log, then held in memory: the
// connection returned touches no file. Null when any step fails.
sqlite3* ReadThroughCopy(const std::filesystem::path& file, const std::filesystem::path& log) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "beatclash-store-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) return nullptr;
    const std::filesystem::path folder = pattern;
    const std::filesystem::path copy = folder / "store.sqlite3";
    sqlite3* memory = nullptr;
    if (std::filesystem::copy_file(file, copy, ec) && std::filesystem::copy_file(log, copy.string() + "-wal", ec)) {
        sqlite3* source = nullptr;
        if (sqlite3_open_v2(copy.c_str(), &source, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
            sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
            sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main");
            const bool copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            const bool finished = backup != nullptr && sqlite3_backup_finish(backup) == SQLITE_OK;
            if (!copied || !finished) {
                sqlite3_close_v2(memory);
                memory = nullptr;
            }
        }
        sqlite3_close_v2(source);
    }
    std::filesystem::remove_all(folder, ec);
    return memory;
}

// A read-only connection to the file. WAL mode wants its shared-memory file beside the
// database; in a read-only folder that cannot be made. Without a log the file is then read
// as immutable. With a log it never is: immutable reading ignores the log, so it would show
// (and later save over) progress older than the last commit. The log is applied to copies
// instead; when even that fails nothing is read and the store saves nothing.
sqlite3* OpenForReading(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return db;
    }
    sqlite3_close_v2(db);
    db = nullptr;
    std::error_code ec;
    const std::filesystem::path log = file.string() + "-wal";
    if (std::filesystem::exists(log, ec) || ec) {
        if (sqlite3* copy = ReadThroughCopy(file, log)) return copy;
        LogError("Store: the save file and its log cannot be read together here; nothing is read or saved");
        return nullptr;
    }
    const std::string uri = FileUri(file, "immutable=1");
    if (sqlite3_open_v2(uri.c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        return db;
    }
    sqlite3_close_v2(db);
    return nullptr;
}

// A stored number beyond what the value holds reads as the nearest one it can hold (a coin
// count of 2^32 + 100 as 2147483647, never as 100), counted for one warning per load.
std::int32_t NearestInt32(std::int64_t stored, std::size_t& outOfRange) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    if (stored >= low && stored <= high) return static_cast<std::int32_t>(stored);
    ++outOfRange;
    return static_cast<std::int32_t>(stored < low ? low : high);
}

float NearestFloat(double stored, std::size_t& outOfRange) {
    constexpr double high = std::numeric_limits<float>::max();
    if (!(std::fabs(stored) > high) || std::isinf(stored)) return static_cast<float>(stored);
    ++outOfRange;
    return static_cast<float>(stored < 0 ? -high : high);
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

namespace {

// Opens the file for reading and writing, switched to write-ahead logging, with the table
// made and the file checked. Returns SQLITE_OK with `db` set, or the failing code (the
// connection closed) with SQLite's words in `message`.
int OpenWritable(const std::filesystem::path& file, sqlite3*& db, std::string& message) {
    db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    auto fail = [&](int code, std::string text) {
        message = std::move(text);
        sqlite3_close_v2(db);
        db = nullptr;
        return code;
    };
    if (rc != SQLITE_OK) return fail(rc, ErrorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    // SQLite quietly opens a write-protected file for reading only; that is no writable store.
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is write-protected");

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
    std::string text;
    if (rc != SQLITE_OK) text = ErrorText(db, rc);
    sqlite3_finalize(journal);
    if (rc != SQLITE_OK) return fail(rc, text);

    // NORMAL in WAL mode survives a killed process; Save() checkpoints for power loss.
    char* error = nullptr;
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, &error);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, SCHEMA, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        text = error != nullptr ? error : ErrorText(db, rc);
        sqlite3_free(error);
        return fail(rc, text);
    }
    rc = QuickCheck(db, text);
    if (rc != SQLITE_OK) return fail(rc, text);
    return SQLITE_OK;
}

}  // namespace

StoreDatabase::OpenResult StoreDatabase::Open(const std::filesystem::path& given, Store::ValueMap& values,
                                              Store::Options options) {
    OpenResult result;
    values.clear();
    // Always an absolute path: SQLite would take a name that starts with "file:" as a URI,
    // and then a folder named so would not be the folder the store is in.
    std::error_code ec;
    std::filesystem::path file = std::filesystem::absolute(given, ec);
    if (ec) file = given;
    // A link in the store's place could send the player's progress into any file the link
    // names; it is refused (SQLite's own opens refuse one that appears later).
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
        result.message = "the save file is a symbolic link";
        result.problem = "the save file is a link to another file";
        return result;
    }
    const bool existed = std::filesystem::exists(file, ec);
    if (!existed) {
        // Made here, so that it is the owner's only from the first byte; SQLite takes an empty
        // file as an empty database and gives its log files the same mode.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }

    sqlite3* db = nullptr;
    std::string message;
    int rc = OpenWritable(file, db, message);
    if (rc == SQLITE_OK) {
        rc = LoadRows(db, values, message);
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
    bool readOnly = false;
    if (rc != SQLITE_OK && !IsNotADatabase(rc) && !IsBusy(rc) && existed && !std::filesystem::is_directory(file, ec)) {
        // The file is there but cannot be written now: read what it holds and retry writing.
        values.clear();
        const int writeFailure = rc;
        const std::string writeMessage = message;
        if (sqlite3* reader = OpenForReading(file)) {
            std::string readMessage;
            int readRc = QuickCheck(reader, readMessage);
            if (readRc == SQLITE_OK) readRc = LoadRows(reader, values, readMessage);
            if (readRc == SQLITE_OK) {
                db = reader;
                readOnly = true;
                rc = SQLITE_OK;
            } else {
                sqlite3_close_v2(reader);
                values.clear();
                if (IsNotADatabase(readRc)) {
                    rc = readRc;
                    message = readMessage;
                }
            }
        }
        result.problem = ProblemText(writeFailure, file);
        if (rc != SQLITE_OK) message = writeMessage;
    }
    if (rc != SQLITE_OK) {
        result.message = message;
        if (result.problem.empty()) result.problem = ProblemText(rc, file);
        result.status = IsBusy(rc)                      ? OpenStatus::InUse
                        : existed && IsNotADatabase(rc) ? OpenStatus::NotADatabase
                                                        : OpenStatus::Unavailable;
        values.clear();
        return result;
    }

    std::unique_ptr<StoreDatabase> database(new StoreDatabase(db, options, file, readOnly));
    if (!readOnly && !database->Prepare()) {
        result.message = ErrorText(db, sqlite3_errcode(db));
        result.problem = ProblemText(sqlite3_errcode(db), file);
        database.reset();  // closes the connection
        result.status = OpenStatus::Unavailable;
        values.clear();
        return result;
    }
    if (readOnly) {
        result.status = OpenStatus::ReadOnly;
        result.message = message;
        database->SetProblem(result.problem);
        database->failing_ = true;  // the store logs the fault once; retries stay quiet until they work
    } else {
        result.status = OpenStatus::Ok;
    }
    database->writer_ = std::thread([raw = database.get()] { raw->WriterLoop(); });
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
    std::size_t outOfRange = 0;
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
                value.intValue = NearestInt32(sqlite3_column_int64(select, 2), outOfRange);
                break;
            case static_cast<int>(Store::Kind::Float):
                // SQLite stores a NaN as NULL.
                if (valueType == SQLITE_NULL) {
                    value.floatValue = std::numeric_limits<float>::quiet_NaN();
                } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                    value.floatValue = NearestFloat(sqlite3_column_double(select, 2), outOfRange);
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
        values.insert_or_assign(std::string(keyText, static_cast<std::size_t>(keyBytes)), std::move(value));
    }
    if (rc != SQLITE_DONE) message = ErrorText(db, rc);
    sqlite3_finalize(select);
    if (skipped > 0) {
        LogWarning("Store: skipped " + std::to_string(skipped) + " stored values of an unknown form");
    }
    if (outOfRange > 0) {
        LogWarning("Store: " + std::to_string(outOfRange) +
                   " stored numbers were out of range and are read as the nearest value that fits");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

StoreDatabase::StoreDatabase(sqlite3* db, Store::Options options, std::filesystem::path file, bool readOnly)
    : db_(db), file_(std::move(file)), readOnly_(readOnly), options_(options) {}

std::string StoreDatabase::Problem() const {
    std::lock_guard lock(problemMutex_);
    return problem_;
}

void StoreDatabase::SetProblem(std::string problem) {
    std::lock_guard lock(problemMutex_);
    if (problem_.empty() && !problem.empty()) problemSerial_.fetch_add(1, std::memory_order_release);
    problem_ = std::move(problem);
}

bool StoreDatabase::ReopenForWriting() {
    // A failed attempt costs a few file operations; they are spaced out while the fault lasts.
    const auto now = std::chrono::steady_clock::now();
    if (now < nextReopenAt_) return false;
    nextReopenAt_ = now + std::chrono::seconds(2);
    sqlite3* writable = nullptr;
    std::string message;
    if (OpenWritable(file_, writable, message) != SQLITE_OK) return false;
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = writable;
    if (!Prepare()) return false;
    readOnly_ = false;
    return true;
}

StoreDatabase::~StoreDatabase() { Close(); }

bool StoreDatabase::Prepare() {
    return sqlite3_prepare_v3(db_,
                              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                              "value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                              nullptr) == SQLITE_OK;
}

void StoreDatabase::NotePendingLocked() {
    if (pending_.Empty()) firstPendingAt_ = std::chrono::steady_clock::now();
}

void StoreDatabase::Put(std::string_view key, const Store::Value& value) {
    if (groupDepth_ > 0) {
        grouped_.changes.insert_or_assign(std::string(key), value);
        return;
    }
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
    if (groupDepth_ > 0) {
        grouped_.changes.insert_or_assign(std::string(key), std::nullopt);
        return;
    }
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
    if (groupDepth_ > 0) {
        grouped_.changes.clear();
        grouped_.clearAll = true;
        return;
    }
    std::lock_guard lock(pendingMutex_);
    const bool wake = pending_.Empty();
    NotePendingLocked();
    pending_.changes.clear();
    pending_.clearAll = true;
    if (wake) wake_.notify_one();
}

void StoreDatabase::EndGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0 || grouped_.Empty()) return;
    std::lock_guard lock(pendingMutex_);
    const bool wake = pending_.Empty();
    NotePendingLocked();
    if (grouped_.clearAll) {
        pending_.changes.clear();
        pending_.clearAll = true;
    }
    for (auto& [key, value] : grouped_.changes) pending_.changes.insert_or_assign(key, std::move(value));
    grouped_ = Batch{};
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

bool StoreDatabase::CommitPending(bool retryNow) {
    std::lock_guard dbLock(dbMutex_);
    if (db_ == nullptr) return false;
    if (retryNow) nextReopenAt_ = {};
    Batch batch;
    {
        std::lock_guard lock(pendingMutex_);
        std::swap(batch, pending_);
    }
    if (batch.Empty()) return true;
    const auto started = std::chrono::steady_clock::now();
    int code = SQLITE_OK;
    std::string message;
    if (readOnly_ && !ReopenForWriting()) {
        code = SQLITE_READONLY;
        message = "the file is open for reading only";
    } else {
        code = WriteBatch(batch, message);
    }
    if (code == SQLITE_OK) {
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
        {
            std::lock_guard statsLock(statsMutex_);
            ++stats_.commits;
            stats_.valuesWritten += batch.changes.size();
            stats_.largestBatch = std::max(stats_.largestBatch, batch.changes.size());
            stats_.longestCommit = std::max(stats_.longestCommit, took);
        }
        if (failing_ || !Problem().empty()) LogInfo("Store: saving works again");
        failing_ = false;
        SetProblem({});
        return true;
    }
    if (!failing_) {
        const std::string problem = readOnly_ && !Problem().empty() ? Problem() : ProblemText(code, file_);
        LogError("Store: progress cannot be saved: " + problem + " (" + message +
                 "); the values stay in memory and saving is retried");
        SetProblem(problem);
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

bool StoreDatabase::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

int StoreDatabase::WriteBatch(const Batch& batch, std::string& message) {
    // The code and words of the first failure are kept before anything else runs: a rollback
    // would replace them with its own.
    int failure = SQLITE_OK;
    auto step = [&](int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && failure == SQLITE_OK) {
            failure = rc;
            message = ErrorText(db_, rc);
        }
        return failure == SQLITE_OK;
    };
    if (!step(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))) return failure;
    bool ok = !batch.clearAll || step(sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr));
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
                    sqlite3_bind_text(stmt, 3, value->text.data(), static_cast<int>(value->text.size()), SQLITE_STATIC);
                    break;
            }
        }
        ok = step(sqlite3_step(stmt));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (ok && step(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr))) return SQLITE_OK;
    // SQLite ends the transaction by itself after some failures (a full disk among them);
    // only one still open is rolled back.
    if (sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
    return failure;
}

bool StoreDatabase::Save() {
    const bool committed = CommitPending(true);  // an explicit save tries at once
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
    if (!CommitPending(true)) LogError("Store: values written since the last save were lost at close");
    std::lock_guard dbLock(dbMutex_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace Beatclash::Platform
