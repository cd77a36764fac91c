/*
 * Keeps the built-in keys with their defaults beside an editable record, and turns that record
 * into JSON and C++ source. Collections and Vars are the built-in side and Namespace and Class the
 * edited side; within a side entries match by position, between the sides by name. FromJson checks
 * a stored text, UpdateJSON adds the built-ins it lacks, and ToJson and GenerateVarsFile write the
 * result out. Instance shares one packaged record among its callers behind a mutex.
 */
#include "devtools/samples/keysfile/VarCheckerData.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Resources.h"

namespace bm {
namespace {

using Json = nlohmann::ordered_json;

// It ends in two line feeds, so blank lines follow it in the generated source.
const char* const kComment =
    "//Warning: This script is generated automatically.\n//Any manual modifications will be overwritten.\n\n";

// The order matters: AttributionTable picks each placeholder's length by position, so the two app
// tokens must stay first.
const char* const kAttributionTokens[] = {
    "Token_Android", "Token_IOS", "ItemPurchase_Android", "ItemPurchase_IOS", "AdPlacement_Android",
    "AdPlacement_IOS", "Level_Android", "Level_IOS", "IAP_Fail_Android", "IAP_Fail_IOS", "IAP_Purchase_Android",
    "IAP_Purchase_IOS", "Offerwall_AD_Android", "Offerwall_AD_IOS", "Rewarded_AD_Android", "Rewarded_AD_IOS",
    "FTUE_Android", "FTUE_IOS", "Tutorial_Completed_Android", "Tutorial_Completed_IOS", "Interstitial_Android",
    "Interstitial_IOS", "Ad_Revenue_Android", "Ad_Revenue_IOS", "Free_Subscription_Android",
    "Subscription_Purchase_Android", "Free_Subscription_IOS", "Subscription_Purchase_IOS"};

VarCheckerData::Table AttributionTable() {
    VarCheckerData::Table table(2);
    for (const char* name : kAttributionTokens) {
        // The name goes in before the size is tested, so the size is 1 and 2 for the two app
        // tokens and 3 for the first event token.
        table[0].push_back(name);
        // The two app tokens are twelve characters long, the event tokens six.
        table[1].push_back(table[0].size() <= 2 ? "xxxxxxxxxxxx" : "xxxxxx");
    }
    return table;
}

// Names end up as C++ identifiers in the generated source, so letters, digits and underscores are
// accepted, with no digit in front. "Level_IOS" passes; "2nd" and "a-b" do not.
bool IsIdentifier(const std::string& name) {
    // The cast matters: the ctype functions are undefined for a negative char, which bytes above
    // 0x7F can be.
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// All or nothing: one item that is not a string refuses the whole list, since dropping it would
// shift the later items against their partners.
std::optional<std::vector<std::string>> Texts(const Json& list) {
    if (!list.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const Json& item : list) {
        if (!item.is_string()) return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

// Row 0 decides the count. {{"A", "B"}, {"1"}} gives A = "1" and B = "", and values beyond the
// last name are dropped, so both lists come out equally long.
VarCheckerDataMember::VarCheckerDataMember(const std::vector<std::vector<std::string>>& table) {
    if (table.empty()) return;
    for (size_t column = 0; column < table[0].size(); ++column) {
        Variable.push_back(table[0][column]);
        Value.push_back(table.size() > 1 && column < table[1].size() ? table[1][column] : std::string());
    }
}

VarCheckerDataMember::VarCheckerDataMember(std::vector<std::string> variable, std::vector<std::string> value)
    : Variable(std::move(variable)), Value(std::move(value)) {}

void VarCheckerDataMember::AddVariable(const std::string& name, const std::string& value) {
    // A name already present keeps its value; this does not overwrite.
    if (name.empty() || IndexOf(Variable, name) >= 0) return;
    Variable.push_back(name);
    Value.push_back(value);
}

void VarCheckerDataMember::RemoveVariable(const std::string& name) {
    if (name.empty()) return;
    const int index = IndexOf(Variable, name);
    if (index >= 0) RemoveVariable(index);
}

void VarCheckerDataMember::RemoveVariable(int index) {
    // The index must lie within both lists, because erasing from one alone would pair the later
    // names with the wrong values.
    if (index < 0 || size_t(index) >= Variable.size() || size_t(index) >= Value.size()) return;
    Variable.erase(Variable.begin() + index);
    Value.erase(Value.begin() + index);
}

// Vars[p] must describe Collections[p], as BuiltInTable and UpdateJSON use one index for both. The
// empty name stands for variables outside a namespace block. The edited side starts as a copy of
// the built-in side.
VarCheckerData::VarCheckerData() : comment(kComment), Collections{"", "RirezUrurizedi", "Firebase", "AdjustKeys"} {
    Vars[0] = {{"RateURL_IOS", "RateURL_Android"},
               {"https://apps.apple.com/app/id0000000000",
                "https://play.google.com/store/apps/details?id=com.brackenmoor.template"}};
    Vars[1] = {{"ProjectName", "DefaultShareText", "Ironsource_IOSNormal", "Ironsource_AndroidNormal",
                "Ironsource_IOSCoppa", "Ironsource_AndroidCoppa", "Admob_IOS", "Admob_Android", "Project_ID", "ShareURL",
                "IDGame"},
               {"RirezUrurizedi", "#Tuftling  @brackenmoorgames https://brackenmoor.example/games", "c1e07b94",
                "d3b8e071", "c1e07b94", "d3b8e071", "ca-app-pub-0000000000000000~0000000000",
                "ca-app-pub-0000000000000000~0000000001", "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx",
                "https://brackenmoor.example", "0"}};
    Vars[2] = {{"FirebaseURL", "GoogleWebClientId"},
               {"https://brackenmoor-dev.example/database",
                "xxxxxxxxxxxx-XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.apps.googleusercontent.com"}};
    Vars[3] = AttributionTable();
    for (size_t p = 0; p < kBuiltIn; ++p) {
        Namespace.push_back(Collections[p]);
        Class.emplace_back(Vars[p]);
    }
}

namespace {

// The mutex guards record, both while it is first read and while a reset drops it.
struct InstanceCache {
    std::mutex mutex;
    std::unique_ptr<const VarCheckerData> record;
};

InstanceCache& Cached() {
    // A local static is built on first use, so the cache exists whenever a caller reaches it,
    // whatever the order of static initialization.
    static InstanceCache cache;
    return cache;
}

// Read once per run; each test reads the record of its own data folder again.
[[maybe_unused]] const bool reset = eng::ProcessState::AddReset("bm::VarCheckerData", [] {
    std::lock_guard lock(Cached().mutex);
    Cached().record.reset();
});

VarCheckerData ReadPackaged() {
    const std::optional<std::string> text =
        eng::Resources::LoadText(std::string(VarCheckerData::ResourcePath) + ".json");
    // This reason stands when there is no text at all; FromJson replaces it when it refuses one.
    std::string why = "it is missing";
    std::optional<VarCheckerData> read = text ? VarCheckerData::FromJson(*text, &why) : std::nullopt;
    if (read) return *read;
    eng::Log::Error(std::string("<color=red>The keys record ") + VarCheckerData::ResourcePath + " cannot be read: " + why +
                    "</color>");
    return VarCheckerData();
}

}  // namespace

// The lock is held through the read, so concurrent first callers wait and get the same record. The
// reference stays valid until the reset drops the record. A failed read is cached too: the
// built-in set is kept and the file is not tried again until a reset.
const VarCheckerData& VarCheckerData::Instance() {
    std::lock_guard lock(Cached().mutex);
    if (!Cached().record) Cached().record = std::make_unique<const VarCheckerData>(ReadPackaged());
    return *Cached().record;
}

std::optional<VarCheckerData> VarCheckerData::FromJson(const std::string& text, std::string* why) {
    // Each refusal goes through here, so the reason is set whenever the caller asked for one; why
    // may be null.
    auto refuse = [why](const std::string& reason) -> std::optional<VarCheckerData> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // tests.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return refuse("the text is no JSON object");
    const auto namespaces = json.contains("Namespace") ? Texts(json["Namespace"]) : std::nullopt;
    if (!namespaces) return refuse("\"Namespace\" is no list of texts");
    if (!json.contains("Class") || !json["Class"].is_array()) return refuse("\"Class\" is no list");
    // Class[i] belongs to Namespace[i], so lists of different length could not be paired.
    if (json["Class"].size() != namespaces->size())
        return refuse("\"Namespace\" names " + std::to_string(namespaces->size()) + " namespaces but \"Class\" holds " +
                      std::to_string(json["Class"].size()));
    // Starting from the built-in set keeps its comment, Collections and Vars; just the edited
    // lists are emptied and refilled. Those three fields in the stored text are not read.
    VarCheckerData read;
    read.Namespace.clear();
    read.Class.clear();
    std::set<std::string> seenNamespaces;
    for (size_t i = 0; i < namespaces->size(); ++i) {
        const std::string& name = (*namespaces)[i];
        // An empty namespace name is allowed and means no namespace block, but like the others it
        // may appear once. A variable name may not be empty, as IsIdentifier refuses it.
        if (!name.empty() && !IsIdentifier(name)) return refuse("the namespace \"" + name + "\" is no identifier");
        if (!seenNamespaces.insert(name).second) return refuse("the namespace \"" + name + "\" is named twice");
        const Json& member = json["Class"][i];
        // The tests for an object and for the key come first, because a const json must not be
        // indexed with a key it lacks.
        const auto variables = member.is_object() && member.contains("Variable") ? Texts(member["Variable"]) : std::nullopt;
        const auto values = member.is_object() && member.contains("Value") ? Texts(member["Value"]) : std::nullopt;
        if (!variables || !values) return refuse("the member of \"" + name + "\" has no lists of texts");
        if (variables->size() != values->size()) return refuse("the member of \"" + name + "\" has names and values of different counts");
        std::set<std::string> seen;
        for (const std::string& variable : *variables) {
            if (!IsIdentifier(variable)) return refuse("the variable \"" + variable + "\" is no identifier");
            if (!seen.insert(variable).second) return refuse("the variable \"" + variable + "\" is named twice");
        }
        read.Namespace.push_back(name);
        read.Class.emplace_back(*variables, *values);
    }
    return read;
}

int VarCheckerData::NamespaceIndex(const std::string& name) const { return IndexOf(Namespace, name); }

const VarCheckerData::Table* VarCheckerData::BuiltInTable(const std::string& collection) const {
    const auto it = std::find(Collections.begin(), Collections.end(), collection);
    // The position found in Collections selects the table in Vars.
    return it == Collections.end() ? nullptr : &Vars[size_t(it - Collections.begin())];
}

// position counts in the edited Namespace list, while ColIndex answers with the place in
// Collections. With Namespace {"Firebase", ""}, position 0 gives ColIndex 2. When nothing matches,
// ColIndex is -1.
bool VarCheckerData::IsSystemCollection(int position, int& ColIndex) const {
    ColIndex = -1;
    if (position < 0 || size_t(position) >= Namespace.size()) return false;
    return IsSystemCollection(Namespace[size_t(position)], ColIndex);
}

bool VarCheckerData::IsSystemCollection(const std::string& name, int& ColIndex) const {
    const auto it = std::find(Collections.begin(), Collections.end(), name);
    ColIndex = it == Collections.end() ? -1 : static_cast<int>(it - Collections.begin());
    return ColIndex >= 0;
}

// The numbers count in the edited lists, not the built-in ones. They are turned into names here,
// and the overload taking two names decides, so reordering the edited lists does not change the
// answer.
bool VarCheckerData::IsSystemVar(int collection, int variable) const {
    if (collection < 0 || size_t(collection) >= Namespace.size() || size_t(collection) >= Class.size()) return false;
    const VarCheckerDataMember& member = Class[size_t(collection)];
    if (variable < 0 || size_t(variable) >= member.Variable.size()) return false;
    return IsSystemVar(Namespace[size_t(collection)], member.Variable[size_t(variable)]);
}

bool VarCheckerData::IsSystemVar(int collection, const std::string& name) const {
    if (collection < 0 || size_t(collection) >= Namespace.size()) return false;
    return IsSystemVar(Namespace[size_t(collection)], name);
}

bool VarCheckerData::IsSystemVar(const std::string& collection, int variable) const {
    const int index = NamespaceIndex(collection);
    return index >= 0 && IsSystemVar(index, variable);
}

bool VarCheckerData::IsSystemVar(const std::string& collection, const std::string& name) const {
    const Table* table = BuiltInTable(collection);
    return table != nullptr && IndexOf((*table)[0], name) >= 0;
}

// The index is a place in the edited member and may differ from the place in the built-in table,
// so the variable's name links the two. A variable that was added by hand has no default and gives
// nothing.
std::optional<std::string> VarCheckerData::DefaultValue(const std::string& collection, int index) const {
    const Table* table = BuiltInTable(collection);
    const int at = NamespaceIndex(collection);
    if (table == nullptr || at < 0 || size_t(at) >= Class.size()) return std::nullopt;
    const VarCheckerDataMember& member = Class[size_t(at)];
    if (index < 0 || size_t(index) >= member.Variable.size()) return std::nullopt;
    const int builtIn = IndexOf((*table)[0], member.Variable[size_t(index)]);
    if (builtIn < 0) return std::nullopt;
    return (*table)[1][size_t(builtIn)];
}

// No value means the namespace or variable was not found; an empty text is a value that was found.
std::optional<std::string> VarCheckerData::GetStativVar(const std::string& collection, const std::string& name) const {
    const int at = NamespaceIndex(collection);
    if (at < 0 || size_t(at) >= Class.size()) return std::nullopt;
    const VarCheckerDataMember& member = Class[size_t(at)];
    const int index = IndexOf(member.Variable, name);
    if (index < 0 || size_t(index) >= member.Value.size()) return std::nullopt;
    return member.Value[size_t(index)];
}

// Changes toCompare itself as well as answering its JSON, so the caller can go on with the merged
// record. The built-ins are visited in ascending order, which puts missing ones at their usual
// places. A record holding just the namespace "Game" ends as "", "RirezUrurizedi", "Firebase",
// "AdjustKeys", "Game".
std::string VarCheckerData::UpdateJSON(VarCheckerData& toCompare) const {
    for (size_t p = 0; p < kBuiltIn; ++p) {
        const int at = toCompare.NamespaceIndex(Collections[p]);
        if (at < 0) {
            const size_t where = std::min(p, toCompare.Namespace.size());
            toCompare.Namespace.insert(toCompare.Namespace.begin() + long(where), Collections[p]);
            // The member goes in at the same place as its name, or every later namespace would be
            // paired with its neighbour's variables.
            toCompare.Class.insert(toCompare.Class.begin() + long(std::min(where, toCompare.Class.size())),
                                   VarCheckerDataMember(Vars[p]));
            continue;
        }
        // The namespace's own member, found by its name, not by the built-in position.
        VarCheckerDataMember& member = toCompare.Class[size_t(at)];
        for (size_t q = 0; q < Vars[p][0].size(); ++q) {
            // A stored variable keeps its value, even where that differs from the default.
            if (IndexOf(member.Variable, Vars[p][0][q]) >= 0) continue;
            // The place is capped by both lists, so neither insert runs past its end. If Firebase
            // holds GoogleWebClientId and "Extra", FirebaseURL has q = 0 and goes in front of
            // both.
            const size_t where = std::min({q, member.Variable.size(), member.Value.size()});
            member.Variable.insert(member.Variable.begin() + long(where), Vars[p][0][q]);
            member.Value.insert(member.Value.begin() + long(where), Vars[p][1][q]);
        }
    }
    return toCompare.ToJson();
}

std::string VarCheckerData::ToJson() const {
    Json classes = Json::array();
    for (const VarCheckerDataMember& member : Class)
        classes.push_back(Json{{"Variable", member.Variable}, {"Value", member.Value}});
    // FromJson looks the members up by name, so their order here shapes just the text.
    const Json json{{"comment", comment}, {"Collections", Collections}, {"Class", classes}, {"Namespace", Namespace}};
    return json.dump(2) + "\n";
}

// The depth in a rises inside a named namespace. For "Firebase" the struct is indented by one tab
// and its constants by two; for the empty name it is none and one.
std::vector<std::string> VarCheckerData::GenerateVarsFile() const {
    std::vector<std::string> lines{comment};
    auto tabs = [](int n) { return std::string(size_t(n), '\t'); };
    int a = 0;
    for (size_t i = 0; i < Namespace.size() && i < Class.size(); ++i) {
        const VarCheckerDataMember& member = Class[i];
        // Skipped before the namespace line is written, so a namespace without variables leaves no
        // empty block.
        if (member.Variable.empty()) continue;
        const std::string& name = Namespace[i];
        if (!name.empty()) {
            lines.push_back(tabs(a) + "namespace " + name);
            lines.push_back(tabs(a) + "{");
            ++a;
        }
        lines.push_back(tabs(a) + "struct KeysFile");
        lines.push_back(tabs(a) + "{");
        for (size_t v = 0; v < member.Variable.size(); ++v) {
            const std::string value = v < member.Value.size() ? member.Value[v] : std::string();
            // The name goes in as it stands, which relies on the identifier check in FromJson; the
            // value may hold any text and is escaped.
            lines.push_back(tabs(a + 1) + "static constexpr const char* " + member.Variable[v] + " = \"" +
                            EscapeCppString(value) + "\";");
        }
        lines.push_back(tabs(a) + "};");
        if (!name.empty()) {
            --a;
            lines.push_back(tabs(a) + "}");
        }
        // An empty line closes each block, so the joined text ends in a line feed.
        lines.push_back("");
    }
    return lines;
}

std::string EscapeCppString(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Bytes from 0x80 up fall to the else branch unchanged, which keeps UTF-8 text
                // intact. The unsigned copy is needed here: as a negative char they would count as
                // below 0x20.
                if (byte < 0x20 || byte == 0x7F) {
                    char octal[8];
                    // An octal escape ends after three digits, while a hex escape would swallow
                    // hex digits that follow. Byte 1 before the character 7 becomes \0017, which
                    // reads back as byte 1 and then 7.
                    std::snprintf(octal, sizeof octal, "\\%03o", byte);   // three digits: never runs on
                    out += octal;
                } else {
                    out.push_back(c);
                }
        }
    }
    return out;
}

}  // namespace bm
