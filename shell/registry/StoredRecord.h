#pragma once
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/PlayerPrefs.h"

namespace bm {

// A stored text that is not a record of this kind is kept aside under `asideKey` and logged; the
// caller then starts a fresh record, so one bad write never locks the player out of the feature.
template <class T>
std::optional<T> ReadStoredRecord(const std::string& text, const char* asideKey, const char* what) {
    std::optional<T> record = eng::RecordJson::FromJson<T>(text);
    if (record) return record;
    eng::PlayerPrefs::SetString(asideKey, text);
    eng::Log::Error(std::string("<color=red>") + what + " record could not be read; the text is kept under " + asideKey +
                    " and a new record is used</color>");
    return std::nullopt;
}

}  // namespace bm
