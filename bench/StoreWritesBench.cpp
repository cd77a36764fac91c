// What a new save's whole road, played as `make run` plays it, writes to the store folder: the
// bytes SQLite hands to the store's files and its syncs (each one a durable commit, or a step of
// folding the log into the file), counted by a file layer under SQLite, with the sizes of any other
// files the game leaves in the folder, and the commits the store made. Beside them, the baselines:
// the bytes the store holds at the end, and one sync per commit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sqlite3.h>
#include <string>

#include "bench/BenchSupport.h"
#include "platform/engine/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// ---- a file layer that counts what SQLite writes and syncs ----

enum Kind { MainDb, Wal, Journal, OtherFile, KindCount };

struct Tally {
    std::atomic<int64_t> bytes[KindCount] = {};
    std::atomic<int64_t> syncs[KindCount] = {};
    std::atomic<int64_t> shmBytes{0};   // the log's index, written through memory, never synced
};

Tally tally;
sqlite3_vfs* real = nullptr;

struct CountingFile {
    sqlite3_file base;
    Kind kind;
    int64_t shmMapped;   // bytes of the index mapped so far
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CountingFile* Self(sqlite3_file* f) { return reinterpret_cast<CountingFile*>(f); }
sqlite3_file* RealOf(sqlite3_file* f) { return Self(f)->Real(); }

int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return RealOf(f)->pMethods->xRead(RealOf(f), p, n, at); }
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    const int rc = RealOf(f)->pMethods->xWrite(RealOf(f), p, n, at);
    if (rc == SQLITE_OK) tally.bytes[Self(f)->kind] += n;
    return rc;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
