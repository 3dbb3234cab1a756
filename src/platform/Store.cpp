/*
 * Serves every read from an in-memory map and passes each write on to a database when there is
 * one. Open fills the map from the file, and a file that is not a database is moved aside and the
 * open tried once more. Without a database the same calls still work, but the values last only as
 * long as the object and Save returns false. Problems are reported by the database while it is
 * attached, otherwise from what was noted at opening.
 */
#include "platform/Store.h"

#include "base/Log.h"
#include "platform/StoreDatabase.h"

#include <ctime>
#include <functional>
#include <system_error>

namespace Beatclash::Platform {

namespace {

// The stamp is in UTC and counts whole seconds, so a second backup within the same second finds
// its name taken and gets "-2", the next "-3".
std::filesystem::path FreeBackupName(const std::filesystem::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".unreadable-" + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    // When the check itself fails, exists returns false and the loop ends with the current
    // candidate.
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// Moves the database and its log files aside; returns the new name of the database.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    const auto backup = FreeBackupName(file);
    std::error_code ec;
    // The database goes first: if it cannot be moved, its log files stay beside it and nothing has
    // changed.
    std::filesystem::rename(file, backup, ec);
    if (ec) {
        LogError("Store: could not move " + file.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    // SQLite finds these files by the database's name, so they take the backup's name with the
    // same suffix. One that cannot be renamed is removed, or the new database would start beside a
    // log that belongs to the old one.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, ec)) {
            std::filesystem::rename(side, backup.string() + suffix, ec);
            if (ec) std::filesystem::remove(side, ec);
        }
    }
    return backup;
}

}  // namespace

// Hashes the view itself, so a lookup needs no temporary std::string.
std::size_t Store::KeyHash::operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
}

Store::Store() = default;

Store::~Store() { Close(); }

std::unique_ptr<Store> Store::OpenInMemory() { return std::unique_ptr<Store>(new Store()); }

// The serial becomes 1 only when there is a problem to tell; with an empty text it stays as it
// was.
std::unique_ptr<Store> Store::OpenUnsaved(std::string problem) {
    std::unique_ptr<Store> store(new Store());
    store->problem_ = std::move(problem);
    if (!store->problem_.empty()) store->problemSerial_ = 1;
    return store;
}

std::unique_ptr<Store> Store::Open(const std::filesystem::path& databaseFile) { return Open(databaseFile, Options{}); }

std::unique_ptr<Store> Store::Open(const std::filesystem::path& databaseFile, Options options) {
    std::unique_ptr<Store> store(new Store());
    store->file_ = databaseFile;
    std::error_code ec;
    // create_directories returns true only when it made something, so a folder that already
    // existed keeps its permissions. Only the innermost folder is narrowed to its owner.
    if (databaseFile.has_parent_path() && !std::filesystem::exists(databaseFile.parent_path(), ec) &&
        std::filesystem::create_directories(databaseFile.parent_path(), ec)) {
        std::filesystem::permissions(databaseFile.parent_path(), std::filesystem::perms::owner_all, ec);
    }

    auto result = StoreDatabase::Open(databaseFile, store->values_, options);
    if (result.status == StoreDatabase::OpenStatus::NotADatabase) {
        store->backupFile_ = MoveAside(databaseFile);
        LogError("Store: " + databaseFile.string() + " is not a readable database (" + result.message + "); " +
                 (store->backupFile_ ? "kept it as " + store->backupFile_->string() + " and started" : "starting") +
                 " with an empty store");
        // Tried again only once the bad file is out of the way. If the move failed, the status
        // stays NotADatabase and the switch below ends with a store that saves nothing.
        if (store->backupFile_) result = StoreDatabase::Open(databaseFile, store->values_, options);
    }
    switch (result.status) {
        case StoreDatabase::OpenStatus::Ok:
            store->database_ = std::move(result.database);
            break;
        // The database is kept here, unlike in the cases below, so writes still reach it and it
        // reports the problem itself; problem_ stays empty.
        case StoreDatabase::OpenStatus::ReadOnly:
            store->database_ = std::move(result.database);
            LogError("Store: progress cannot be saved: " + result.problem + " (" + result.message + "); " +
                     databaseFile.string() + " is left as it is, read, and saving is retried");
            break;
        // No database is attached, so the problem text has to be kept in the store.
        case StoreDatabase::OpenStatus::InUse:
            store->problem_ = result.problem;
            LogError("Store: " + databaseFile.string() + " is in use by another process (" + result.message +
                     "); this run saves nothing");
            break;
        case StoreDatabase::OpenStatus::NotADatabase:
        case StoreDatabase::OpenStatus::Unavailable:
            store->problem_ = result.problem;
            LogError("Store: progress cannot be saved: " + result.problem + " (" + result.message + "); " +
                     databaseFile.string() + " is left as it is and this run saves nothing");
            break;
    }
    if (!store->problem_.empty()) store->problemSerial_ = 1;
    return store;
}

