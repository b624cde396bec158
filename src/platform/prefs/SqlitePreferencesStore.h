#pragma once

#include "platform/prefs/IPreferencesStore.h"

#include <filesystem>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The preferences store on disk: one SQLite file holding one table of text entries. Its folder is
// created with mode 0700 and the file (with SQLite's companion files) has mode 0600. Unreadable
// copies are written beside it in the same folder.
class SqlitePreferencesStore final : public IPreferencesStore {
public:
    enum class Access {
        ReadWrite,
        // Looks only and writes nothing at all, not even SQLite's -wal and -shm companions: the
        // entries (the write-ahead log's newest ones included) are read once when the store opens.
        // A missing file, or a file without the table, reads as an empty store. Refuses writes.
        ReadOnly,
    };

    // Throws PreferencesStoreError when the file cannot be opened or is not a preferences store
    // (the error's fault tells which).
    explicit SqlitePreferencesStore(std::filesystem::path file, Access access = Access::ReadWrite);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] std::string KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                 std::string_view stamp) override;

    [[nodiscard]] const std::filesystem::path& GetFile() const { return _file; }
    // Whether the file held the table of entries (false for a read-only look at a missing file or
    // at a database without it).
    [[nodiscard]] bool HasTable() const { return _hasTable; }

private:
    struct DatabaseClose {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseClose>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

    void OpenForWriting();
    void CheckBeforeWriting(std::int64_t size);
    void OpenForLooking();
    void ReadEveryEntry(const std::filesystem::path& file, bool immutable);
    void OpenDatabase(const std::filesystem::path& file, const std::string& uriQuery, int flags);
    void Execute(const char* sql);
    [[nodiscard]] Statement Prepare(const char* sql) const;
    [[noreturn]] void Fail(const std::string& what) const;
    // Adds SQLite's own account of the last failure and tells an unusable file from the rest.
    [[noreturn]] void FailDatabase(const std::string& what) const;
    [[noreturn]] void FailDatabase(const std::string& what, int result) const;

    std::filesystem::path _file;
    Access _access;
    Database _database;
    // Prepared once and reused; read-write stores only.
    Statement _select;
    Statement _upsert;
    // A read-only look keeps what it read.
    std::map<std::string, std::string, std::less<>> _entries;
    bool _hasTable = false;
};

} // namespace platform
