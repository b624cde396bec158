#pragma once

#include "platform/prefs/IPreferencesStore.h"

#include <filesystem>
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
        // Looks only: creates nothing (a missing file reads as an empty store) and refuses writes.
        ReadOnly,
    };

    // Throws PreferencesStoreError when the file cannot be opened or is not a preferences store.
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

private:
    struct DatabaseClose {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseClose>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

    void Open();
    void Execute(const char* sql);
    [[nodiscard]] Statement Prepare(const char* sql) const;
    [[noreturn]] void Fail(const std::string& what) const;
    // Adds SQLite's own account of the last failure.
    [[noreturn]] void FailDatabase(const std::string& what) const;

    std::filesystem::path _file;
    Access _access;
    Database _database;
    // Prepared once and reused; none while a read-only store has no file.
    Statement _select;
    Statement _upsert;
};

} // namespace platform
