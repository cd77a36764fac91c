#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "narrative/NarrativeCommands.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/CommandRegistry.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

using nlohmann::json;

json ReadData(const std::string& resourcePath) {
    const std::shared_ptr<const eng::Json> read = eng::Resources::LoadJson(resourcePath);
    EXPECT_NE(read, nullptr) << resourcePath;
    return read != nullptr ? json(*read) : json::object();
}

// The command kinds of a flowchart file, its child flowcharts' too.
void CommandKinds(const json& flowchart, std::set<std::string>& kinds) {
    if (!flowchart.is_object()) return;
    for (const json& block : flowchart.value("blocks", json::array()))
        for (const json& command : block.value("commands", json::array()))
            if (command.is_object() && command.contains("type")) kinds.insert(command["type"].get<std::string>());
    for (const json& child : flowchart.value("children", json::array())) CommandKinds(child, kinds);
}

// The flowcharts a player meets: every day's conversation and the little chat of the conversations
// scene, and the flowchart of every character activity of the narrative scenes; by their key in the
// flowchart registry, with their resource path.
std::map<std::string, std::string> FlowchartsAPlayerMeets() {
    std::map<std::string, std::string> registry;
    const json record = ReadData("FlowvineFlowcharts/FlowchartRecord");
    for (const json& entry : record.value("assetRegistry", json::array()))
        registry[entry["key"].get<std::string>()] = entry["path"].get<std::string>();
    std::map<std::string, std::string> met;
    for (const auto& [key, path] : registry)
        if (path.rfind("FlowvineFlowcharts/Conversations/", 0) == 0) met[key] = path;
    const json database = ReadData("ActivityDatabase/ActivityDatabase");
    for (const json& scene : database.value("scenes", json::array()))
        for (const json& activity : scene["activities"])
            if (activity.contains("flowchartId")) {
                const std::string id = activity["flowchartId"].get<std::string>();
                EXPECT_TRUE(registry.count(id)) << "the activity " << activity["id"] << " plays " << id << ", which the registry lacks";
                if (registry.count(id)) met[id] = registry[id];
            }
    return met;
}

// Every command kind the game adds to the flowchart package is written into the shipped data, in a
// flowchart a player meets, and each of those flowcharts loads whole: no unknown kind, no property
// of the wrong kind, no block or variable named that is not there.
TEST(ShippedCommands, EveryCommandKindTheGameAddsIsUsedWhereAPlayerMeetsIt) {
    eng::CommandRegistry::ResetForTests();
    const std::vector<std::string> builtIn = eng::CommandRegistry::TypeNames();
    RegisterNarrativeCommands();
    std::vector<std::string> gameKinds;
    for (const std::string& kind : eng::CommandRegistry::TypeNames())
        if (std::find(builtIn.begin(), builtIn.end(), kind) == builtIn.end()) gameKinds.push_back(kind);
    ASSERT_GE(gameKinds.size(), 30u) << "the game's own commands are registered";

    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    auto log = eng::LogCapture::Start();
    const std::map<std::string, std::string> met = FlowchartsAPlayerMeets();
    ASSERT_GE(met.size(), 15u) << "twelve days, the little chat and the narrative characters";
    std::map<std::string, std::vector<std::string>> usedIn;   // kind -> flowcharts
    for (const auto& [key, path] : met) {
        SCOPED_TRACE(path);
        std::set<std::string> kinds;
        CommandKinds(ReadData(path), kinds);
        EXPECT_FALSE(kinds.empty());
        for (const std::string& kind : kinds) {
            EXPECT_TRUE(eng::CommandRegistry::Contains(kind)) << "an unknown command " << kind;
            usedIn[kind].push_back(key);
        }
        EXPECT_NE(eng::FlowchartTemplate::Load(path), nullptr) << "the flowchart does not load";
    }
    std::string unused;
    for (const std::string& kind : gameKinds)
        if (!usedIn.count(kind)) unused += " " + kind;
    EXPECT_EQ(unused, "") << "command kinds no shipped flowchart a player meets uses";
    for (const auto& e : log->Entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
    // The purchase commands and the advertisements sit in the little chat the built-in player has.
    for (const char* kind : {"QuarnStoreMenu", "TryBuy", "PlayAdvertisement"}) {
        const auto& in = usedIn[kind];
        EXPECT_NE(std::find(in.begin(), in.end(), "Conversations_Misc"), in.end()) << kind;
    }
    const json misc = ReadData("FlowvineFlowcharts/Conversations/Conversations_Misc");
    std::set<int> adModes;
    for (const json& block : misc["blocks"])
        for (const json& command : block["commands"])
            if (command["type"] == "PlayAdvertisement") adModes.insert(command.value("AdMode", 2));
    EXPECT_EQ(adModes, (std::set<int>{0, 1, 2})) << "an interstitial, the offerwall and a rewarded video";
    log->Stop();
    eng::Resources::UnloadAll();
    eng::CommandRegistry::ResetForTests();
}

}  // namespace
}  // namespace bm
