// The persistent key-value store: 32-bit integers, 32-bit floats and texts under text
// keys, kept in one SQLite database file (WAL mode). Reads are look-ups in memory; writes
// change memory at once and a background writer commits them at least every 250 ms, and
// at Save() and Close(), so a killed process loses at most its last fraction of a second
// and never leaves a damaged file.
//
// Threading: a Store is used from one thread (the main loop). Only its background writer
// runs elsewhere, and it sees nothing but the batch of writes waiting to be committed.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Beatclash::Platform {

class StoreDatabase;

class Store {
 public:
    struct Options {
        // Longest time a write waits in memory before the background writer commits it.
        std::chrono::milliseconds commitInterval{250};
    };

    enum class Kind : std::uint8_t { Int = 0, Float = 1, String = 2 };

    // How the background writer has kept up: its commits, the values they wrote, and the
    // longest one (a write waits at most the commit interval plus that).
    struct CommitStats {
        std::size_t commits = 0;
        std::size_t valuesWritten = 0;
        std::size_t largestBatch = 0;
        std::chrono::microseconds longestCommit{0};
    };

    // Opens the database file, creating it and its folder when missing. Never fails. Only a
    // file that SQLite finds is no database (or a damaged one) is moved aside as a backup
    // (BackupFile() names it) and the store starts empty. A file that cannot be written now
    // (read-only file or folder, full disk) is read and left as it is, and saving is retried
    // until it works. A file that cannot be read at all, or none that can be made, leaves
    // the store in memory only (IsPersistent() is false) and the file untouched.
    static std::unique_ptr<Store> Open(const std::filesystem::path& databaseFile);
    static std::unique_ptr<Store> Open(const std::filesystem::path& databaseFile, Options options);

    // A store that persists nothing, for tools and for tests that need no file.
    static std::unique_ptr<Store> OpenInMemory();
    // A store in memory for a game whose saved state has nowhere to go: SaveProblem() says
    // why (in the player's words), so that the game can tell the player.
    static std::unique_ptr<Store> OpenUnsaved(std::string problem);

    // Commits what is pending and closes the file.
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // A key missing, or holding a value of another kind, reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    // Copies the stored text into `out` (reusing its capacity) and returns true, or returns
    // false and leaves `out` alone when the key holds no text.
    bool ReadString(std::string_view key, std::string& out) const;
    // The stored text itself, without a copy; valid until the store is next written.
    std::optional<std::string_view> PeekString(std::string_view key) const;
    std::optional<Kind> KindOf(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    std::size_t Count() const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes made while a group is open reach the file in one commit: a process killed at
    // any moment leaves all of them there or none. Reads see them at once, as always; a
    // Save() inside the group commits only what was written before it opened. Groups nest:
    // the outermost one decides.
    class WriteGroup {
     public:
        explicit WriteGroup(Store& store);
        ~WriteGroup();
        WriteGroup(const WriteGroup&) = delete;
        WriteGroup& operator=(const WriteGroup&) = delete;

     private:
        Store& store_;
    };

    // Commits every pending write and makes it durable before returning; the application
    // calls it when it is suspended. Returns false when nothing could be made durable: the
    // store has no file, or the commit failed (then the writes stay pending and are retried).
    bool Save();

    // Save(), then stop the writer and close the file. Later writes stay in memory only.
    void Close();

    bool IsPersistent() const;
    // Why progress cannot be saved at the moment ("the disk is full", "the data folder is
    // read-only", ...); empty while saving works. Safe to ask every frame only through
    // SaveProblemSerial(), which changes each time saving stops working.
    std::string SaveProblem() const;
    std::uint32_t SaveProblemSerial() const;
    CommitStats Stats() const;
    const std::filesystem::path& File() const { return file_; }
    // Where an unreadable database was moved when this store was opened.
    const std::optional<std::filesystem::path>& BackupFile() const { return backupFile_; }

 private:
    struct Value {
        Kind kind = Kind::Int;
        std::int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept;
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    Store();
    const Value* Find(std::string_view key) const;
    Value& Slot(std::string_view key);
    void MarkWritten(std::string_view key, const Value& value);

    friend class StoreDatabase;

    std::filesystem::path file_;
    std::optional<std::filesystem::path> backupFile_;
    std::string problem_;  // a store with no database: why
    std::uint32_t problemSerial_ = 0;
    ValueMap values_;
    std::unique_ptr<StoreDatabase> database_;
};

}  // namespace Beatclash::Platform
