/*
 * Drives a key-value preference store backed by an SQLite file, mostly by writing through one
 * store object and reading through another opened on the same path, so that what is checked has
 * passed through the file. Around that pattern the tests break things on purpose: damaged or
 * removed files, read-only folders, full disks, a competing connection and processes killed while
 * writing. Work that needs other rights, limits or a violent end runs in a forked child, which
 * reports back by exit status or by lines through a pipe, and the parent does the asserting. Log
 * messages are captured to count how often a problem is reported.
 */
#include "core/storage/preference_store.h"

#include "core/scene/engine.h"
#include "core/system/logger.h"
#include "core/system/shown_toast.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing a log that does not exist
// before and after gives two equal empty strings instead of an error.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held, and creates a zero-length file for empty `bytes`. The stream
// closes when the function returns, so a store opened next sees the bytes. The parent folder must
// already exist.
void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file under `path` (or `path` itself) with its bytes, to compare what was moved aside.
std::map<std::string, std::string> Snapshot(const fs::path& path) {
    // A path that does not exist gives an empty map, while an empty file gives one entry with an
    // empty value; the damage test tells the two apart. A single file is stored under the key "",
    // a folder's files under their relative paths.
    std::map<std::string, std::string> files;
    if (fs::is_regular_file(path)) {
        files[""] = ReadBytes(path);
    } else if (fs::is_directory(path)) {
        for (const auto& entry : fs::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), path).string()] = ReadBytes(entry.path());
    }
    return files;
}

