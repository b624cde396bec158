#include "platform/prefs/SqlitePreferencesStore.h"

#include "platform/paths/DataPaths.h"
#include "platform/prefs/PreferencesStoreError.h"
#include "platform/prefs/StoreFiles.h"
#include "platform/prefs/UnreadableCopyName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;
using Fault = PreferencesStoreError::Fault;

namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;
constexpr const char* kUpsert = "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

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

bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A path as an SQLite URI file name: everything but plain characters percent-encoded, so a '?' or
// '#' in a folder name cannot turn into a parameter.
std::string FileUri(const fs::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri.push_back(c);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[byte >> 4]);
            uri.push_back(kHex[byte & 0x0F]);
        }
    }
    uri.push_back('?');
    uri.append(query);
    return uri;
}

// A private scratch folder, removed with what is in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "zelvoria-look-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~ScratchFolder() {
        if (!_path.empty()) {
            std::error_code ignored;
            fs::remove_all(_path, ignored);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

} // namespace

void SqlitePreferencesStore::DatabaseClose::operator()(sqlite3* database) const { sqlite3_close_v2(database); }

void SqlitePreferencesStore::StatementFinalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferencesStore::SqlitePreferencesStore(fs::path file, Access access)
    : _file(fs::absolute(file).lexically_normal()), _access(access) {
    if (_access == Access::ReadWrite) {
        OpenForWriting();
    } else {
        OpenForLooking();
    }
}

SqlitePreferencesStore::~SqlitePreferencesStore() = default;

void SqlitePreferencesStore::Fail(const std::string& what) const {
    throw PreferencesStoreError("preferences store " + _file.string() + ": " + what);
}

void SqlitePreferencesStore::FailDatabase(const std::string& what) const {
    FailDatabase(what, _database ? sqlite3_extended_errcode(_database.get()) : SQLITE_NOMEM);
}

void SqlitePreferencesStore::FailDatabase(const std::string& what, int result) const {
    const int primary = result & 0xFF;
    Fault fault = Fault::Unavailable;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        fault = Fault::Unreadable;
    } else if (primary == SQLITE_FULL) {
        fault = Fault::NoSpace;
    }
    const std::string cause = _database ? sqlite3_errmsg(_database.get()) : sqlite3_errstr(result);
    throw PreferencesStoreError("preferences store " + _file.string() + ": " + what + ": " + cause, fault);
}

