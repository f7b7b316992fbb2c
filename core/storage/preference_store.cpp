/*
 * Keeps typed key/value preferences in an SQLite file and serves reads from an in-memory map, the
 * mirror. Construction opens, checks and loads the file, then falls back to reading it read-only,
 * moving it aside or running from memory alone. A write takes the mutex, confirms that the opened
 * file is still at its path, changes the database and only then updates the mirror, so a refused
 * write leaves both alike. A null db_ means memory-only operation: writes then go straight to the
 * mirror. Close must run before a reopen, because Open fills the same handle and statement fields.
 */
#include "core/storage/preference_store.h"

#include "core/system/logger.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// 'STPF' in the database header marks the file as ours; user_version is the format.
constexpr int kApplicationId = 0x53545046;
// Stored as user_version when the table is created. Check accepts this value or lower and turns
// down anything higher, so a file marked 2 is not loaded while this is 1.
constexpr int kFormatVersion = 1;
// Waiting for another connection's lock happens with mutex_ held, so readers on other threads can
// wait this long too.
constexpr int kBusyTimeoutMs = 200;

// These numbers are stored in the kind column and must match the order of the alternatives in
// PreferenceStore::Value, because Upsert writes value.index() there. Reordering either one would
// make existing files read wrongly.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// SQLite derives these names from the database path, so they have to travel with the main file
// when it is moved.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Keys may hold any bytes; log lines get a short, printable form.
std::string DescribeKey(std::string_view key) {
    // The limit counts key bytes, not printed characters: an unprintable byte takes four
    // characters, so the shown part can reach 256.
    constexpr size_t kShown = 64;
    std::string out = "'";
    for (size_t i = 0; i < key.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        // Escaping the quote and the backslash keeps the output unambiguous: a literal backslash
        // followed by x0a prints with two backslashes, a newline byte with one.
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Backslash, x, two hex digits and the terminating zero: exactly five.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    out += "'";
    if (key.size() > kShown) out += " (" + std::to_string(key.size()) + " bytes)";
    return out;
}

// The form has no colons or spaces, so it can go straight into a file name, and names built from
// it sort by time. Its resolution is one second, which is why MoveAside also needs a counter.
std::string UtcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames without ever replacing what is already at `to`.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::string& error) {
    // The kernel checks and renames in one step here. On failure errno must survive until the
    // return, since MoveAside reads it to tell a taken name from a real error.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {  // file system without RENAME_NOREPLACE
        std::error_code ec;
        if (fs::exists(fs::symlink_status(to, ec))) {
            // Gives the fallback the same error as the kernel call, so MoveAside tries the next
            // name in both cases.
            errno = EEXIST;
        } else if (std::rename(from.c_str(), to.c_str()) == 0) {
            return true;
        }
    }
    error = std::strerror(errno);
    return false;
}

// Looks at the link itself rather than its target, so a dangling symbolic link counts as existing
// and its name as taken.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Zero-length blobs need a non-null pointer, or SQLite stores NULL.
int BindBytes(sqlite3_stmt* statement, int index, std::string_view bytes) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the bytes must stay alive
    // until the statement has been stepped and its bindings cleared. Commit does both before
    // Upsert or DeleteKey returns.
    return sqlite3_bind_blob64(statement, index, bytes.empty() ? "" : bytes.data(), bytes.size(),
                               SQLITE_STATIC);
}

// The view points into SQLite's own memory and ends with the next step, reset or finalize, so
// callers copy it into a string at once. The blob is fetched before its size because fetching it
// may convert the value.
std::string_view ColumnBytes(sqlite3_stmt* statement, int column) {
    const void* data = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    if (!data || size <= 0) return {};
    return {static_cast<const char*>(data), static_cast<size_t>(size)};
}