// The pointer leads into the map, so it must not be used after the key is deleted.
const Store::Value* Store::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Builds a std::string only for a new key. The new slot holds a default Value until the calling
// setter fills it.
Store::Value& Store::Slot(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    return it->second;
}

void Store::MarkWritten(std::string_view key, const Value& value) {
    if (database_) database_->Put(key, value);
}

// Kinds are never converted: a key last written by SetFloat as 3.0 gives `defaultValue` here, just
// as a missing one does.
std::int32_t Store::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const Value* value = Find(key);
    return value != nullptr && value->kind == Kind::Int ? value->intValue : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    return value != nullptr && value->kind == Kind::Float ? value->floatValue : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    return value != nullptr && value->kind == Kind::String ? value->text : std::string(defaultValue);
}

// `out` is left untouched when this returns false.
bool Store::ReadString(std::string_view key, std::string& out) const {
    const Value* value = Find(key);
    if (value == nullptr || value->kind != Kind::String) return false;
    out.assign(value->text);
    return true;
}

// The view points at the stored text without copying it, so writing or deleting the key ends its
// use; GetString returns a copy instead.
std::optional<std::string_view> Store::PeekString(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr || value->kind != Kind::String) return std::nullopt;
    return std::string_view(value->text);
}

std::optional<Store::Kind> Store::KindOf(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr) return std::nullopt;
    return value->kind;
}

bool Store::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::size_t Store::Count() const { return values_.size(); }

// A write may change the key's kind. The fields of the other kinds are reset, so nothing of the
// earlier value stays in the slot or is handed to the database.
void Store::SetInt(std::string_view key, std::int32_t value) {
    Value& slot = Slot(key);
    slot.kind = Kind::Int;
    slot.intValue = value;
    slot.floatValue = 0.0f;
    slot.text.clear();
    MarkWritten(key, slot);
}

void Store::SetFloat(std::string_view key, float value) {
    Value& slot = Slot(key);
    slot.kind = Kind::Float;
    slot.intValue = 0;
    slot.floatValue = value;
    slot.text.clear();
    MarkWritten(key, slot);
}

void Store::SetString(std::string_view key, std::string_view value) {
    Value& slot = Slot(key);
    slot.kind = Kind::String;
    slot.intValue = 0;
    slot.floatValue = 0.0f;
    slot.text.assign(value);
    MarkWritten(key, slot);
}

// The database is told even when the map lacks the key.
void Store::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    if (database_) database_->Erase(key);
}

void Store::DeleteAll() {
    values_.clear();
    if (database_) database_->EraseAll();
}

// Brackets the writes made during its lifetime, ending the group in the destructor so that an
// early return or an exception ends it too. It holds a reference, so the store must outlive it;
// with no database it does nothing.
Store::WriteGroup::WriteGroup(Store& store) : store_(store) {
    if (store_.database_) store_.database_->BeginGroup();
}

Store::WriteGroup::~WriteGroup() {
    if (store_.database_) store_.database_->EndGroup();
}

// Also false for a store that was in memory from the start, where nothing has gone wrong.
bool Store::Save() { return database_ ? database_->Save() : false; }

// A second call does nothing, so the destructor may follow an explicit Close. The map is kept:
// values stay readable, and later writes reach memory only.
void Store::Close() {
    if (!database_) return;
    database_->Close();
    database_.reset();
}

bool Store::IsPersistent() const { return database_ != nullptr; }

std::string Store::SaveProblem() const { return database_ ? database_->Problem() : problem_; }

std::uint32_t Store::SaveProblemSerial() const { return database_ ? database_->ProblemSerial() : problemSerial_; }

Store::CommitStats Store::Stats() const { return database_ ? database_->Stats() : CommitStats{}; }

}  // namespace Beatclash::Platform
