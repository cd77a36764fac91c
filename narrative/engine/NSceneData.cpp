/*
 * Answers questions about a scene record: whether it is unlocked, where its resources lie, which
 * id its name carries and which class belongs to a scene kind. The table of kinds is filled by
 * NSceneUtility::Initialize, and until that has run lookups find nothing.
 */
#include "narrative/engine/NSceneData.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <regex>

#include "platform/core/Log.h"

namespace bm {

namespace {

std::map<int, NRequiredSceneInfo>& SceneInfos() {
    static std::map<int, NRequiredSceneInfo> infos;
    return infos;
}

}  // namespace

const NSceneType NSceneType::Basic{0, "Basic"};

const EnumerationType& NSceneType::StaticType() {
    static const EnumerationType type("NSceneType", {&Basic});
    return type;
}

bool NSceneExclusions::IsUnlocked() const {
    // `locked` overrides the items and variables. The optional variables are asked only when the
    // required ones hold.
    if (locked) return false;
    for (const NActivityInventoryItem& item : requiredItems)
        if (!item.IsUnlocked()) return false;
    return NActivitySMVariable::AllHold(requiredSMVariables) && IsUnlockedByOptionalVariables();
}

bool NSceneExclusions::IsUnlockedByOptionalVariables() const {
    return NActivitySMVariable::NoneOrAnyHolds(optionalSMVariables);
}

std::string NSceneData::IdString() const {
    // Pads to three digits: 7 gives "007", 1234 stays whole. 16 bytes hold any 32-bit int with its
    // sign.
    char text[16];
    std::snprintf(text, sizeof text, "%03d", id);
    return text;
}

std::string NSceneData::RootFolderPathInResources() const { return "Prefabs/ActivityScenes/Scene (" + IdString() + ")"; }
std::string NSceneData::ObjectsFolderPathInResources() const { return RootFolderPathInResources() + "/Objects"; }
std::string NSceneData::ActivitiesFolderPathInResources() const { return RootFolderPathInResources() + "/Activities"; }

int NSceneData::GetIdFromSceneName(const std::string& name) {
    static const std::regex leadingId("^([0-9]+)_");
    std::smatch match;
    if (!std::regex_search(name, match, leadingId)) return -1;
    const std::string digits = match[1].str();
    const std::string limit = std::to_string(std::numeric_limits<int>::max());
    // "012_x" leaves "12". For "000_x" the search gives npos, which min cuts to 3, so the text is
    // empty and the id is 0.
    const std::string significant = digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
    // Tested before std::stoi, which throws when out of range. Without leading zeros, numbers of
    // equal length compare correctly as text, so 2147483648 is caught.
    if (significant.size() > limit.size() || (significant.size() == limit.size() && significant > limit)) {
        eng::Log::Error("Cannot parse the id of this scene, check naming.");
        return 0;
    }
    return significant.empty() ? 0 : std::stoi(significant);
}

std::vector<NActivityData*> NSceneData::FindActivitiesOfSystemType(std::type_index systemType) const {
    std::vector<NActivityData*> found;
    // Matches the exact class only; an activity of a derived class is not found.
    for (const std::unique_ptr<NActivityData>& activity : activities)
        if (activity && std::type_index(typeid(*activity)) == systemType) found.push_back(activity.get());
    return found;
}

void NSceneUtility::Initialize() {
    std::map<int, NRequiredSceneInfo>& infos = SceneInfos();
    // Cleared first, so calling this again does not report a duplicate.
    infos.clear();
    const NBasicSceneData sample;
    const NRequiredSceneInfo info = sample.RequiredSubclassInfo();
    if (!infos.emplace(info.SceneType->ID(), info).second)
        eng::Log::Error("The scene kind " + info.SceneType->Name() + " is registered twice");
}

const NRequiredSceneInfo* NSceneUtility::GetRequiredSceneInfoByType(const NSceneType& type) {
    const auto found = SceneInfos().find(type.ID());
    // The pointer leads into the table and is valid until Initialize or ResetForTests clears it.
    return found != SceneInfos().end() ? &found->second : nullptr;
}

std::vector<std::type_index> NSceneUtility::GetSystemTypesFromSceneTypes(const std::vector<const NSceneType*>& types) {
    std::vector<std::type_index> classes;
    for (const NSceneType* type : types)
        if (type != nullptr)
            if (const NRequiredSceneInfo* info = GetRequiredSceneInfoByType(*type)) classes.push_back(info->SystemType);
    return classes;
}

void NSceneUtility::ResetForTests() { SceneInfos().clear(); }

}  // namespace bm