// Asks SQLite itself, outside the store, whether the file is sound. Closing does not
// checkpoint, so that the file is left as it was found.
std::string IntegrityCheck(const fs::path& path) {
    // Both pointers start as null because the checks below stop at the first failure, and SQLite
    // accepts null when finalizing and closing.
    sqlite3* db = nullptr;
    std::string answer;
    sqlite3_stmt* statement = nullptr;
    // Opened without the create flag, so a file that does not exist is reported as an error
    // instead of being made as an empty database that would pass the check.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        // An intact database answers with the single row "ok"; otherwise the first row already
        // describes a problem. The text belongs to the statement, so it is copied before the
        // statement is finalized.
        answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else {
        answer = std::string("cannot check: ") + (db ? sqlite3_errmsg(db) : "no connection");
    }
    // The statement goes first, because a connection with an unfinalized statement refuses to
    // close.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}

// Runs SQL on the file without the store, creating the file if there is none. The assertions need
// a function returning void, and a failing one leaves this helper, not the test that called it.
void ExecuteRaw(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Lists what was set aside next to `file`, such as "prefs.db.damaged-" with any ending. The
// companions ending in -wal and -shm are left out, so one damaged database counts once even when
// its log moved with it.
std::vector<fs::path> MovedAside(const fs::path& file) {
    std::vector<fs::path> found;
    const std::string prefix = file.filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name combines the test's name, the process id and a random number, so
        // parallel or repeated runs do not meet in one folder.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("prefs-" + name + "-" + std::to_string(::getpid()) +
                                            "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        // Just the path is prepared. The file itself does not exist until a test creates it.
        file_ = dir_ / "prefs.db";
    }
    void TearDown() override {
        // With an error code the removal does not throw, so a leftover that resists deletion does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs `body` in a child process and returns its exit status.
    static int RunInChild(const std::function<int()>& body) {
        // The child leaves through _exit, which skips exit handlers and static destructors
        // inherited from the test runner. Objects local to `body` are still destroyed when it
        // returns, so a store inside it closes normally.
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(body());
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child ended by a signal gives -1, which the read-only test relies on to confirm that
        // its SIGKILL took effect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Removed with everything in it after the test, so the files of a test belong below this
    // folder.
    fs::path dir_;
    fs::path file_;
};

TEST_F(PreferenceStoreTest, ValuesOfEveryKindSurviveReopeningInNewFolders) {
    // Neither "profile" nor "settings" exists yet, so the store has to create the whole chain of
    // folders.
    const fs::path nested = dir_ / "profile" / "settings" / "prefs.db";
    {
        PreferenceStore store(nested);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.File(), nested);
        store.SetInt("laps", 42);
        store.SetFloat("volume", 0.75f);
        store.SetString("driver", "Ana");
    }
    PreferenceStore reopened(nested);
    EXPECT_EQ(reopened.GetInt("laps"), 42);
    // 0.75 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(reopened.GetFloat("volume"), 0.75f);
    EXPECT_EQ(reopened.GetString("driver"), "Ana");
}

TEST_F(PreferenceStoreTest, ValuesWrittenByAnotherProcessSurviveItsExit) {
    // Failed expectations in a child would not reach the parent's test result, so the child turns
    // its one check into the exit status.
    const int status = RunInChild([&] {
        PreferenceStore store(file_);
        store.SetInt("level", 7);
        store.SetFloat("sensitivity", -1.5f);
        store.SetString("route", "harbour;loop");
        return store.IsPersistent() ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("level"), 7);
    EXPECT_EQ(store.GetFloat("sensitivity"), -1.5f);
    EXPECT_EQ(store.GetString("route"), "harbour;loop");
}

TEST_F(PreferenceStoreTest, WritingAnotherKindReplacesTheValueAndOtherKindsReadAsDefault) {
    {
        // Reading must not create a key: the defaults come back for a key that was not stored.
        PreferenceStore store(file_);
        EXPECT_FALSE(store.HasKey("never"));
        EXPECT_EQ(store.GetInt("never", 5), 5);
        EXPECT_EQ(store.GetFloat("never", 2.5f), 2.5f);
        EXPECT_EQ(store.GetString("never", "none"), "none");

        store.SetFloat("mixed", 3.25f);
        store.SetInt("mixed", 9);  // replaces the float
        store.SetString("text", "hello");
        store.SetInt("text", -4);
        store.SetString("text", "again");
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        // The smallest denormal would become zero if a conversion along the way flushed or rounded
        // it.
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("negzero", -0.0f);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        // Deleting an unknown key has to be accepted without disturbing the others.
        store.DeleteKey("was never there");
    }
    PreferenceStore store(file_);
    // The defaults here differ from the stored values, so a lookup that falls back to the default
    // cannot pass for a hit.
    EXPECT_EQ(store.GetInt("mixed", -1), 9);
    // The key now holds the int 9, and asking for a float gives the default of -1 and not 9.0:
    // kinds are not converted into one another.
    EXPECT_EQ(store.GetFloat("mixed", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("mixed", "dflt"), "dflt");
    EXPECT_EQ(store.GetString("text"), "again");
    EXPECT_EQ(store.GetInt("text", 77), 77);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // NaN is unequal to itself, so an equality check would fail even on a correct round trip.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    // -0.0 equals 0.0, so just the sign bit shows that it survived. The default of 1.0 has that
    // bit clear, which makes a lost key fail as well.
    EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 12), 12);
    EXPECT_TRUE(store.HasKey("mixed"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("mixed"));
    // Opened while `store` is still open, so the deletion must have reached the file without
    // waiting for a close.
    PreferenceStore cleared(file_);
    EXPECT_FALSE(cleared.HasKey("mixed"));
    EXPECT_FALSE(cleared.HasKey("text"));
    EXPECT_EQ(cleared.GetInt("max", 3), 3);
}

TEST_F(PreferenceStoreTest, KeysAndValuesOfAnyContentRoundTripExactly) {
    // Builds 1048576 bytes. Multiplying by 7, an odd number, makes each run of 256 steps go
    // through all 256 byte values, and the shifted term moves the pattern on per run: byte 0 is 0,
    // byte 256 is 1792 + 1, which wraps to 1.
    std::string everyByte;
    for (int i = 0; i < (1 << 20); ++i) everyByte += static_cast<char>(i * 7 + (i >> 8));
    // Strings with an embedded zero byte are given an explicit length, since the literal alone
    // would be cut at that byte. Several keys differ by one trailing byte or by letter case, to
    // catch a store that truncates or folds keys.
    const struct {
        std::string key;
        std::string value;
    } cases[] = {
        {"quote's \"double\"", "it's \"here\""},
        {"'; DROP TABLE preferences; --", "x'); DELETE FROM preferences; --"},
        {std::string("nul\0middle", 10), std::string("a\0b\0\0c", 6)},
        {std::string("nul\0", 4), "differs from the key above only by its last byte"},
        {"nul", "and from this one"},
        {"\xff\xfe\x80 not utf-8", "\xc3\x28\xa0\xa1"},
        {"", "empty key"},
        {"empty value", ""},
        {"Volume", "upper"},
        {"volume", "lower"},
        {"\xe3\x83\x90\xe3\x82\xb9 bus", "\xf0\x9f\x9a\x8c"},
        {std::string(10000, 'k'), "long key"},
        {"one megabyte", everyByte},
        {everyByte.substr(0, 4096), everyByte.substr(4096, 70000)},
    };
    {
        PreferenceStore store(file_);
        // All pairs are written before the first is read, so two keys treated as one would show up
        // as an overwritten value.
        for (const auto& c : cases) store.SetString(c.key, c.value);
        for (const auto& c : cases)
            EXPECT_EQ(store.GetString(c.key, "missing"), c.value) << c.key.substr(0, 40);
    }
    PreferenceStore reopened(file_);
    for (const auto& c : cases) {
        // Checked apart from the value because an empty stored string could not be told from an
        // absent key by its value alone.
        ASSERT_TRUE(reopened.HasKey(c.key)) << c.key.substr(0, 40);
        // Compared inside EXPECT_TRUE so that a failure does not print a megabyte of binary data.
        EXPECT_TRUE(reopened.GetString(c.key) == c.value) << c.key.substr(0, 40);
    }
    EXPECT_FALSE(reopened.HasKey("VOLUME"));
    EXPECT_EQ(IntegrityCheck(file_), "ok");
}

// A store file of the real format with enough rows to span many pages.
std::string RealDatabaseBytes(const fs::path& scratch) {
    {
        // 300 values of 400 bytes make at least 120000 bytes of content. The letter changes from
        // row to row, so rows are distinguishable in the bytes.
        PreferenceStore store(scratch);
        for (int i = 0; i < 300; ++i)
            store.SetString("key-" + std::to_string(i), std::string(400, 'a' + i % 26));
        // The caller gets the main file alone, so the rows have to be moved out of the log before
        // it is read.
        store.Save();
    }
    return ReadBytes(scratch);
}

TEST_F(PreferenceStoreTest, DamagedFilesAreMovedAsideUnchangedAndTheStoreStartsWithDefaults) {
    const std::string real = RealDatabaseBytes(dir_ / "real.db");
    // The damage below needs a file large enough: the overwritten range ends at byte 21680 and the
    // truncation takes away nearly half.
    ASSERT_GT(real.size(), 64u * 1024);
    // A fixed seed makes the damage the same in each run.
    std::mt19937 random(1234);
    std::string garbage(8192, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    std::string corruptPage = real;
    // Overwrites bytes 20580 to 21679, well past the header, so the file still starts like a valid
    // database and the damage has to be found deeper in.
    for (size_t i = 5 * 4096 + 100; i < 5 * 4096 + 1200; ++i)
        corruptPage[i] = static_cast<char>(random());

    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;  // empty: the file is fine and must simply be used
    } cases[] = {
        {"garbage bytes", [&](const fs::path& p) { WriteBytes(p, garbage); }, "not a database"},
        {"truncated database with its wal",
         [&](const fs::path& p) {
             // The extra 1000 bytes keep the cut off a boundary of 4096-byte blocks: a file of
             // 131072 bytes would be cut at 66536, which is 16 blocks and 1000 bytes.
             WriteBytes(p, real.substr(0, real.size() / 2 + 1000));
             WriteBytes(p.string() + "-wal", garbage.substr(0, 3000));
         },
         "damaged"},
        {"corrupted page", [&](const fs::path& p) { WriteBytes(p, corruptPage); }, "damaged"},
        {"database of another program",
         [&](const fs::path& p) {
             // A perfectly valid SQLite file, so a check of its soundness is not enough: the store
             // has to notice that the tables are not its own.
             ExecuteRaw(p, "CREATE TABLE scores(name TEXT, points INTEGER)");
         },
         "other program"},
        {"folder in its place",
         [&](const fs::path& p) {
             fs::create_directory(p);
             // A file inside shows whether the folder was moved with its contents, since the
             // snapshot lists files and not empty folders.
             WriteBytes(p / "inside.txt", "player notes");
         },
         "folder"},
        {"zero-length file", [&](const fs::path& p) { WriteBytes(p, ""); }, ""},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so the search for moved files cannot find those of an
        // earlier case.
        const fs::path file = dir_ / ("case" + std::to_string(index++)) / "prefs.db";
        fs::create_directories(file.parent_path());
        c.make(file);
        // Both snapshots must come before the store opens, as opening is what moves a damaged file
        // away.
        const auto before = Snapshot(file);
        const auto walBefore = Snapshot(file.string() + "-wal");

        // Stays active through the reopening below, so for the zero-length file the count of 0
        // errors covers the second opening too.
        LogCapture capture;
        {
            PreferenceStore store(file);
            EXPECT_TRUE(store.IsPersistent());
            // The truncated and the corrupted file both come from a database that had this key, so
            // finding it would mean that damaged content was still in use.
            EXPECT_FALSE(store.HasKey("key-1"));
            EXPECT_EQ(store.GetInt("laps", 11), 11);
            store.SetInt("laps", 3);
        }
        // A second store must find the value, which shows that the replacement is a real file and
        // not just memory.
        EXPECT_EQ(PreferenceStore(file).GetInt("laps"), 3);
        EXPECT_EQ(IntegrityCheck(file), "ok");

        const auto aside = MovedAside(file);
        if (*c.reason == '\0') {
            EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
            EXPECT_TRUE(aside.empty());
            continue;
        }
        EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string() + " is damaged"));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.reason));
        // Asserted, not expected, because the lines below index the first element.
        ASSERT_EQ(aside.size(), 1u);
        // The message has to name the new location, so that the player can find the old file.
        EXPECT_TRUE(capture.Contains(LogLevel::Error, aside[0].string()));
        EXPECT_TRUE(Snapshot(aside[0]) == before);
        // Reading a file in WAL mode may have created an empty log beside it.
        const auto walAside = Snapshot(aside[0].string() + "-wal");
        if (walBefore.empty()) {
            EXPECT_TRUE(walAside.empty() || walAside.at("").empty());
        } else {
            // The log has to move along with its database, byte for byte.
            EXPECT_TRUE(walAside == walBefore);
        }
    }
}

