#pragma once
// Counts the SQLite statements the process runs, on every connection opened after `Count` is
// called: a benchmark that must touch no file holds its count to zero.
#include <sqlite3.h>

#include <atomic>
#include <cstdint>

namespace benchsupport {

inline std::atomic<int64_t>& StatementsRun() {
    static std::atomic<int64_t> run{0};
    return run;
}

inline int CountStatement(unsigned, void*, void*, void*) {
    StatementsRun().fetch_add(1, std::memory_order_relaxed);
    return 0;
}

inline int TraceConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CountStatement, nullptr);
    return SQLITE_OK;
}

// Traces every connection opened from now on.
inline void CountSqliteStatements() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(TraceConnection)); }

}  // namespace benchsupport
