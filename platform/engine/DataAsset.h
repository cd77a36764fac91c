#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Json.h"

namespace eng {

// Base of designer records that are loaded by resource path and may be of a derived type: the
// record's JSON names its type in "$type" ("ClothingData"), and a load as a base type gives the
// derived record. Types are registered by name (DataAssetTypes); a record without "$type" is of the
// type the caller asks for.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    std::string name;   // the asset name: the file stem ("StripedTop"); empty for a nested record
    std::string path;   // the resource path it was loaded from; empty for a nested record
};

// Type names of derived records. A record type must be default-constructible and read by its
// from_json (ENG_RECORD). Thread-safe.
class DataAssetTypes {
public:
    static constexpr const char* TypeKey = "$type";
    using Factory = std::function<std::shared_ptr<DataAsset>(const Json&)>;

    // Registering one name twice keeps the first type. Answers true, so that a header can register
    // its type in an inline variable: `inline const bool registered = Register<ClothingData>("ClothingData");`
    template <class T>
    static bool Register(std::string typeName) {
        static_assert(std::is_base_of_v<DataAsset, T>, "a registered record derives from DataAsset");
        Add(std::move(typeName), [](const Json& json) -> std::shared_ptr<DataAsset> {
            auto record = std::make_shared<T>();
            json.get_to(*record);   // throws when the JSON is not an object
            return record;
        });
        return true;
    }
    static bool IsRegistered(std::string_view typeName);

    enum class Outcome { Made, OtherKind, Failed };
    struct Made {
        std::shared_ptr<DataAsset> record;
        Outcome outcome = Outcome::Failed;
    };

    // The record the JSON describes, as a T: of its "$type" when it names one, else a T itself
    // (when T can be made). OtherKind when it is a record of a registered type that is not a T, or has no
    // "$type" while T cannot be made. Failed, with an error log naming `where`, when "$type" names
    // no registered type or the JSON does not read.
    template <class T>
    static Made Make(const Json& json, std::string_view where) {
        Factory fallback;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            fallback = [](const Json& j) -> std::shared_ptr<DataAsset> {
                auto record = std::make_shared<T>();
                j.get_to(*record);
                return record;
            };
        }
        Made made = MakeAny(json, where, fallback);
        if (made.outcome == Outcome::Made && !std::dynamic_pointer_cast<T>(made.record)) return {nullptr, Outcome::OtherKind};
        return made;
    }

    static void ResetForTests();   // forgets every registration

private:
    static void Add(std::string typeName, Factory factory);
    static Made MakeAny(const Json& json, std::string_view where, const Factory& fallback);
};

}  // namespace eng
