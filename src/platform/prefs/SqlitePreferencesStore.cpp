#include "platform/prefs/SqlitePreferencesStore.h"

#include "platform/paths/DataPaths.h"
#include "platform/prefs/PreferencesStoreError.h"
#include "platform/prefs/UnreadableCopyName.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;

std::string ErrnoText(int error) { return std::strerror(error); }

// Closes a descriptor on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return _fd; }
    // Closes now and reports whether the close itself succeeded (it can carry a delayed write error).
    [[nodiscard]] bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return SQLITE_TOOBIG;
    }
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Resets the statement however the step ended, so it is ready for the next use.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* _statement;
};

} // namespace

void SqlitePreferencesStore::DatabaseClose::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

void SqlitePreferencesStore::StatementFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferencesStore::SqlitePreferencesStore(fs::path file, Access access)
    : _file(fs::absolute(file).lexically_normal()), _access(access) {
    Open();
}

SqlitePreferencesStore::~SqlitePreferencesStore() = default;

void SqlitePreferencesStore::Fail(const std::string& what) const {
    throw PreferencesStoreError("preferences store " + _file.string() + ": " + what);
}

void SqlitePreferencesStore::FailDatabase(const std::string& what) const {
    Fail(what + ": " + (_database ? sqlite3_errmsg(_database.get()) : "out of memory"));
}

void SqlitePreferencesStore::Open() {
    int flags = SQLITE_OPEN_NOFOLLOW;
    if (_access == Access::ReadOnly) {
        std::error_code ignored;
        if (!fs::exists(_file, ignored)) {
            return; // nothing stored yet: an empty store, and looking must not create one
        }
        flags |= SQLITE_OPEN_READONLY;
    } else {
        try {
            DataPaths::CreatePrivateFolder(_file.parent_path());
        } catch (const fs::filesystem_error& error) {
            Fail(std::string("cannot create its folder: ") + error.what());
        }
        // Create the file ourselves so it never exists, not even for a moment, with wider rights.
        FileDescriptor fd(::open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (fd.Get() < 0) {
            Fail("cannot open: " + ErrnoText(errno));
        }
        if (::fchmod(fd.Get(), 0600) != 0) {
            Fail("cannot set its mode to 0600: " + ErrnoText(errno));
        }
        flags |= SQLITE_OPEN_READWRITE;
    }

    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(_file.c_str(), &raw, flags, nullptr);
    _database.reset(raw);
    if (opened != SQLITE_OK) {
        FailDatabase("cannot open");
    }
    sqlite3_extended_result_codes(_database.get(), 1);
    sqlite3_busy_timeout(_database.get(), kBusyTimeoutMilliseconds);

    if (_access == Access::ReadWrite) {
        // WAL: a commit is one append to the log, and a crash at any point leaves either the old or
        // the new entry, never a mix; a reader (`save show`) can look while the game writes.
        // synchronous=FULL: the log is synced at every commit, so a change the player made (a
        // purchase, an unlocked level) also survives a power cut, not only a crash of the game. A
        // save is a few hundred bytes a few times per board, so the sync costs nothing that shows.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=FULL");
        Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    }
    _select = Prepare("SELECT value FROM preferences WHERE key = ?1");
    if (_access == Access::ReadWrite) {
        _upsert = Prepare("INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    }
}

void SqlitePreferencesStore::Execute(const char* sql) {
    // Only fixed statements of this file come here; entry keys and values are always bound.
    Statement statement = Prepare(sql);
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW) {
        result = sqlite3_step(statement.get());
    }
    if (result != SQLITE_DONE) {
        FailDatabase(std::string("cannot run \"") + sql + "\"");
    }
}

SqlitePreferencesStore::Statement SqlitePreferencesStore::Prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(_database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        FailDatabase(std::string("cannot prepare \"") + sql + "\"");
    }
    return Statement(raw);
}

bool SqlitePreferencesStore::HasKey(std::string_view key) const { return GetString(key).has_value(); }

std::optional<std::string> SqlitePreferencesStore::GetString(std::string_view key) const {
    if (!_select) {
        return std::nullopt;
    }
    StatementUse use(_select.get());
    if (BindText(_select.get(), 1, key) != SQLITE_OK) {
        FailDatabase("cannot look up an entry");
    }
    const int result = sqlite3_step(_select.get());
    if (result == SQLITE_DONE) {
        return std::nullopt;
    }
    if (result != SQLITE_ROW) {
        FailDatabase("cannot read an entry");
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select.get(), 0));
    const int size = sqlite3_column_bytes(_select.get(), 0);
    return std::string(text != nullptr ? text : "", static_cast<std::size_t>(size));
}

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (!_upsert) {
        Fail("is open for reading only");
    }
    // One statement in autocommit mode is one transaction.
    StatementUse use(_upsert.get());
    if (BindText(_upsert.get(), 1, key) != SQLITE_OK || BindText(_upsert.get(), 2, value) != SQLITE_OK) {
        FailDatabase("cannot prepare a write");
    }
    if (sqlite3_step(_upsert.get()) != SQLITE_DONE) {
        FailDatabase("cannot write an entry");
    }
}

std::string SqlitePreferencesStore::KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                       std::string_view stamp) {
    if (_access == Access::ReadOnly) {
        Fail("is open for reading only");
    }
    const fs::path folder = _file.parent_path();
    for (int attempt = 1;; ++attempt) {
        const fs::path copy = folder / UnreadableCopyName(key, stamp, attempt);
        FileDescriptor fd(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (fd.Get() < 0) {
            if (errno == EEXIST) {
                continue; // never replace an earlier copy
            }
            Fail("cannot create " + copy.string() + ": " + ErrnoText(errno));
        }
        if (::fchmod(fd.Get(), 0600) != 0) {
            Fail("cannot set the mode of " + copy.string() + ": " + ErrnoText(errno));
        }
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t written = ::write(fd.Get(), text.data() + done, text.size() - done);
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                Fail("cannot write " + copy.string() + ": " + ErrnoText(errno));
            }
            done += static_cast<std::size_t>(written);
        }
        // The copy must be on disk before the caller replaces the entry it preserves.
        if (::fsync(fd.Get()) != 0 || !fd.Close()) {
            Fail("cannot complete " + copy.string() + ": " + ErrnoText(errno));
        }
        FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folderFd.Get() >= 0) {
            ::fsync(folderFd.Get());
        }
        return copy.string();
    }
}

} // namespace platform