TEST_F(PreferenceStoreTest, KeepsPreferencesInMemoryWhenNoFileCanBeMade) {
    // A regular file where a folder is needed stops even root, so this test works whatever rights
    // it runs with.
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "a file where the folder should be");
    const fs::path file = blocker / "prefs.db";

    LogCapture capture;
    PreferenceStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    // The store was constructed after the capture began, so problems found while opening are
    // recorded.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "will not be saved"));
    store.SetInt("laps", 4);
    store.SetString("driver", "Bo");
    store.DeleteKey("driver");
    // Saving without a file must leave the values in memory as they are.
    store.Save();
    EXPECT_EQ(store.GetInt("laps"), 4);
    EXPECT_FALSE(store.HasKey("driver"));
    // The obstacle may be someone's file, so the store must not replace it to make room.
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

// Runs `body` in a child process as a player without special rights (root skips permission
// checks, so a root test run drops to "nobody"); what it reports comes back as lines.
std::vector<std::string> AsPlayerOrNot(const std::function<std::vector<std::string>()>& body, bool asPlayer) {
    // The child writes into one end and the parent reads the other. Each closes the end it does
    // not use, without which the parent would wait forever for the end of the data.
    int fds[2];
    if (::pipe(fds) != 0) return {"no pipe"};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // Groups are dropped before the user id, since a process that has given up root may no
        // longer change them. Setting the real, effective and saved ids together leaves no way
        // back. A run that does not start as root keeps its own user.
        if (asPlayer && ::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
                                 ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(3);
        std::string out;
        // The newline is the separator, so a reported string that contains one arrives as two
        // lines.
        for (const std::string& line : body()) out += line + "\n";
        // A report larger than the pipe's buffer blocks here until the parent reads. The parent
        // therefore reads to the end before it waits for the child; the other order could leave
        // both waiting.
        if (::write(fds[1], out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(2);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::vector<std::string> lines;
    // Put in front of the reported lines, so a failed child is the first thing seen when a test
    // prints them.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) lines.push_back("child failed: " + std::to_string(status));
    // Text after the last newline is dropped: "a\nb\n" gives "a" and "b", and so would "a\nb\nc".
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

std::vector<std::string> AsPlayer(const std::function<std::vector<std::string>()>& body) {
    return AsPlayerOrNot(body, true);
}

// Read-only means "play with what is stored and say it cannot be saved": never "damaged",
// never moved aside, never replaced, the file's bytes untouched.
TEST_F(PreferenceStoreTest, AReadOnlyFileOrFolderIsPlayedWithAsStoredAndNeverReplaced) {
    // In the first case the folder stays writable, so moving or replacing the file would be
    // possible and must still not happen. In the other two the file is writable, but a player
    // without rights on the folder cannot create anything beside it.
    const struct {
        const char* name;
        fs::perms folder, file;
        bool logOfAKilledRun;  // the latest values only in the -wal beside the file
    } cases[] = {
        {"read-only file", fs::perms::all, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
        {"read-only folder", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec,
         fs::perms::all, false},
        {"read-only folder after a kill", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec,
         fs::perms::all, true},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / ("case" + std::to_string(index++));
        const fs::path file = folder / "prefs.db";
        {
            PreferenceStore store(file);
            // For the killed run the main file gets 1 here and the later 1234 stays in the log, so
            // reading 1 afterwards would mean that the log was ignored.
            store.SetInt("Coins", c.logOfAKilledRun ? 1 : 1234);
            store.SetString("Driver", "Ana");
        }
        if (c.logOfAKilledRun) {
            ASSERT_EQ(RunInChild([&] {
                          auto* store = new PreferenceStore(file);  // never closed: the kill leaves its log
                          // A proper close of the last connection moves the log into the main file
                          // and removes it, so the store is leaked and the process killed.
                          store->SetInt("Coins", 1234);
                          ::kill(::getpid(), SIGKILL);
                          return 1;
                      }),
                      -1);
            ASSERT_TRUE(fs::exists(file.string() + "-wal"));
        }
        fs::permissions(file, c.file);
        fs::permissions(folder, c.folder);
        // Taken after the permissions are set and before the player's run, so a difference can
        // come only from that run.
        const std::string before = ReadBytes(file), logBefore = ReadBytes(file.string() + "-wal");

        // The child reports text in place of expectations, whose failures would stay in the child.
        const std::vector<std::string> seen = AsPlayer([&] {
            LogCapture capture;
            PreferenceStore store(file);
            std::vector<std::string> lines{"coins " + std::to_string(store.GetInt("Coins")),
                                           "driver " + store.GetString("Driver")};
            // Three changes that cannot be saved, against exactly one log line expected below: the
            // problem is said once per run, not once per change.
            store.SetInt("Coins", 1300);
            store.SetInt("Coins", 1400);
            store.DeleteKey("Driver");
            lines.push_back("coins after " + std::to_string(store.GetInt("Coins")));
            lines.push_back("problem " + store.SaveProblem());
            for (const auto& line : capture.Lines()) lines.push_back("log " + line.text);
            return lines;
        });
        // Rights are given back so that the store opened at the end, and the removal of the test
        // folder, can work normally.
        fs::permissions(folder, fs::perms::all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

        const std::string all = ::testing::PrintToString(seen);
        // Matches a whole reported line. Messages that continue past the part of interest are
        // searched for in the printed list instead.
        auto has = [&](const std::string& line) { return std::find(seen.begin(), seen.end(), line) != seen.end(); };
        EXPECT_TRUE(has("coins 1234")) << all;
        EXPECT_TRUE(has("driver Ana")) << all;
        EXPECT_TRUE(has("coins after 1400")) << "the run goes on with its own changes: " << all;
        EXPECT_NE(all.find("problem " + file.string() + " cannot be written"), std::string::npos) << all;
        // Counts log lines of any level, so a warning or a note in addition to the one message
        // would fail as well.
        EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const std::string& l) { return l.rfind("log ", 0) == 0; }), 1)
            << "said once: " << all;
        EXPECT_EQ(all.find("damaged"), std::string::npos) << all;
        EXPECT_TRUE(MovedAside(file).empty());
        // SQLite may add its shared-memory index beside a file it reads, nothing else.
        EXPECT_TRUE(ReadBytes(file) == before && ReadBytes(file.string() + "-wal") == logBefore)
            << "the file and its log are untouched";
        // 1400 lived only in the memory of the player's run; the file must still give 1234.
        EXPECT_EQ(PreferenceStore(file).GetInt("Coins"), 1234) << "the stored progress is intact";
    }
}

// A run on a read-only file leaves nothing behind that keeps the next run from writing once
// the file may be written again: no read-only shared-memory index of its own, and one left
// by an older game is made writable.
TEST_F(PreferenceStoreTest, WritingWorksAgainOnceAReadOnlyFileMayBeWritten) {
    for (const bool leftByOlderGame : {false, true}) {
        SCOPED_TRACE(leftByOlderGame ? "read-only index left by an older game" : "read-only run of this game");
        const fs::path folder = dir_ / (leftByOlderGame ? "older" : "this");
        fs::create_directories(folder);
        // The child may run as another user than the one that made these folders, and it has to
        // create the database in them.
        fs::permissions(dir_, fs::perms::all);
        fs::permissions(folder, fs::perms::all);
        const fs::path file = folder / "prefs.db";
        // The whole cycle runs in one child, so the user who creates the file owns it and may
        // change its permissions.
        const std::vector<std::string> seen = AsPlayer([&] {
            { PreferenceStore(file).SetInt("Coins", 700); }
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            std::vector<std::string> lines;
            if (leftByOlderGame) {
                sqlite3* db = nullptr;  // as games before this one read it: with the log, making its index
                // The URI flag is needed for "?mode=ro" to be read as an option and not as part of
                // the file name.
                sqlite3_open_v2(("file:" + file.string() + "?mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
                // Opening alone touches little; it is the first query that makes SQLite read the
                // log and set up its shared-memory index.
                sqlite3_exec(db, "SELECT count(*) FROM preferences", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            } else {
                lines.push_back("read-only run " + std::to_string(PreferenceStore(file).GetInt("Coins")));
            }
            lines.push_back(std::string("index left ") + (fs::exists(file.string() + "-shm") ? "yes" : "no"));
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            // Starts after the read-only run, whose own complaint would otherwise count among the
            // errors.
            LogCapture capture;
            {
                PreferenceStore store(file);
                store.SetInt("Coins", 800);
                store.Save();
                lines.push_back("problem " + store.SaveProblem());
            }
            lines.push_back("errors " + std::to_string(capture.Count(LogLevel::Error)));
            // Read through a new store, since the earlier one could answer 800 from memory alone.
            lines.push_back("stored " + std::to_string(PreferenceStore(file).GetInt("Coins")));
            return lines;
        });
        const std::string all = ::testing::PrintToString(seen);
        auto has = [&](const std::string& line) { return std::find(seen.begin(), seen.end(), line) != seen.end(); };
        if (!leftByOlderGame) {
            EXPECT_TRUE(has("read-only run 700")) << all;
            EXPECT_TRUE(has("index left no")) << all;
        }
        // The line is "problem " with nothing after it, so this exact match means that the store
        // reports no problem.
        EXPECT_TRUE(has("problem ")) << all;
        EXPECT_TRUE(has("errors 0")) << all;
        EXPECT_TRUE(has("stored 800")) << all;
    }
}

// Removed while the game runs: said once, made again with everything this run holds; where it
// cannot be made again the run goes on in memory and says why.
TEST_F(PreferenceStoreTest, AFileRemovedWhileRunningIsMadeAgainWithTheProgressOfTheRun) {
    // `remove` gets the folder and not the file, because two of the cases take away the folder
    // itself.
    const struct {
        const char* name;
        std::function<void(const fs::path& folder)> remove;
        bool canBeMadeAgain;
    } cases[] = {
        {"the file and its log", [](const fs::path& folder) {
             // On POSIX systems an open file stays usable after its name is gone, so writes
             // through the open connection could go on succeeding while reaching no file that can
             // be found again.
             for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"}) fs::remove(folder / name);
         }, true},
        {"the whole data folder", [](const fs::path& folder) { fs::remove_all(folder); }, true},
        {"the folder replaced by a file", [](const fs::path& folder) {
             fs::remove_all(folder);
             // With a regular file at the folder's path, nothing can be created below it.
             WriteBytes(folder, "not a folder");
         }, false},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / ("case" + std::to_string(index++));
        const fs::path file = folder / "prefs.db";
        // Stays open while the file is removed under it, which is the situation being tested.
        PreferenceStore store(file);
        store.SetInt("Coins", 10);
        store.SetString("Driver", "Bo");
        c.remove(folder);
        LogCapture capture;
        // This write and the next both come after the removal; the second shows that the message
        // is not repeated.
        store.SetInt("Coins", 20);
        store.SetInts({{"Coins", 30}, {"GameEarnings", 30}});
        EXPECT_EQ(store.GetInt("Coins"), 30);
        EXPECT_EQ(store.GetString("Driver"), "Bo");
        // The removal itself is one error. Where the file cannot be made again, a second one says
        // that progress cannot be saved.
        EXPECT_EQ(capture.Count(LogLevel::Error), c.canBeMadeAgain ? 1u : 2u) << ::testing::PrintToString(capture.Lines().size());
        EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string() + " was removed while the game ran"));
        if (c.canBeMadeAgain) {
            EXPECT_TRUE(store.SaveProblem().empty()) << store.SaveProblem();
            EXPECT_EQ(IntegrityCheck(file), "ok");
            PreferenceStore reopened(file);
            EXPECT_EQ(reopened.GetInt("Coins"), 30);
            EXPECT_EQ(reopened.GetInt("GameEarnings"), 30);
            EXPECT_EQ(reopened.GetString("Driver"), "Bo");
        } else {
            EXPECT_NE(store.SaveProblem().find("cannot be made again"), std::string::npos) << store.SaveProblem();
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "progress cannot be saved"));
            EXPECT_EQ(ReadBytes(folder), "not a folder");
        }
    }
}

// Runs `body` in a child process and hands back the lines it reports.
std::vector<std::string> InChild(const std::function<std::vector<std::string>()>& body) {
    // Keeps the user of the test run, because mounting a file system usually needs the rights that
    // the player variant gives up.
    return AsPlayerOrNot(body, false);
}

// A full disk: said once, the run goes on with its values, the file keeps what it held and
// stays whole. A small tmpfs where this machine lets a test mount one (a mount namespace of
// its own), and always a file-size limit (RLIMIT_FSIZE), whose writes fail as a full disk's do.
TEST_F(PreferenceStoreTest, AFullDiskIsSaidOnceAndNeverCorruptsTheFile) {
    enum class Full { Tmpfs, FileSizeLimit };
    for (const Full full : {Full::Tmpfs, Full::FileSizeLimit}) {
        const char* name = full == Full::Tmpfs ? "tmpfs of 192 KiB" : "file-size limit";
        SCOPED_TRACE(name);
        const fs::path folder = dir_ / (full == Full::Tmpfs ? "tmpfs" : "limited");
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.db";
        const std::vector<std::string> seen = InChild([&]() -> std::vector<std::string> {
            if (full == Full::Tmpfs) {
                // The child gets its own mount namespace, and marking all mounts private keeps the
                // new one from spreading to the parent's. The mount disappears when the child
                // ends, so nobody has to unmount it.
                if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=192k") != 0)
                    return {"skipped: " + std::string(std::strerror(errno))};
            }
            std::vector<std::string> lines;
            LogCapture capture;
            {
                PreferenceStore store(file);
                // Written while there is still room, so the file has something to keep once writes
                // start to fail.
                store.SetInt("Coins", 100);
                store.SetString("Driver", "Ana");
                if (full == Full::FileSizeLimit) {
                    // Exceeding the limit raises SIGXFSZ, which by default ends the process.
                    // Ignored, it lets the write fail with an error that the store can handle.
                    std::signal(SIGXFSZ, SIG_IGN);
                    const rlimit limit{64 * 1024, 64 * 1024};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
                int lastCoins = 100;
                // 400 values of 2048 bytes come to 819200 bytes, far above both the 196608 bytes
                // of the tmpfs and the 65536 bytes allowed per file, so both variants run out
                // partway.
                for (int k = 0; k < 400; ++k) {
                    store.SetString("blob" + std::to_string(k), std::string(2048, static_cast<char>('a' + k % 26)));
                    // Both keys get the same number, so a stored pair that differs reveals a
                    // half-written change. In the last round k is 399 and the coins are 500.
                    store.SetInts({{"Coins", lastCoins = 101 + k}, {"GameEarnings", 101 + k}});
                }
                lines.push_back("coins in play " + std::to_string(store.GetInt("Coins")) + " of " + std::to_string(lastCoins));
                lines.push_back("problem " + store.SaveProblem());
            }
            size_t errors = 0;
            for (const auto& line : capture.Lines()) errors += line.level == LogLevel::Error;
            lines.push_back("errors " + std::to_string(errors));
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            // Checked inside the child, as the parent cannot see the tmpfs.
            lines.push_back("integrity " + IntegrityCheck(file));
            PreferenceStore reopened(file);
            const int coins = reopened.GetInt("Coins");
            // Which round was the last to fit is not known in advance, so the test asks only that
            // the two values agree and are not below the first 100.
            lines.push_back(std::string("coins stored ") + (coins == reopened.GetInt("GameEarnings") && coins >= 100 ? "whole" : "broken"));
            lines.push_back("driver " + reopened.GetString("Driver"));
            return lines;
        });
        const std::string all = ::testing::PrintToString(seen);
        if (!seen.empty() && seen[0].rfind("skipped", 0) == 0) {
            std::printf("[  NOTE    ] %s: %s (no mount namespace here)\n", name, seen[0].c_str());
            // Goes on to the other variant. Skipping the whole test would also lose the file-size
            // limit, which needs no mount.
            continue;
        }
        auto has = [&](const std::string& line) { return std::find(seen.begin(), seen.end(), line) != seen.end(); };
        EXPECT_TRUE(has("coins in play 500 of 500")) << "the run goes on with its own values: " << all;
        EXPECT_NE(all.find("problem " + file.string() + ": "), std::string::npos) << all;
        EXPECT_TRUE(has("errors 1")) << "said once: " << all;
        EXPECT_TRUE(has("integrity ok")) << all;
        EXPECT_TRUE(has("coins stored whole")) << all;
        EXPECT_TRUE(has("driver Ana")) << all;
    }
}

// A disk already full when the game starts: the saved progress is read and played with,
// the player is told it cannot be saved, and the file is left as it was.
TEST_F(PreferenceStoreTest, AFullDiskAtStartStillReadsTheSavedProgress) {
    const fs::path folder = dir_ / "tmpfs";
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.db";
    const std::vector<std::string> seen = InChild([&]() -> std::vector<std::string> {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0)
            return {"skipped: " + std::string(std::strerror(errno))};
        {
            // This store is closed before the disk is filled, so its data is complete by then.
            PreferenceStore store(file);
            store.SetInts({{"Coins", 700}, {"Unlocked", 6}});
            store.Save();
        }
        // Fills the disk to its last byte: big writes, then ever smaller ones.
        const int filler = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::string block(65536, 'x');
        // A write that is refused or cut short halves the size: 65536, 32768 and so on down to 1,
        // after which the division gives 0 and the loop ends. The small sizes use up what the big
        // ones leave.
        for (size_t size = block.size(); size > 0; size /= 2)
            while (::write(filler, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        ::close(filler);
        std::vector<std::string> lines;
        LogCapture capture;
        {
            PreferenceStore store(file);
            lines.push_back("coins " + std::to_string(store.GetInt("Coins")) + ", unlocked " +
                            std::to_string(store.GetInt("Unlocked")));
            lines.push_back("problem " + store.SaveProblem());
            // The change must count in the running game although the disk has no room for it.
            store.SetInt("Coins", 701);
            lines.push_back("in play " + std::to_string(store.GetInt("Coins")));
        }
        // Room is made again before the check and the reopening, so that these do not fail for
        // lack of space themselves.
        fs::remove(folder / "filler");
        lines.push_back("after " + IntegrityCheck(file));
        PreferenceStore reopened(file);
        lines.push_back("stored " + std::to_string(reopened.GetInt("Coins")));
        return lines;
    });
    if (!seen.empty() && seen[0].rfind("skipped", 0) == 0) GTEST_SKIP() << seen[0] << " (no mount namespace here)";
    const std::string all = ::testing::PrintToString(seen);
    auto has = [&](const std::string& line) { return std::find(seen.begin(), seen.end(), line) != seen.end(); };
    EXPECT_TRUE(has("coins 700, unlocked 6")) << "the saved progress is played with: " << all;
    EXPECT_NE(all.find("problem " + file.string() + " cannot be written"), std::string::npos) << all;
    EXPECT_TRUE(has("in play 701")) << all;
    EXPECT_TRUE(has("after ok")) << all;
    EXPECT_TRUE(has("stored 700")) << "nothing was written to it: " << all;
}

TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedAndChangesNeitherTheStoreNorTheFile) {
    PreferenceStore store(file_);
    store.SetInt("volume", 3);
    store.SetString("driver", "Ana");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // Takes the write lock without changing anything. Readers of a database in WAL mode go on,
    // while writes by the store are refused until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture capture;
        store.SetInt("volume", 9);
        store.SetFloat("fresh", 1.0f);
        store.DeleteKey("driver");
        store.DeleteAll();
        // One error per refused call, deleting everything included, which has no key to name. A
        // file that cannot be written at all is reported once instead.
        EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "'volume' in " + file_.string()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "'fresh' in " + file_.string()));
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "'driver' in " + file_.string()));
    }
    // The store must still answer with the old values: a refused change may not show in memory
    // while the file lacks it.
    EXPECT_EQ(store.GetInt("volume"), 3);
    EXPECT_FALSE(store.HasKey("fresh"));
    EXPECT_EQ(store.GetString("driver"), "Ana");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The same store object has to write again once the lock is gone, so a passing conflict does
    // not switch it to memory for good.
    store.SetInt("volume", 5);
    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("volume"), 5);
    EXPECT_EQ(reopened.GetString("driver"), "Ana");
    EXPECT_FALSE(reopened.HasKey("fresh"));
    EXPECT_EQ(IntegrityCheck(file_), "ok");
}