int Sync(sqlite3_file* f, int flags) {
    const int rc = RealOf(f)->pMethods->xSync(RealOf(f), flags);
    if (rc == SQLITE_OK) ++tally.syncs[Self(f)->kind];
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    const int rc = RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
    const int64_t reach = static_cast<int64_t>(region + 1) * size;
    if (rc == SQLITE_OK && *out != nullptr && reach > Self(f)->shmMapped) {
        tally.shmBytes += reach - Self(f)->shmMapped;
        Self(f)->shmMapped = reach;
    }
    return rc;
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return RealOf(f)->pMethods->xFetch(RealOf(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return RealOf(f)->pMethods->xUnfetch(RealOf(f), at, p); }

const sqlite3_io_methods countingMethods = {3,        Close,     Read,       Write,       Truncate,   Sync,
                                            FileSize, Lock,      Unlock,     CheckReservedLock, FileControl,
                                            SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                            ShmUnmap, Fetch,     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    CountingFile* self = Self(f);
    self->kind = (flags & SQLITE_OPEN_MAIN_DB) != 0  ? MainDb
                 : (flags & SQLITE_OPEN_WAL) != 0    ? Wal
                 : (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 ? Journal
                                                     : OtherFile;
    self->shmMapped = 0;
    const int rc = real->xOpen(real, name, self->Real(), flags, outFlags);
    // SQLite closes a file whose methods are set, also after a failed open.
    f->pMethods = self->Real()->pMethods != nullptr ? &countingMethods : nullptr;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return real->xDelete(real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*DlSym(sqlite3_vfs*, void* lib, const char* symbol))(void) { return real->xDlSym(real, lib, symbol); }
void DlClose(sqlite3_vfs*, void* lib) { real->xDlClose(real, lib); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int micros) { return real->xSleep(real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError(real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }

// Made the default, so the store's connections use it.
void InstallCountingFiles() {
    static sqlite3_vfs counting;
    if (real != nullptr) return;
    real = sqlite3_vfs_find(nullptr);
    counting = sqlite3_vfs{2, static_cast<int>(sizeof(CountingFile)) + real->szOsFile, real->mxPathname, nullptr,
                           "counting", nullptr, Open, Delete, Access, FullPathname, DlOpen, DlError, DlSym,
                           DlClose, Randomness, Sleep, CurrentTime, GetLastError, CurrentTimeInt64,
                           nullptr, nullptr, nullptr};
    sqlite3_vfs_register(&counting, 1);
}

// ---- the commits of every connection the process opens ----

std::atomic<int64_t> commits{0};

int CountCommit(void*) {
    commits.fetch_add(1, std::memory_order_relaxed);
    return 0;   // the commit goes ahead
}

int HookCommits(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, CountCommit, nullptr);
    return SQLITE_OK;
}

int64_t Sum(const std::atomic<int64_t> (&v)[KindCount]) {
    int64_t total = 0;
    for (const auto& x : v) total += x.load();
    return total;
}

// The bytes of every key and value the store holds, read from its file.
int64_t StoredBytes(const fs::path& file) {
    sqlite3* db = nullptr;
    int64_t bytes = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT total(length(CAST(key AS BLOB)) + length(CAST(value AS BLOB))) FROM prefs", -1,
                               &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            bytes = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return bytes;
}

// Files of the folder that are not the store's, with their sizes: each was written at least once.
int64_t OtherFileBytes(const fs::path& folder) {
    int64_t bytes = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        if (e.path().filename().string().starts_with(eng::PlayerPrefs::FileName)) continue;
        bytes += static_cast<int64_t>(e.file_size());
    }
    return bytes;
}

// What one road's launch counted, sent back from its process.
struct RoadWrites : benchsupport::ChildResult {
    int64_t storeFile = 0, log = 0, logIndex = 0, others = 0, syncs = 0, logSyncs = 0, commits = 0, held = 0;
};

// A new save's whole road in a process of its own, as a first launch of the game is.
void PlayRoad(const fs::path& folder, RoadWrites& r) {
    InstallCountingFiles();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(HookCommits));
    if (const std::string problem = benchsupport::PlayNewSaveRoad(folder); !problem.empty()) return r.Fail(problem);
    eng::PlayerPrefs::Close();
    r.storeFile = tally.bytes[MainDb];
    r.log = tally.bytes[Wal] + tally.bytes[Journal];
    r.logIndex = tally.shmBytes;
    r.syncs = Sum(tally.syncs);
    r.logSyncs = tally.syncs[Wal] + tally.syncs[Journal];
    r.commits = commits.load();
    r.others = OtherFileBytes(folder);
    // Read after the tallies: reading the held bytes opens the file once more.
    r.held = StoredBytes(folder / eng::PlayerPrefs::FileName);
}

void BM_NewSaveRoadStoreWrites(benchmark::State& state) {
    for (auto _ : state) {
        const fs::path folder = benchsupport::FreshFolder("bm-store-writes");
        const RoadWrites r = benchsupport::InChild<RoadWrites>([&folder](RoadWrites& mine) { PlayRoad(folder, mine); });
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (r.Failed()) {
            std::fprintf(stderr, "StoreWritesBench: %s\n", r.error);
            state.SkipWithError(r.error);
            return;
        }
        const double written = static_cast<double>(r.storeFile + r.log + r.logIndex + r.others);
        state.counters["folder_bytes_written"] = written;
        state.counters["store_file_bytes"] = static_cast<double>(r.storeFile);
        state.counters["log_bytes"] = static_cast<double>(r.log);
        state.counters["log_index_bytes"] = static_cast<double>(r.logIndex);
        state.counters["other_file_bytes"] = static_cast<double>(r.others);
        state.counters["syncs"] = static_cast<double>(r.syncs);
        state.counters["log_syncs"] = static_cast<double>(r.logSyncs);
        state.counters["commits"] = static_cast<double>(r.commits);
        state.counters["syncs_per_commit"] = r.commits > 0 ? static_cast<double>(r.syncs) / static_cast<double>(r.commits) : 0.0;
        state.counters["held_bytes"] = static_cast<double>(r.held);
        state.counters["x_held"] = r.held > 0 ? written / static_cast<double>(r.held) : 0.0;
    }
}
BENCHMARK(BM_NewSaveRoadStoreWrites)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
