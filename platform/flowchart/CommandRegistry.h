#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/flowchart/Command.h"

namespace eng {

// Command kinds by the type name flowchart files give them. The built-in kinds (Say, Menu, If,
// Else, End, Call, Wait, SetVariable) are always there; the game registers its own at start-up.
// Registering a name again replaces its kind.
class CommandRegistry {
public:
    using Factory = std::function<std::unique_ptr<Command>()>;

    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    static bool Contains(std::string_view typeName);
    // A new command of that kind, its type name set; nothing for an unknown name.
    static std::unique_ptr<Command> Create(std::string_view typeName);
    static std::vector<std::string> TypeNames();
    // Back to the built-in kinds only.
    static void ResetForTests();
};

}  // namespace eng