TEST_F(PreferenceStoreTest, SaveMovesEverythingIntoTheMainFile) {
    PreferenceStore store(file_);
    store.SetInt("laps", 8);
    store.SetString("driver", "Cy");
    store.Save();
    // Measured while the store is open, as closing it may remove the log. The size query throws if
    // the log does not exist.
    EXPECT_EQ(fs::file_size(file_.string() + "-wal"), 0u);

    // The main file alone, without its log, holds everything.
    const fs::path copy = dir_ / "copy" / "prefs.db";
    fs::create_directories(copy.parent_path());
    fs::copy_file(file_, copy);
    PreferenceStore fromCopy(copy);
    EXPECT_EQ(fromCopy.GetInt("laps"), 8);
    EXPECT_EQ(fromCopy.GetString("driver"), "Cy");
}

// The kill test: a child writes in a loop and reports each write that returned; the parent
// kills it at a random moment and checks that every reported write is in the file.
constexpr int kKillKeys = 36;
// Spreads the sequence numbers over 36 keys in turn: 40 goes to "key-4". Called with 0 to 35 it
// also gives the name of each slot, which the verification uses.
std::string KillKey(int64_t sequence) { return "key-" + std::to_string(sequence % kKillKeys); }
// The kind changes after each full pass over the keys: 0 to 35 are ints, 36 to 71 floats, 72 to
// 107 strings, and 108 is an int again. Each key thus keeps changing its kind.
int KillKind(int64_t sequence) { return static_cast<int>(sequence / kKillKeys % 3); }
// The number comes first, then a zero byte and two punctuation marks, then a length that varies,
// so a torn or truncated value does not compare equal. 75 gives 2 + 3 + 75 = 80 bytes.
std::string KillString(int64_t sequence) {
    return std::to_string(sequence) + std::string("\0;'", 3) + std::string(sequence % 300, 's');
}

