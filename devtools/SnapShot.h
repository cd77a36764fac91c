#pragma once
#include <cstdint>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/RecordJson.h"

namespace bm {

// Snapshot kinds, stored as their numbers.
enum class SnapShotType { time = 0, trigger = 1, demand = 2, online = 3, backup = 4 };

// One save snapshot's entry; the field names are its JSON keys.
struct SnapShot {
    int32_t idServer = -1;     // -1 while it exists only on this device
    int32_t branch = 0;
    int64_t timestamp = 0;     // ticks of the snapshot's date and time
    std::string file;          // data file name, without extension
    SnapShotType type = SnapShotType::time;
    std::string author;
    std::string prevFile;
    std::string nextFile;
    std::string name;
    std::string description;
    bool important = false;
    std::string version;
    std::string os;

    eng::DateTime Timestamp() const { return eng::DateTime::FromTicks(timestamp); }
};

ENG_RECORD(SnapShot, idServer, branch, timestamp, file, type, author, prevFile, nextFile, name, description,
           important, version, os);

}  // namespace bm
