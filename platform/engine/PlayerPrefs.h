#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Durable key-value store of ints, floats and texts, separate from the game's save.
// Backed by the SQLite file "prefs.db" in Application::PersistentDataPath(), opened on first use.
// Every write is committed to disk (and synced) before it returns, so a killed process keeps what
// it was told to store. Reads are answered from a copy in memory, loaded when the file is opened and
// changed by each write only once the file has taken it: a read never touches SQLite.
// The store is this process's alone: another process writing the same file while it is open is not
// a case the game has, and such writes are seen only after Close() and the next open.
// One typed slot per key: writing another type replaces it, reading another type gives the default,
// HasKey ignores the type. Thread-safe.
// A write answers whether it reached the file. A refused one (a full disk, a lock held by another
// connection, a store kept in memory only) answers false, is logged and leaves the key as it was.
class PlayerPrefs {
public:
    static bool SetInt(std::string_view key, int32_t value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0.f);
    static std::string GetString(std::string_view key, std::string_view def = {});

    static bool HasKey(std::string_view key);
    // A number that moves whenever what a read answers may have changed (a write taken, a delete,
    // the file closed or opened again), so a reader can keep what it made of a value until then.
    static uint64_t Revision();
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Writes are durable already; this folds the write-ahead log into the main file. False when the
    // fold failed (what it could not fold stays safe in the log).
    static bool Save();

    // Closes the file; the next call opens it again from the current save folder.
    static void Close();

    static constexpr const char* FileName = "prefs.db";
};

}  // namespace eng