// Expects the column order of LoadMirror's query: key, kind, value. An empty result means that
// kind and stored type do not fit together, and LoadMirror then skips the row.
std::optional<PreferenceStore::Value> ReadValue(sqlite3_stmt* statement) {
    const auto kind = sqlite3_column_int64(statement, 1);
    const int type = sqlite3_column_type(statement, 2);
    switch (kind) {
        case kInt: {
            if (type != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
            // SQLite integers have 64 bits. 2147483648 would turn negative in the cast below, so
            // it is rejected instead.
            if (value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return static_cast<std::int32_t>(value);
        }
        case kFloat:
            // SQLite keeps NaN as NULL.
            if (type == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            // Upsert widened the float to a double, which is exact, so narrowing it here gives
            // back the same float.
            return static_cast<float>(sqlite3_column_double(statement, 2));
        case kString:
            if (type != SQLITE_BLOB && type != SQLITE_TEXT) return std::nullopt;
            return std::string(ColumnBytes(statement, 2));
        default: return std::nullopt;
    }
}

// "file:" and the path with the characters a URI gives a meaning of their own escaped.
std::string FileUri(const fs::path& path) {
    // For example, the path a#1%.db becomes file:a%231%25.db. Left unescaped, the # would start a
    // fragment and cut the path short.
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '?' || c == '#' || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri;
}

// Syncing a file does not make its name in the folder durable; that takes an fsync of the folder
// itself. An empty path stands for the current folder, and failure is ignored because this is an
// extra step after the checkpoint.
void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Tries at most three ways in: a normal open, then either a read-only load or a move aside
// followed by one more open. Whatever fails in the end leaves db_ null and the mirror empty. No
// lock is taken, as no other thread can have the object yet.
PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    OpenResult result = Open();
    // A file that is there but cannot be opened for writing (read-only, or a disk too full
    // for the write-ahead log's files) is read if it can be: its progress is played with.
    if (result.problem == Problem::ReadOnly || (result.problem == Problem::Unusable && Exists(file_))) {
        // Sound progress that cannot be written is played with as it is: never moved, never replaced.
        Close();
        const std::string why = result.reason;
        // On success the mirror is filled but db_ stays null, so FileInPlace answers false and
        // later writes reach only the mirror.
        result = OpenForReading();
        Close();
        if (result.problem == Problem::None) {
            CannotSave(file_.string() + " cannot be written (" + why +
                       "); playing with the progress it holds, changes are kept until the game ends");
            return;
        }
        result.reason = why + "; reading it read-only failed too: " + result.reason;
        result.problem = Problem::Unusable;  // nothing may be moved out of a folder that is not ours to change
    }
    if (result.problem == Problem::Damaged) {
        Close();
        std::string moveError;
        const fs::path aside = MoveAside(moveError);
        if (aside.empty()) {
            Logger::Error("PreferenceStore: " + file_.string() + " is damaged (" + result.reason +
                          ") and could not be moved aside: " + moveError);
            // Changing the problem skips a second Open, which would meet the same file, or
            // leftover companions, at the old path.
            result.problem = Problem::Unusable;
        } else {
            Logger::Error("PreferenceStore: " + file_.string() + " is damaged (" + result.reason +
                          "); moved it aside to " + aside.string() +
                          " and starting with default preferences");
            // Runs once only: if the new file also fails, the block below switches to memory
            // instead of moving things aside again.
            result = Open();
        }
    }
    if (result.problem != Problem::None) {
        Close();
        // A load that failed partway may have left some entries; half a set of preferences must
        // not pass for the whole.
        mirror_.clear();
        CannotSave("cannot use " + file_.string() + " (" + result.reason +
                   "); preferences are kept in memory only and progress will not be saved");
    }
}

PreferenceStore::~PreferenceStore() { Close(); }

// The folder counts as well as the file, because WAL mode creates files beside the database. A
// file that does not exist yet is fine as long as its folder takes writes.
bool PreferenceStore::Writable() const {
    const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
    return ::access(folder.c_str(), W_OK) == 0 && (!Exists(file_) || ::access(file_.c_str(), W_OK) == 0);
}

// Leaves db_ set on many failures so that the message can still be read; the caller has to Close.
// Checking comes before PrepareWriting so that a damaged file or another program's database is not
// switched to WAL or given a table.
PreferenceStore::OpenResult PreferenceStore::Open() {
    mirror_.clear();
    std::error_code ec;
    // Follows symbolic links, so a link to a regular file is accepted. A missing file is no error
    // here: SQLite creates it below.
    const auto status = fs::status(file_, ec);
    if (fs::is_directory(status))
        return {Problem::Damaged, "it is a folder, not a preference file"};
    if (fs::exists(status) && !fs::is_regular_file(status))
        return {Problem::Damaged, "it is not a regular file"};

    if (file_.has_parent_path()) {
        fs::create_directories(file_.parent_path(), ec);
        if (ec)
            return {Problem::Unusable,
                    "cannot create folder " + file_.parent_path().string() + ": " + ec.message()};
    }

    // Taken before SQLite can create the file, so that the later branches can tell an old file
    // that became unwritable from one that never existed.
    const bool existed = fs::exists(status);
    if (existed && !Writable()) return {Problem::ReadOnly, std::string("it or its folder is read-only: ") + std::strerror(errno)};
    if (existed) MakeCompanionsWritable();
    const int rc =
        sqlite3_open_v2(file_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails, and that handle has the more
    // precise message; without one, only the code can be described.
    if (rc != SQLITE_OK) {
        std::string reason = "cannot open it: ";
        reason += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // The low byte of a result code is its general class; the higher bits give detail. For
        // example 1034, a failed fsync, gives 10, SQLITE_IOERR.
        const int primary = rc & 0xff;
        const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
        if (existed && (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM))
            return {Problem::ReadOnly, reason};
        return {damaged ? Problem::Damaged : Problem::Unusable, reason};
    }
    sqlite3_extended_result_codes(db_, 1);
    // Once the wait runs out, the call fails with a busy error. That is not disk trouble, so
    // Commit reports it as Refused.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) return {Problem::ReadOnly, "it opens for reading only"};

    // Until the file has passed its checks, closing must not write into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    OpenResult result = Check();
    if (result.problem == Problem::None) result = PrepareWriting();
    if (result.problem == Problem::None) result = LoadMirror();
    if (result.problem == Problem::None) {
        // From here on closing may fold the log into the database file again, as SQLite does when
        // the last connection closes.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        RememberIdentity();
    } else if (result.problem == Problem::Unusable && existed && !Writable()) {
        result.problem = Problem::ReadOnly;  // e.g. the disk went read-only under it
    }
    return result;
}

void PreferenceStore::MakeCompanionsWritable() {
    // Older games reading a read-only file left its shared-memory index read-only beside it,
    // which makes every write fail once the file itself may be written again.
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return;
    for (const char* suffix : kCompanionSuffixes) {
        const std::string path = file_.string() + suffix;
        if (!Exists(path) || ::access(path.c_str(), W_OK) == 0) continue;
        // Copies only read and write bits: a main file with mode 0755 gives its companion 0644.
        if (::chmod(path.c_str(), info.st_mode & 0666) != 0)
            Logger::Warning("PreferenceStore: " + path + " is read-only and cannot be made writable: " +
                            std::strerror(errno));
    }
}

// Tries up to two ways of opening and keeps the result of the last one tried. Only the mirror
// outlives the call, because the connection is closed on every path.
PreferenceStore::OpenResult PreferenceStore::OpenForReading() {
    mirror_.clear();
    // A WAL database is read with its log when there is one and it can be reached; without a
    // log, or in a folder that takes no files at all, it is read as the main file holds it
    // (immutable: nothing is made beside it). SQLite gives what it makes beside a file the
    // file's own permissions, so an index made here would be read-only and keep the next
    // run from writing once the file may be written again: one made here goes.
    std::error_code ec;
    // On error file_size returns the largest possible number, which is above zero, so the error
    // code has to be tested too. An empty log counts as no log.
    const bool hasLog = fs::file_size(file_.string() + "-wal", ec) > 0 && !ec;
    const fs::path index = file_.string() + "-shm";
    const bool indexMadeHere = hasLog && !Exists(index);
    OpenResult result{Problem::Unusable, "SQLite cannot open it for reading"};
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        // With no log the plain read-only mode is skipped and the immutable one is used directly.
        // With a log, immutable is the second choice, since it ignores the log and may show older
        // values.
        if (!hasLog && std::string_view(query) == "?mode=ro") continue;
        Close();
        const std::string uri = FileUri(file_) + query;
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            result.reason = db_ ? sqlite3_errmsg(db_) : "SQLite cannot open it for reading";
            continue;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        result = Check();
        if (result.problem == Problem::None) result = LoadMirror();
        // Only Unusable is worth another attempt. Success ends the search, and so does damage,
        // which is a finding about the content rather than about access.
        if (result.problem != Problem::Unusable) break;
    }
    Close();
    // Has to follow Close, since the connection uses the index while it is open.
    if (indexMadeHere) fs::remove(index, ec);
    return result;
}

namespace {

// Runs a query of one column and hands back its rows as text.
int QueryRows(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        // Turns the row code back into OK so that the loop condition lets the next step run.
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

namespace {

// A write the disk refused (full, failing, gone read-only): retrying will not help.
bool DiskTrouble(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
           primary == SQLITE_CANTOPEN;
}

// What a failed SQLite call says about the file: damaged only when SQLite found it so.
bool SaysDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

}  // namespace

// Only reads, so it serves both the writable and the read-only open. Damaged leads the constructor
// to move the file aside, so a failed read counts as damage only when SaysDamaged agrees.
PreferenceStore::OpenResult PreferenceStore::Check() {
    auto failure = [this](int rc, std::string what) -> OpenResult {
        return {SaysDamaged(rc) ? Problem::Damaged : Problem::Unusable, what + ": " + sqlite3_errmsg(db_)};
    };
    std::vector<std::string> rows;
    if (int rc = QueryRows(db_, "PRAGMA integrity_check", rows); rc != SQLITE_OK)
        return failure(rc, "cannot read it");
    // A sound database answers with the single row ok; otherwise each row describes a problem, and
    // the first is enough for the log.
    if (rows.empty() || rows[0] != "ok")
        return {Problem::Damaged,
                "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0])};

    // The next three queries add one row each, so their order fixes the positions read below: 0 is
    // the application id, 1 the version, 2 the number of schema entries.
    rows.clear();
    if (int rc = QueryRows(db_, "PRAGMA application_id", rows); rc != SQLITE_OK)
        return failure(rc, "cannot read its header");
    if (int rc = QueryRows(db_, "PRAGMA user_version", rows); rc != SQLITE_OK)
        return failure(rc, "cannot read its header");
    if (int rc = QueryRows(db_, "SELECT count(*) FROM sqlite_schema", rows); rc != SQLITE_OK)
        return failure(rc, "cannot read its tables");
    const int applicationId = std::stoi(rows.at(0));
    const int version = std::stoi(rows.at(1));
    // A file SQLite has just created, or an empty one, has id 0 and no tables. Id 0 with tables
    // present is another program's database and must not be adopted.
    const bool fresh = applicationId == 0 && rows.at(2) == "0";
    if (!fresh && applicationId != kApplicationId)
        return {Problem::Damaged, "it is an SQLite database of some other program"};
    if (!fresh && version > kFormatVersion)
        return {Problem::Damaged,
                "it was written in a newer format (" + std::to_string(version) + ")"};
    return {};
}

PreferenceStore::OpenResult PreferenceStore::PrepareWriting() {
    std::vector<std::string> rows;
    if (int rc = QueryRows(db_, "PRAGMA journal_mode=WAL", rows); rc != SQLITE_OK)
        return {Problem::Unusable, std::string("cannot switch it to WAL mode: ") + sqlite3_errmsg(db_)};
    // SQLite reports the mode now in force instead of failing when it cannot switch, so the answer
    // itself has to be compared.
    if (rows.empty() || rows[0] != "wal")
        return {Problem::Unusable, "it stays in journal mode " + (rows.empty() ? "?" : rows[0])};
    if (!Execute("PRAGMA synchronous=NORMAL"))
        return {Problem::Unusable, std::string("cannot set its sync mode: ") + sqlite3_errmsg(db_)};
    rows.clear();
    QueryRows(db_, "SELECT count(*) FROM sqlite_schema", rows);
    if (!rows.empty() && rows[0] == "0") {
        // Table, id and version go in together. If the table could be left behind with id 0 after
        // a crash, the next Check would take the file for a foreign one. IF NOT EXISTS covers
        // another process creating the table between the count and the lock.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS preferences("
            "  key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";" +
            "PRAGMA user_version=" + std::to_string(kFormatVersion) + ";" +
            "COMMIT;";
        if (!Execute(create)) {
            // Copied before ROLLBACK, which replaces the connection's error message.
            const std::string message = sqlite3_errmsg(db_);
            Execute("ROLLBACK");
            return {Problem::Unusable, "cannot create its table: " + message};
        }
    }
    // Prepared after the table exists, since SQLite resolves table names while preparing. All
    // three live until Close, which finalizes them.
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&upsert_,
         "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM preferences WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM preferences"},
    };
    for (const auto& entry : statements) {
        if (int prc = sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT,
                                         entry.statement, nullptr);
            prc != SQLITE_OK)
            return {SaysDamaged(prc) ? Problem::Damaged : Problem::Unusable,
                    std::string("cannot prepare its statements: ") + sqlite3_errmsg(db_)};
    }
    return {};
}

PreferenceStore::OpenResult PreferenceStore::LoadMirror() {
    mirror_.clear();
    sqlite3_stmt* select = nullptr;
    int rc =
        sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM preferences", -1, &select, nullptr);
    // A fresh file opened for reading has no table yet: nothing stored.
    if (rc != SQLITE_OK && std::string(sqlite3_errmsg(db_)).find("no such table") != std::string::npos) return {};
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key(ColumnBytes(select, 0));
        if (auto value = ReadValue(select)) {
            // Keys with equal bytes stored once as text and once as a blob are two rows to SQLite
            // but one entry here.
            mirror_.insert_or_assign(std::move(key), std::move(*value));
        } else {
            // The row stays in the file. Its key is simply absent from the mirror, so HasKey says
            // false, and a later Set on that key can replace it.
            Logger::Warning("PreferenceStore: " + file_.string() +
                            " holds a value of unknown kind for key " + DescribeKey(key) +
                            "; that key reads as its default");
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE)
        return {SaysDamaged(rc) ? Problem::Damaged : Problem::Unusable,
                std::string("cannot read its preferences: ") + sqlite3_errmsg(db_)};
    return {};
}

// Inode numbers are unique only within one device, so both are kept. FileInPlace compares them
// with whatever the path leads to now.
void PreferenceStore::RememberIdentity() {
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) return;
    device_ = info.st_dev;
    inode_ = info.st_ino;
}

// The first reason stays for the life of the store; later ones are dropped without a log line.
void PreferenceStore::CannotSave(const std::string& why) {
    if (!saveProblem_.empty()) return;
    saveProblem_ = why;
    Logger::Error("PreferenceStore: progress cannot be saved: " + why);
}

// Needs mutex_ held, because it may replace the connection and the mirror. On every failure after
// a lost file it closes the database and puts the mirror back, so later writes return at the first
// line and stay in memory.
bool PreferenceStore::FileInPlace() {
    if (!db_) return false;
    struct stat info {};
    if (::stat(file_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_) return true;
    // Removed (or replaced) under the running game: what was written since would go nowhere.
    Logger::Error("PreferenceStore: " + file_.string() +
                  " was removed while the game ran; making it again with the progress of this run");
    // Taken out first because Open clears the mirror and loads it from whatever file is at the
    // path.
    auto kept = std::move(mirror_);
    Close();
    const OpenResult result = Open();
    if (result.problem != Problem::None) {
        Close();
        mirror_ = std::move(kept);
        CannotSave(file_.string() + " was removed and cannot be made again (" + result.reason +
                   "); changes are kept until the game ends");
        return false;
    }
    // What the new file holds (another program's, if it put one there) gives way to this run's.
    bool written = Execute("BEGIN IMMEDIATE");
    // Stops writing at the first failure. Commit has then ended the transaction, and a further
    // upsert would be committed alone, leaving a partial set in the file.
    for (const auto& [key, value] : kept) written = written && Upsert(key, value) == Outcome::Stored;
    written = written && Execute("COMMIT");
    if (!written) {
        // A failed upsert has already been rolled back by Commit; a transaction is still open here
        // mainly when COMMIT itself failed.
        if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");
        Close();
        mirror_ = std::move(kept);
        CannotSave(file_.string() + " was made again but the progress could not be written into it");
        return false;
    }
    mirror_ = std::move(kept);
    Logger::Info("PreferenceStore: made " + file_.string() + " again with " + std::to_string(mirror_.size()) +
                 " values");
    return true;
}

// Statements go first, because sqlite3_close refuses to close a connection that still has some.
// Calling it again is harmless: finalizing a null statement does nothing, and db_ is tested.
void PreferenceStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The copy supplies the terminating zero that a string_view may lack. With several statements in
// one string, execution stops at the first error, so a BEGIN in it can leave a transaction open
// for the caller to roll back.
bool PreferenceStore::Execute(std::string_view sql) {
    return sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

fs::path PreferenceStore::MoveAside(std::string& error) const {
    const std::string base = file_.string() + ".damaged-" + UtcTimestamp();
    fs::path aside;
    for (int attempt = 1; aside.empty(); ++attempt) {
        // The first try uses the bare name, the second adds -2, and so on up to -100.
        const fs::path candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (RenameNoReplace(file_, candidate, error)) {
            aside = candidate;
        } else if (errno != EEXIST || attempt >= 100) {
            return {};
        }
    }
    // A stale WAL left at the original path would be replayed into the new, empty file.
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file_.string() + suffix;
        if (!Exists(companion)) continue;
        // The companions keep their suffix behind the new name, so SQLite still finds the log that
        // belongs to the moved file. If one cannot be moved, the empty return keeps the
        // constructor from creating a new database next to it.
        if (!RenameNoReplace(companion, aside.string() + suffix, error)) {
            error = "moved the file to " + aside.string() + " but not " + companion.string() +
                    ": " + error;
            return {};
        }
    }
    return aside;
}

// Outside a transaction the step commits by itself; inside one it only adds to the work, and the
// caller's COMMIT makes it last. The statement is left ready for reuse whatever the outcome.
PreferenceStore::Outcome PreferenceStore::Commit(sqlite3_stmt* statement, std::string_view key, const char* action) {
    const int rc = sqlite3_step(statement);
    // Read before the reset and any rollback, either of which can change the connection's message.
    const std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return Outcome::Stored;
    // Some errors make SQLite roll back on its own, so it is asked first whether a transaction is
    // still open.
    if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");  // also ends a transaction of SetInts
    if (DiskTrouble(rc)) return KeepInMemory(message);
    Logger::Error("PreferenceStore: could not " + std::string(action) +
                  (statement == deleteAll_ ? std::string() : " key " + DescribeKey(key)) + " in " +
                  file_.string() + ": " + message + "; the stored value is unchanged");
    return Outcome::Refused;
}

// The connection stays open, so the next write tries the file again; only the log line and the
// stored reason are limited to the first time.
PreferenceStore::Outcome PreferenceStore::KeepInMemory(const std::string& message) {
    CannotSave(file_.string() + ": " + message + " (the file keeps what it held); changes are kept until the game ends");
    return Outcome::InMemory;
}

// Binds key, kind and value in the order of the placeholders. NaN is stored as NULL, which
// ReadValue turns back into NaN for this kind.
PreferenceStore::Outcome PreferenceStore::Upsert(std::string_view key, const Value& value) {
    BindBytes(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 3, *real);
    } else {
        BindBytes(upsert_, 3, std::get<std::string>(value));
    }
    return Commit(upsert_, key, "save");
}

void PreferenceStore::Write(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    // Only a refusal stops here. With no usable file, or after disk trouble, the value still goes
    // into the mirror so that the game can go on with it.
    if (FileInPlace() && Upsert(key, value) == Outcome::Refused) return;
    Mirror(key, std::move(value));
}

void PreferenceStore::Mirror(std::string_view key, Value value) {
    // The map's transparent comparison finds the key by view, so a string is built only for a new
    // key.
    if (auto found = mirror_.find(key); found != mirror_.end()) {
        found->second = std::move(value);
    } else {
        mirror_.emplace(std::string(key), std::move(value));
    }
}

void PreferenceStore::SetInts(std::initializer_list<IntEntry> values) {
    SetInts(std::vector<IntEntry>(values));
}

void PreferenceStore::SetInts(const std::vector<IntEntry>& values) {
    std::lock_guard lock(mutex_);
    if (FileInPlace()) {
        // A result of true makes SetInts return before the mirror loop, so none of the values show
        // up in reads.
        const auto refused = [&](std::string message) {
            if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");
            if (DiskTrouble(sqlite3_extended_errcode(db_))) return KeepInMemory(message) == Outcome::Refused;
            Logger::Error("PreferenceStore: could not save " + std::to_string(values.size()) + " values together in " +
                          file_.string() + ": " + message + "; the stored values are unchanged");
            return true;
        };
        if (!Execute("BEGIN IMMEDIATE") && refused(sqlite3_errmsg(db_))) return;
        Outcome outcome = Outcome::Stored;
        // A failed upsert ends the transaction, so the loop must not go on. A key listed twice
        // ends with its last value, here and in the mirror alike.
        for (auto it = values.begin(); it != values.end() && outcome == Outcome::Stored; ++it)
            outcome = Upsert(it->first, std::int32_t{it->second});  // rolled back and logged when not stored
        if (outcome == Outcome::Refused) return;
        if (outcome == Outcome::Stored && !Execute("COMMIT") && refused(sqlite3_errmsg(db_))) return;
    }
    // Comes after COMMIT, so readers do not see values that could still be rolled back. The lock
    // is held throughout, so they see the whole group or nothing of it.
    for (const auto& [key, value] : values) Mirror(key, std::int32_t{value});
}

template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = mirror_.find(key);
    if (found == mirror_.end()) return defaultValue;
    // T must be one of the variant's alternatives. There is no conversion: asking for a float
    // where 3 is stored as an integer gives the default.
    if (const auto* value = std::get_if<T>(&found->second)) return *value;
    return defaultValue;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // Returns a copy made under the lock, so a later write on another thread cannot change it.
    return Get<std::string>(key, std::string(defaultValue));
}

