#pragma once
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/DataAssets.h"

namespace eng {

// A reference from one record to another by resource path, loaded on first use and then kept.
// In JSON it is the path text ("" or null for none). A load that finds nothing is tried again on the
// next use (its error is logged only the first time), so a record added later is still found.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string resourcePath) : path(std::move(resourcePath)) {}

    const std::string& Path() const { return path; }
    bool IsSet() const { return !path.empty(); }

    std::shared_ptr<T> Get() const {
        if (!cached && !path.empty()) cached = DataAssets::Load<T>(path);
        return cached;
    }
    T* operator->() const { return Get().get(); }
    bool IsLoaded() const { return static_cast<bool>(cached); }
    void Release() const { cached.reset(); }

    bool operator==(const AssetRef& other) const { return path == other.path; }

private:
    std::string path;
    mutable std::shared_ptr<T> cached;
};

template <class J, class T>
void to_json(J& json, const AssetRef<T>& ref) {
    json = ref.Path();
}

template <class J, class T>
void from_json(const J& json, AssetRef<T>& ref) {
    if (json.is_null()) {
        ref = AssetRef<T>();
        return;
    }
    ref = AssetRef<T>(json.template get<std::string>());   // throws on a value that is not a text
}

}  // namespace eng
