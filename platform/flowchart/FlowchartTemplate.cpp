/*
 * Turns flowchart JSON into checked templates and builds live flowcharts from them. Parse reads
 * the variables, children and blocks, then checks the names that the commands refer to; the first
 * failure is logged and gives null, and a refused child takes its parent with it. Commands are
 * loaded here once only to test them, and Instantiate makes them afresh from the same JSON for
 * each flowchart. Templates therefore share ownership of the document, since their properties and
 * commands are pointers into it.
 */
#include "platform/flowchart/FlowchartTemplate.h"

#include <algorithm>
#include <set>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/CommandRegistry.h"
#include "platform/flowchart/Flowchart.h"

namespace eng {
namespace {

std::string CommandContext(std::string_view flowchart, std::string_view block, size_t index, std::string_view type) {
    return "Flowchart " + std::string(flowchart) + ", block " + std::string(block) + ", command " +
           std::to_string(index) + " (" + std::string(type) + ")";
}

// Names a flowchart that has no "name": "Conversations/Day_1" gives "Day_1", and a path without a
// slash is taken whole. For a nameless child the last segment is its position, so the first child
// is called "0".
std::string LastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void FlowchartTemplate::Refuse(std::string_view why) const {
    Log::Error("<color=red>The flowchart " + source + " is refused: " + std::string(why) + "</color>");
}

std::shared_ptr<const FlowchartTemplate> FlowchartTemplate::Load(std::string_view resourcePath) {
    const std::shared_ptr<const Json> json = Resources::LoadJson(resourcePath);
    if (!json) {
        Log::Error("<color=red>The flowchart " + std::string(resourcePath) +
                   " is refused: it is missing or is not JSON</color>");
        return nullptr;
    }
    return Parse(json, *json, resourcePath);
}

// A refused flowchart has already logged its reason in Load, so it only shortens the list.
std::vector<std::shared_ptr<const FlowchartTemplate>> FlowchartTemplate::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const FlowchartTemplate>> out;
    for (const std::string& path : Resources::RecordPaths(folder))
        if (auto loaded = Load(path)) out.push_back(std::move(loaded));
    return out;
}

// The caller's JSON is copied, so the template does not depend on its lifetime; Load needs no copy
// because it passes on the shared document it was given.
std::shared_ptr<const FlowchartTemplate> FlowchartTemplate::Parse(const Json& json, std::string_view sourceName) {
    auto document = std::make_shared<const Json>(json);
    return Parse(document, *document, sourceName);
}

// Also called for each child, with the same document and the child's entry as json. That entry
// must lie inside document, because holding the document is what keeps the pointers stored here
// valid.
std::shared_ptr<const FlowchartTemplate> FlowchartTemplate::Parse(std::shared_ptr<const Json> document, const Json& json,
                                                                  std::string_view sourceName) {
    auto made = std::make_shared<FlowchartTemplate>();
    made->source = std::string(sourceName);
    if (!json.is_object()) {
        made->Refuse("it is not a JSON object");
        return nullptr;
    }
    made->document = std::move(document);
    made->properties = &json;
    const auto nameIt = json.find("name");
    // A missing "name" is fine, but one that is present must be usable: 7 or "" refuses the
    // flowchart instead of falling back to the path.
    if (nameIt != json.end() && !(nameIt->is_string() && !nameIt->get<std::string>().empty())) {
        made->Refuse("\"name\" must be a text that is not empty");
        return nullptr;
    }
    made->name = nameIt != json.end() ? nameIt->get<std::string>() : LastSegment(sourceName);
    std::vector<FlowchartReferences> references;
    // CheckReferences comes last because it looks into the variables, children and blocks read
    // before it. This also lets a command name a block that stands further down the list.
    if (!made->ParseVariables(json) || !made->ParseChildren(json) || !made->ParseBlocks(json, references) ||
        !made->CheckReferences(references))
        return nullptr;
    return made;
}

bool FlowchartTemplate::ParseVariables(const Json& json) {
    const auto it = json.find("variables");
    if (it == json.end()) return true;
    if (!it->is_array()) {
        Refuse("\"variables\" must be a list");
        return false;
    }
    std::set<std::string, std::less<>> keys;
    for (const Json& entry : *it) {
        const auto key = entry.is_object() ? entry.find("key") : entry.end();
        if (!entry.is_object() || key == entry.end() || !key->is_string() || key->get<std::string>().empty()) {
            Refuse("every variable needs a \"key\" text");
            return false;
        }
        Variable v;
        v.key = key->get<std::string>();
        if (!keys.insert(v.key).second) {
            Refuse("the variable " + v.key + " is declared twice");
            return false;
        }
        // A missing type, one that is not text and an unknown word all end up as no kind and share
        // one refusal.
        const auto type = entry.find("type");
        const std::optional<VariableType> kind =
            type != entry.end() && type->is_string() ? ParseVariableType(type->get<std::string>()) : std::nullopt;
        if (!kind) {
            Refuse("the variable " + v.key + " has no known \"type\" (int, float, bool, string, datetime)");
            return false;
        }
        // Stands when the entry has no "value", and already fixes the variable's kind, which
        // SetValue later holds new values to.
        v.value = DefaultValue(*kind);
        if (const auto scope = entry.find("scope"); scope != entry.end()) {
            const std::optional<VariableScope> parsed = ParseVariableScope(*scope);
            if (!parsed) {
                Refuse("the variable " + v.key + " has an unknown \"scope\"");
                return false;
            }
            v.scope = *parsed;
        }
        if (const auto value = entry.find("value"); value != entry.end()) {
            std::optional<VariableValue> parsed = ParseVariableValue(*kind, *value);
            if (!parsed) {
                Refuse("the value of the variable " + v.key + " is not a " + VariableTypeName(*kind));
                return false;
            }
            v.value = std::move(*parsed);
        }
        variables.push_back(std::move(v));
    }
    return true;
}

bool FlowchartTemplate::ParseChildren(const Json& json) {
    const auto it = json.find("children");
    if (it == json.end()) return true;
    if (!it->is_array()) {
        Refuse("\"children\" must be a list");
        return false;
    }
    for (const Json& entry : *it) {
        const auto childName = entry.is_object() ? entry.find("name") : entry.end();
        const std::string label = childName != entry.end() && childName->is_string() ? childName->get<std::string>()
                                                                                     : std::to_string(children.size());
        // The label makes the child's source a path below its parent's, such as "Day_1/0", so log
        // lines show where it sits. A refused child logs its own reason first, then each flowchart
        // above it adds a line.
        auto child = Parse(document, entry, source + "/" + label);
        if (!child) {
            Refuse("its child flowchart " + label + " is refused");
            return false;
        }
        children.push_back(std::move(child));
    }
    return true;
}

bool FlowchartTemplate::ParseBlocks(const Json& json, std::vector<FlowchartReferences>& references) {
    const auto it = json.find("blocks");
    if (it == json.end()) return true;
    if (!it->is_array()) {
        Refuse("\"blocks\" must be a list");
        return false;
    }
    // These views point at strings inside the document, which outlives the call. Views of
    // block.name would not do, as the block is moved into the list below.
    std::set<std::string_view> names;
    for (const Json& entry : *it) {
        const auto blockName = entry.is_object() ? entry.find("name") : entry.end();
        if (blockName == entry.end() || !blockName->is_string() || blockName->get_ref<const std::string&>().empty()) {
            Refuse("every block needs a \"name\" text");
            return false;
        }
        BlockTemplate block{blockName->get<std::string>(), {}};
        if (!names.insert(blockName->get_ref<const std::string&>()).second) {
            Refuse("the block " + block.name + " is declared twice");
            return false;
        }
        const auto commands = entry.find("commands");
        if (commands != entry.end() && !commands->is_array()) {
            Refuse("the commands of the block " + block.name + " must be a list");
            return false;
        }
        size_t index = 0;
        // A named array and not a temporary: both sides of the choice below are then const
        // lvalues, so the loop walks the document's own array instead of a copy. The addresses
        // kept in block.commands depend on that.
        static const Json none = Json::array();
        for (const Json& command : commands != entry.end() ? *commands : none) {
            const auto type = command.is_object() ? command.find("type") : command.end();
            if (type == command.end() || !type->is_string()) {
                Refuse("command " + std::to_string(index) + " of the block " + block.name + " has no \"type\" text");
                return false;
            }
            const std::string& typeName = type->get_ref<const std::string&>();
            // A trial command: it loads its properties and reports its references, then is dropped
            // at the end of this turn of the loop.
            std::unique_ptr<Command> made = CommandRegistry::Create(typeName);
            if (!made) {
                Log::Warning("Flowchart " + source + ", block " + block.name + ": the command type " + typeName +
                             " is unknown; that command is left out");
                // Left-out commands are still counted, so the log lines here give the place in the
                // JSON list: after one known and one unknown command, the third is command 2.
                ++index;
                continue;
            }
            Properties props(command, CommandContext(source, block.name, index, typeName));
            made->Load(props);
            if (!props.Ok()) {
                Refuse("command " + std::to_string(index) + " (" + typeName + ") of the block " + block.name +
                       " has properties it cannot take");
                return false;
            }
            FlowchartReferences refs;
            made->GetReferences(refs);
            references.push_back(std::move(refs));
            block.commands.push_back(&command);
            ++index;
        }
        blocks.push_back(std::move(block));
    }
    return true;
}

// An empty ref.flowchart means this flowchart; any other name is sought among the direct children
// only. Variables must be declared in this flowchart itself, so one of a child or parent does not
// count. The children's own commands were checked when each child was parsed.
bool FlowchartTemplate::CheckReferences(const std::vector<FlowchartReferences>& references) const {
    for (const FlowchartReferences& refs : references) {
        for (const auto& ref : refs.blocks) {
            const FlowchartTemplate* target = this;
            if (!ref.flowchart.empty()) {
                const auto child = std::find_if(children.begin(), children.end(),
                                                [&](const auto& c) { return c->Name() == ref.flowchart; });
                if (child == children.end()) {
                    Refuse("it names the missing child flowchart " + ref.flowchart);
                    return false;
                }
                target = child->get();
            }
            if (!target->HasBlock(ref.block)) {
                Refuse("it names the missing block " + ref.block +
                       (ref.flowchart.empty() ? std::string() : " of " + ref.flowchart));
                return false;
            }
        }
        for (const std::string& key : refs.variables) {
            const bool declared =
                std::any_of(variables.begin(), variables.end(), [&](const Variable& v) { return v.key == key; });
            if (!declared) {
                Refuse("it names the missing variable " + key);
                return false;
            }
        }
    }
    return true;
}

std::vector<std::string> FlowchartTemplate::BlockNames() const {
    std::vector<std::string> names;
    for (const BlockTemplate& b : blocks) names.push_back(b.name);
    return names;
}

bool FlowchartTemplate::HasBlock(std::string_view blockName) const {
    return std::any_of(blocks.begin(), blocks.end(), [&](const BlockTemplate& b) { return b.name == blockName; });
}

// The factory is handed down to the children, so the whole tree is made of the same kind of
// flowchart.
Flowchart* FlowchartTemplate::Instantiate(GameObject* parent, const Factory& factory) const {
    GameObject* object = GameObject::Create(name, parent);
    Flowchart* flowchart = factory ? factory(*object) : object->AddComponent<Flowchart>();
    if (flowchart == nullptr) {
        Log::Error("The flowchart " + source + " could not be made");
        // The object was made before the factory ran, so it has to be removed when no flowchart
        // came of it.
        Destroy(object);
        return nullptr;
    }
    // A copy for each flowchart, so changes to its own variables do not reach the template or
    // later flowcharts.
    flowchart->variables = variables;
    for (const BlockTemplate& b : blocks) {
        Block* block = flowchart->AddBlock(b.name);
        size_t index = 0;
        for (const Json* entry : b.commands) {
            const Json& json = *entry;
            // ParseBlocks kept only entries whose "type" is present and is text, so neither at nor
            // get_ref throws here.
            const std::string& typeName = json.at("type").get_ref<const std::string&>();
            std::unique_ptr<Command> command = CommandRegistry::Create(typeName);
            if (!command) continue;   // a kind removed since the template was read
            Properties props(json, CommandContext(source, b.name, index++, typeName));
            command->Load(props);
            block->AddCommand(std::move(command));
        }
    }
    // Runs once the variables and blocks are in place, so an override can look them up; the child
    // flowcharts are made after it and cannot be found yet.
    Properties props(*properties, "Flowchart " + source);
    flowchart->LoadProperties(props);
    for (const auto& child : children) child->Instantiate(object, factory);
    return flowchart;
}

}  // namespace eng