// Reads back the sequence number a key holds, or -1 if it holds nothing valid.
int64_t ReadSequence(const PreferenceStore& store, const std::string& key) {
    // A key of another kind gives the default, so the kinds are tried in turn. A value whose kind
    // does not fit its own number gives -2, which matches no expected state and fails the test.
    if (const int value = store.GetInt(key, -1); value >= 0)
        return KillKind(value) == 0 ? value : -2;
    // Floats hold whole numbers exactly up to 16777216, so the conversion back is exact for
    // sequence numbers up to there.
    if (const float value = store.GetFloat(key, -1.0f); value >= 0.0f)
        return KillKind(static_cast<int64_t>(value)) == 1 ? static_cast<int64_t>(value) : -2;
    if (!store.HasKey(key)) return -1;
    const std::string text = store.GetString(key);
    // Parsing stops at the zero byte after the digits. The full text is then rebuilt from the
    // number and compared.
    const int64_t sequence = std::atoll(text.c_str());
    return KillKind(sequence) == 2 && text == KillString(sequence) ? sequence : -2;
}

TEST_F(PreferenceStoreTest, EveryReportedWriteSurvivesSigkill) {
    // Shown with any failure, so that the random delays of a failing run can be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterUs(500, 10000);

    // Starts at -1, the same answer that reading an absent key gives.
    std::vector<int64_t> held(kKillKeys, -1);  // what each key holds, as last verified
    int64_t next = 0;
    int64_t reportedTotal = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const int64_t start = next;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            PreferenceStore store(file_);
            // The bound is meant to lie beyond what a child can write before it is killed;
            // reaching it would exit normally and fail the signal check in the parent.
            for (int64_t sequence = start; sequence < start + 1000000; ++sequence) {
                const std::string key = KillKey(sequence);
                switch (KillKind(sequence)) {
                    case 0: store.SetInt(key, static_cast<int>(sequence)); break;
                    case 1: store.SetFloat(key, static_cast<float>(sequence)); break;
                    default: store.SetString(key, KillString(sequence)); break;
                }
                // Sent after the write has returned, so a number in the pipe is a promise that the
                // value is stored.
                if (::write(pipeFds[1], &sequence, sizeof sequence) != sizeof sequence) ::_exit(2);
            }
            ::_exit(0);
        }
        ASSERT_GT(pid, 0);
        ::close(pipeFds[1]);
        // Most rounds kill in the middle of writing; every tenth may kill while opening.
        const bool whileOpening = round % 10 == 0;
        std::vector<int64_t> reports;
        int64_t sequence = 0;
        // Waiting for the first report makes sure that the child is past opening and busy writing
        // when the delay begins.
        if (!whileOpening && ::read(pipeFds[0], &sequence, sizeof sequence) == sizeof sequence)
            reports.push_back(sequence);
        // Normal rounds wait 500 to 10000 microseconds after the first report. Opening rounds
        // divide that by 5, giving 100 to 2000 microseconds from the fork.
        std::this_thread::sleep_for(
            std::chrono::microseconds(killAfterUs(random) / (whileOpening ? 5 : 1)));
        ::kill(pid, SIGKILL);
        // Reports still in the pipe outlive the child, and they count. The loop ends because the
        // dead child's write end is closed and the parent has closed its own.
        while (::read(pipeFds[0], &sequence, sizeof sequence) == sizeof sequence)
            reports.push_back(sequence);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";

        for (size_t i = 0; i < reports.size(); ++i) {
            // Reports must be consecutive, because the number of the write in flight is worked out
            // from their count.
            ASSERT_EQ(reports[i], start + static_cast<int64_t>(i));
            held[reports[i] % kKillKeys] = reports[i];
        }
        ASSERT_TRUE(whileOpening || !reports.empty());
        reportedTotal += static_cast<int64_t>(reports.size());
        // At most one write can have committed without its report getting out.
        const int64_t unreported = start + static_cast<int64_t>(reports.size());

        // A child killed early in the first round may not have made the file yet.
        if (fs::exists(file_)) {
            // Runs before a store opens the file, so it judges the state the kill left behind.
            ASSERT_EQ(IntegrityCheck(file_), "ok");
        } else {
            ASSERT_TRUE(reports.empty());
        }
        LogCapture capture;
        // Opening after a kill must be uneventful; the capture starts first in order to see errors
        // from it.
        PreferenceStore store(file_);
        ASSERT_EQ(capture.Count(LogLevel::Error), 0u);
        for (int key = 0; key < kKillKeys; ++key) {
            const int64_t found = ReadSequence(store, KillKey(key));
            const bool lastReported = found == held[key];
            // With a start of 100 and five reports, 100 to 104 are certain and 105 may or may not
            // be stored. Key 33 may hold 105 or its earlier value; any other key must hold its
            // last reported one.
            const bool inFlight = found == unreported && unreported % kKillKeys == key;
            ASSERT_TRUE(lastReported || inFlight)
                << "key " << key << " holds " << found << ", last reported " << held[key];
            // Adopts the write in flight if it was stored, so later rounds demand it like a
            // reported one.
            held[key] = found;
        }
        // The unreported number is passed over even if it was not stored, so no number is used
        // twice and a found value points to one write.
        next = unreported + 1;
    }
    RecordProperty("reported_writes", std::to_string(reportedTotal));
}