void SqlitePreferencesStore::OpenForWriting() {
    try {
        DataPaths::CreatePrivateFolder(_file.parent_path());
    } catch (const fs::filesystem_error& error) {
        Fail(std::string("cannot create its folder: ") + error.what());
    }
    // SQLite keeps its log beside the file: without the right to create files there no write can
    // succeed, and saying so beats SQLite's "unable to open database file".
    if (::access(_file.parent_path().c_str(), W_OK) != 0) {
        Fail("cannot write in the data folder (" + ErrnoText(errno) + ")");
    }
    struct stat info {};
    if (::lstat(_file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        const char* what = S_ISDIR(info.st_mode)   ? "is a folder, not a store file"
                           : S_ISLNK(info.st_mode) ? "is a symbolic link, which the game does not follow"
                                                   : "is not a regular file";
        throw PreferencesStoreError("preferences store " + _file.string() + ": " + what, Fault::Unreadable);
    }
    const bool existing = ::lstat(_file.c_str(), &info) == 0 && info.st_size > 0;
    if (existing) {
        CheckBeforeWriting(info.st_size);
    }
    {
        // Create the file ourselves so it never exists, not even for a moment, with wider rights.
        FileDescriptor fd(::open(_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (fd.Get() < 0) {
            const int error = errno;
            const Fault fault = error == ELOOP || error == EISDIR ? Fault::Unreadable : Fault::Unavailable;
            throw PreferencesStoreError("preferences store " + _file.string() + ": cannot open: " + ErrnoText(error),
                                        fault);
        }
        if (::fchmod(fd.Get(), 0600) != 0) {
            Fail("cannot set its mode to 0600: " + ErrnoText(errno));
        }
    }
    OpenDatabase(_file, "", SQLITE_OPEN_READWRITE);

    // WAL: a commit is one append to the log, and a crash at any point leaves either the old or
    // the new entry, never a mix; a reader (`save show`) can look while the game writes.
    // synchronous=FULL: the log is synced at every commit, so a change the player made (a
    // purchase, an unlocked level) also survives a power cut, not only a crash of the game.
    Execute("PRAGMA journal_mode=WAL");
    Execute("PRAGMA synchronous=FULL");
    // The log is copied into the file after every save (a save is one commit of a page or two)
    // and then written over from its start, so it stays a few pages long: SQLite's default lets
    // it grow to about 4 MB first, which on a nearly full disk takes the last free byte and then
    // every save fails. A log that did grow (a reader held it) is cut back when it restarts.
    Execute("PRAGMA wal_autocheckpoint=1");
    Execute("PRAGMA journal_size_limit=32768");
    Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    _select = Prepare("SELECT value FROM preferences WHERE key = ?1");
    _upsert = Prepare(kUpsert);
    _hasTable = true;
}

void SqlitePreferencesStore::CheckBeforeWriting(std::int64_t size) {
    // Everything here only reads, on a connection that cannot write: a file found unusable must be
    // moved aside exactly as it was, so nothing may be written into it (nor its log played into it)
    // before the verdict.
    {
        static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
        std::string head(kMagic.size(), '\0');
        FileDescriptor fd(::open(_file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        const ssize_t got = fd.Get() < 0 ? -1 : ::read(fd.Get(), head.data(), head.size());
        if (got < 0) {
            Fail("cannot be read: " + ErrnoText(errno));
        }
        if (size < 100 || head != kMagic) {
            throw PreferencesStoreError("preferences store " + _file.string() + ": is not an SQLite database",
                                        Fault::Unreadable);
        }
    }
    OpenDatabase(_file, "mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    sqlite3_db_config(_database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    {
        // A file cut short can still open and even answer for the pages it kept; the check reads
        // them all (a few pages: it costs nothing) so the damage shows now, not at some later save.
        const Statement check = Prepare("PRAGMA quick_check");
        const int result = sqlite3_step(check.get());
        if (result != SQLITE_ROW) {
            FailDatabase("cannot be checked", result);
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (verdict == nullptr || std::string_view(verdict) != "ok") {
            throw PreferencesStoreError("preferences store " + _file.string() +
                                            ": is damaged: " + (verdict != nullptr ? verdict : "no verdict"),
                                        Fault::Unreadable);
        }
    }
    {
        const Statement table =
            Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
        if (sqlite3_step(table.get()) == SQLITE_ROW && sqlite3_column_int(table.get(), 0) > 0) {
            try {
                (void)Prepare("SELECT value FROM preferences WHERE key = ?1");
                (void)Prepare(kUpsert);
            } catch (const PreferencesStoreError& error) {
                // The table is there but not in the shape this game writes (a column missing).
                throw PreferencesStoreError(error.what(), Fault::Unreadable);
            }
        }
    }
    _database.reset();
}

void SqlitePreferencesStore::OpenForLooking() {
    struct stat info {};
    if (::lstat(_file.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return; // nothing stored yet: an empty store, and looking must not create one
        }
        Fail("cannot be looked at: " + ErrnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw PreferencesStoreError("preferences store " + _file.string() +
                                        (S_ISDIR(info.st_mode) ? ": is a folder, not a store file"
                                                               : ": is not a regular file (a link is not followed)"),
                                    Fault::Unreadable);
    }
    const fs::path log = _file.string() + "-wal";
    struct stat logInfo {};
    if (::lstat(log.c_str(), &logInfo) != 0 || logInfo.st_size == 0) {
        // Everything is in the file itself (an empty log holds nothing): an immutable read opens
        // no companion at all.
        ReadEveryEntry(_file, true);
        return;
    }
    if (Exists(_file.string() + "-shm")) {
        // Both companions there, perhaps a game running: read alongside it as any reader does.
        try {
            ReadEveryEntry(_file, false);
            return;
        } catch (const PreferencesStoreError& error) {
            if (error.IsUnreadable()) {
                throw;
            }
        }
    }
    // A log without its index (or one this look may not use): SQLite would create or write the
    // index beside the store. Read a copy of the two files instead; no game holds them now, or the
    // index would be there.
    const ScratchFolder scratch;
    if (scratch.Path().empty()) {
        Fail("cannot create a scratch folder to read its log in");
    }
    const fs::path copy = scratch.Path() / _file.filename();
    std::error_code error;
    fs::copy_file(_file, copy, error);
    if (!error) {
        fs::copy_file(log, copy.string() + "-wal", error);
    }
    if (error) {
        Fail("cannot copy it to read its log: " + error.message());
    }
    ReadEveryEntry(copy, false);
}

void SqlitePreferencesStore::ReadEveryEntry(const fs::path& file, bool immutable) {
    OpenDatabase(file, immutable ? "mode=ro&immutable=1" : "mode=ro", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    {
        const Statement table =
            Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'preferences'");
        const int result = sqlite3_step(table.get());
        if (result != SQLITE_ROW) {
            FailDatabase("cannot be read", result);
        }
        _hasTable = sqlite3_column_int(table.get(), 0) > 0;
    }
    if (_hasTable) {
        Statement rows;
        try {
            rows = Prepare("SELECT key, value FROM preferences");
        } catch (const PreferencesStoreError& error) {
            throw PreferencesStoreError(error.what(), Fault::Unreadable);
        }
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 1));
            _entries.insert_or_assign(key != nullptr ? key : "", std::string(value != nullptr ? value : "", size));
        }
        if (result != SQLITE_DONE) {
            FailDatabase("cannot read its entries", result);
        }
    }
    _database.reset();
}

void SqlitePreferencesStore::OpenDatabase(const fs::path& file, const std::string& uriQuery, int flags) {
    sqlite3* raw = nullptr;
    // SQLite's no-follow rule refuses a link anywhere in the name, and a home reached through a
    // link (a second disk, a synced ~/.local) is common. The folders are the player's to arrange:
    // SQLite is given the folder's real path, so the rule applies only where it belongs, to the
    // store file and its -wal and -shm.
    std::error_code error;
    const fs::path folder = fs::canonical(file.parent_path(), error);
    const fs::path real = error ? file : folder / file.filename();
    const std::string name = uriQuery.empty() ? real.string() : FileUri(real, uriQuery);
    const int opened = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    _database.reset(raw);
    if (opened != SQLITE_OK) {
        FailDatabase("cannot open", opened);
    }
    sqlite3_extended_result_codes(_database.get(), 1);
    sqlite3_busy_timeout(_database.get(), kBusyTimeoutMilliseconds);
}

void SqlitePreferencesStore::Execute(const char* sql) {
    // Only fixed statements of this file come here; entry keys and values are always bound.
    Statement statement = Prepare(sql);
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW) {
        result = sqlite3_step(statement.get());
    }
    if (result != SQLITE_DONE) {
        FailDatabase(std::string("cannot run \"") + sql + "\"", result);
    }
}

SqlitePreferencesStore::Statement SqlitePreferencesStore::Prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v3(_database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(raw);
        FailDatabase(std::string("cannot prepare \"") + sql + "\"", result);
    }
    return Statement(raw);
}

bool SqlitePreferencesStore::HasKey(std::string_view key) const { return GetString(key).has_value(); }

std::optional<std::string> SqlitePreferencesStore::GetString(std::string_view key) const {
    if (_access == Access::ReadOnly) {
        const auto found = _entries.find(key);
        return found == _entries.end() ? std::nullopt : std::optional<std::string>(found->second);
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
        FailDatabase("cannot read an entry", result);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_select.get(), 0));
    const int size = sqlite3_column_bytes(_select.get(), 0);
    return std::string(text != nullptr ? text : "", static_cast<std::size_t>(size));
}

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    if (_access == Access::ReadOnly) {
        Fail("is open for reading only");
    }
    // One statement in autocommit mode is one transaction.
    StatementUse use(_upsert.get());
    if (BindText(_upsert.get(), 1, key) != SQLITE_OK || BindText(_upsert.get(), 2, value) != SQLITE_OK) {
        FailDatabase("cannot prepare a write");
    }
    const int result = sqlite3_step(_upsert.get());
    if (result != SQLITE_DONE) {
        FailDatabase("cannot write an entry", result);
    }
}

std::string SqlitePreferencesStore::KeepUnreadableCopy(std::string_view key, std::string_view text,
                                                       std::string_view stamp) {
    if (_access == Access::ReadOnly) {
        Fail("is open for reading only");
    }
    const fs::path folder = _file.parent_path();
    for (int attempt = 1;; ++attempt) {
        const std::string name = UnreadableCopyName(key, stamp, attempt);
        // Never replace an earlier copy: a taken name moves on to the next number.
        if (WriteNewFileDurably(folder, name, text)) {
            return (folder / name).string();
        }
    }
}

} // namespace platform
