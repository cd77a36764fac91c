/*
 * Maps type names to factories that make commands. One shared table starts with the built-in
 * kinds, and registering, lookup and creation all go through it.
 */
#include "platform/flowchart/CommandRegistry.h"

#include <map>

#include "platform/flowchart/BuiltinCommands.h"

namespace eng {
namespace {

// The transparent std::less<> lets lookups take a string_view without building a string.
std::map<std::string, CommandRegistry::Factory, std::less<>> Builtins() {
    std::map<std::string, CommandRegistry::Factory, std::less<>> kinds;
    kinds["Say"] = [] { return std::make_unique<Say>(); };
    kinds["Menu"] = [] { return std::make_unique<Menu>(); };
    kinds["If"] = [] { return std::make_unique<If>(); };
    kinds["Else"] = [] { return std::make_unique<Else>(); };
    kinds["End"] = [] { return std::make_unique<End>(); };
    kinds["Call"] = [] { return std::make_unique<Call>(); };
    kinds["Wait"] = [] { return std::make_unique<Wait>(); };
    kinds["SetVariable"] = [] { return std::make_unique<SetVariable>(); };
    return kinds;
}

std::map<std::string, CommandRegistry::Factory, std::less<>>& Kinds() {
    // Filled on first use, so a registration made during static initialisation already finds the
    // built-in kinds.
    static std::map<std::string, CommandRegistry::Factory, std::less<>> kinds = Builtins();
    return kinds;
}

}  // namespace

void CommandRegistry::Register(std::string typeName, Factory factory) {
    // An empty factory is ignored and leaves an earlier kind of that name in place.
    if (factory) Kinds()[std::move(typeName)] = std::move(factory);
}

bool CommandRegistry::Contains(std::string_view typeName) { return Kinds().find(typeName) != Kinds().end(); }

std::unique_ptr<Command> CommandRegistry::Create(std::string_view typeName) {
    const auto it = Kinds().find(typeName);
    if (it == Kinds().end()) return nullptr;
    std::unique_ptr<Command> command = it->second();
    // Set here, so factories need not know the name they are registered under.
    if (command) command->typeName = std::string(typeName);
    return command;
}

std::vector<std::string> CommandRegistry::TypeNames() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, factory] : Kinds()) names.push_back(name);
    return names;
}

void CommandRegistry::ResetForTests() { Kinds() = Builtins(); }

}  // namespace eng