// Values written together are found together: never the balance without the total it adds to.
TEST_F(PreferenceStoreTest, ValuesWrittenTogetherSurviveAFailureOrAKillTogether) {
    {
        PreferenceStore store(file_);
        // Level 3 is 10 % 7, the relation that the killed children keep, so the checks hold even
        // if the first child dies before writing.
        store.SetInts({{"Coins", 10}, {"Level", 3}, {"GameEarnings", 10}});
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        LogCapture capture;
        store.SetInts({{"Coins", 20}, {"GameEarnings", 20}});
        // A refused batch is one failure with one message, not one for each of its values.
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
        EXPECT_EQ(store.GetInt("Coins"), 10);
        EXPECT_EQ(store.GetInt("GameEarnings"), 10);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    EXPECT_EQ(PreferenceStore(file_).GetInt("GameEarnings"), 10);

    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t pid = ::fork();
        if (pid == 0) {
            PreferenceStore store(file_);
            // Continues from the stored number and does not end by itself, so the child cannot
            // fall through into the rest of the test. The three values stay tied together: 24
            // coins go with level 3 and earnings of 24.
            for (int n = store.GetInt("Coins");; ++n) store.SetInts({{"Coins", n}, {"Level", n % 7}, {"GameEarnings", n}});
        }
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 20000)(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        ASSERT_EQ(IntegrityCheck(file_), "ok");
        PreferenceStore store(file_);
        // Which write was last is unknown and does not matter; a mix of two batches would break
        // one of these equations.
        ASSERT_EQ(store.GetInt("Coins"), store.GetInt("GameEarnings"));
        ASSERT_EQ(store.GetInt("Level"), store.GetInt("Coins") % 7);
    }
}

