#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Json.h"

namespace eng {

// One report of a watched node: its value (nothing when the node holds no JSON value), or the error
// the backend answered with.
struct DatabaseChange {
    std::optional<std::string> error;
    std::optional<OrderedJson> value;
};

// The backend's realtime database: a watched node reports its value once at the start and again
// after every change. A failed answer is reported once, then watching goes on; a backend out of
// reach reports nothing. Reports run on the main thread.
class CloudDatabase {
public:
    using ChangeHandler = std::function<void(const DatabaseChange&)>;

    // Returns the watch's id, for Unwatch.
    static int Watch(std::string path, ChangeHandler handler);
    static void Unwatch(int id);
    static int Watching();   // watches running

    static void ResetForTests();
};

}  // namespace eng
