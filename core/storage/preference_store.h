#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <initializer_list>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Player preferences kept in one SQLite file (WAL mode). Every Set/Delete is committed
// before it returns; reads come from a mirror of what was committed. A damaged file is
// moved aside and the game starts with defaults. A file that is sound but cannot be written
// (read-only file, folder or disk) is read and played with, never moved or changed. If no
// file can be used at all the store lives in memory only (IsPersistent() is false). A file
// removed while the game runs is made again with everything the store holds. Whenever
// writes stop reaching the file the store says so once, and SaveProblem() keeps why.
class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key that holds another kind of value reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Writing a value of another kind replaces the old one. A failed write is logged and
    // changes nothing.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // Values that belong together (a balance and the total it adds to) in one transaction:
    // after a crash or a kill the file holds all of them or none.
    using IntEntry = std::pair<std::string_view, int>;
    void SetInts(std::initializer_list<IntEntry> values);
    void SetInts(const std::vector<IntEntry>& values);

    bool HasKey(std::string_view key) const;
    // Every key with its value, as the store holds them now (a replay starts from them).
    std::map<std::string, Value, std::less<>> Entries() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Moves everything into the main database file and syncs it to disk.
    void Save();

    const std::filesystem::path& File() const;
    bool IsPersistent() const;
    // Why some value of this run did not reach the file; empty while every one did.
    std::string SaveProblem() const;

private:
    enum class Problem { None, Damaged, ReadOnly, Unusable };
    struct OpenResult {
        Problem problem = Problem::None;
        std::string reason;
    };

    OpenResult Open();
    // Opened read-only: the checks and the values, nothing written, nothing left beside it;
    // closes it again.
    OpenResult OpenForReading();
    // Gives a read-only -shm or -wal beside a writable file the file's permissions again.
    void MakeCompanionsWritable();
    OpenResult Check();
    OpenResult LoadMirror();
    OpenResult PrepareWriting();
    // Whether the file and its folder take writes (a WAL database writes files beside it).
    bool Writable() const;
    // Before each write: the file opened is still the one at the path; if it was removed,
    // makes it again from the mirror. False when the write can only go to the mirror.
    bool FileInPlace();
    void RememberIdentity();
    // Logged once per store: the first problem that keeps values from the file.
    void CannotSave(const std::string& why);
    void Close();
    bool Execute(std::string_view sql);
    std::filesystem::path MoveAside(std::string& error) const;
    // Stored; refused for now (another program holds the file: nothing changes, logged);
    // or lost to the disk (full, failing): the value lives on in memory, said once.
    enum class Outcome { Stored, Refused, InMemory };
    Outcome Commit(sqlite3_stmt* statement, std::string_view key, const char* action);
    Outcome KeepInMemory(const std::string& message);
    void Write(std::string_view key, Value value);
    // Binds one upsert; false, logged, when SQLite refuses it.
    Outcome Upsert(std::string_view key, const Value& value);
    void Mirror(std::string_view key, Value value);
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::map<std::string, Value, std::less<>> mirror_;
    std::string saveProblem_;
    unsigned long long device_ = 0, inode_ = 0;  // of the file opened
};

}  // namespace engine