// The player is told on screen, once, when progress stops reaching the file.
TEST_F(PreferenceStoreTest, ThePlayerIsToldOnceThatProgressCannotBeSaved) {
    // The data folder would have to lie below a regular file, so the engine's store cannot create
    // its file.
    WriteBytes(dir_ / "blocker", "a file where the data folder should be");
    LogCapture capture;
    Engine engine(EngineOptions::WithDataDir(dir_ / "blocker" / "data"));
    // The shown message is reached through static calls and not through the engine, so it is
    // cleared to start from a known state.
    ShownToast::Clear();
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(ShownToast::Current().empty()) << "the store opens on first use";
    // First access to the preferences, which makes the store try its file and fail; the message
    // appears with the next frame.
    engine.preferences().SetInt("Coins", 5);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(ShownToast::Current(), Engine::kProgressNotSavedText);
    // Cleared so that a message shown a second time could be told from the first one still
    // standing.
    ShownToast::Clear();
    engine.preferences().SetInt("Coins", 6);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(ShownToast::Current().empty()) << "said once";
    EXPECT_EQ(engine.preferences().GetInt("Coins"), 6);
}

// Does not use the fixture, so it makes and removes its own folder. One thread writes rising
// numbers while three read.
TEST(PreferenceStoreThreads, ConcurrentReadersSeeOnlyCommittedValuesInOrder) {
    const fs::path dir =
        fs::temp_directory_path() / ("prefs-threads-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(std::random_device{}()));
    {
        PreferenceStore store(dir / "prefs.db");
        constexpr int kKeys = 8;
        constexpr int kWrites = 2000;
        std::atomic<bool> done{false};
        std::atomic<int> outOfOrder{0};
        std::vector<std::thread> readers;
        for (int r = 0; r < 3; ++r)
            readers.emplace_back([&] {
                // Each reader keeps its own record, since the readers progress independently.
                std::vector<int> seen(kKeys, -1);
                while (!done.load()) {
                    for (int k = 0; k < kKeys; ++k) {
                        const int value = store.GetInt("counter-" + std::to_string(k), -1);
                        // The writer only raises a counter: "counter-3" gets 3, 11, 19 and so on.
                        // A smaller value means that a reader went back in time, and a key that
                        // vanished would read as -1 and count too.
                        if (value < seen[k]) ++outOfOrder;
                        seen[k] = value;
                        (void)store.GetString("name");
                        (void)store.HasKey("counter-0");
                    }
                }
            });
        for (int i = 0; i < kWrites; ++i) {
            store.SetInt("counter-" + std::to_string(i % kKeys), i);
            if (i % 100 == 0) store.SetString("name", "write " + std::to_string(i));
        }
        // Readers use the store and these variables by reference, so they are stopped and joined
        // before the block ends and destroys them.
        done = true;
        for (auto& reader : readers) reader.join();
        EXPECT_EQ(outOfOrder.load(), 0);
        // The last write is 1999, and 1999 % 8 is 7, so this counter holds the final number.
        EXPECT_EQ(store.GetInt("counter-7"), kWrites - 1);
    }
    std::error_code ec;
    // Comes after the inner block, so the store has closed its file before the folder is removed.
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace engine