void PreferenceStore::SetInt(std::string_view key, int value) { Write(key, std::int32_t{value}); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Write(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // Ignores the kind, so it can be true while a getter of another kind still returns its
    // default.
    return mirror_.find(key) != mirror_.end();
}

std::map<std::string, PreferenceStore::Value, std::less<>> PreferenceStore::Entries() const {
    std::lock_guard lock(mutex_);
    return mirror_;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (FileInPlace()) {
        BindBytes(delete_, 1, key);
        // Deleting a key the table does not hold succeeds as well and counts as Stored.
        if (Commit(delete_, key, "delete") == Outcome::Refused) return;
    }
    if (auto found = mirror_.find(key); found != mirror_.end()) mirror_.erase(found);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    // The empty key is not used in the log, since Commit leaves it out for this statement.
    if (FileInPlace() && Commit(deleteAll_, {}, "delete all preferences") == Outcome::Refused) return;
    mirror_.clear();
}

// Writes are already committed before this; it moves them from the log into the main file and
// empties the log. Without an open database there is nothing to do.
void PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    // With synchronous=NORMAL a checkpoint syncs the WAL before and the database after.
    sqlite3_stmt* checkpoint = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &checkpoint, nullptr);
    const bool blocked = rc == SQLITE_OK && (rc = sqlite3_step(checkpoint)) == SQLITE_ROW &&
                         sqlite3_column_int(checkpoint, 0) != 0;
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_finalize(checkpoint);
    if (rc != SQLITE_ROW || blocked) {
        Logger::Error("PreferenceStore: could not sync " + file_.string() + " to disk: " +
                      (blocked ? std::string("another connection is using it") : message) +
                      "; every saved value is still in its write-ahead log");
        return;
    }
    // Reached only after a complete checkpoint.
    SyncFolder(file_.parent_path());
}

// Needs no lock, because the path does not change after construction.
const fs::path& PreferenceStore::File() const { return file_; }

std::string PreferenceStore::SaveProblem() const {
    std::lock_guard lock(mutex_);
    return saveProblem_;
}

// Tells whether a database is open, not whether every write reached it: after a full disk this can
// be true while SaveProblem has a reason.
bool PreferenceStore::IsPersistent() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

}  // namespace engine
