/*
 * Runs the flowcharts and the conversation log of the game's own data through the real loaders.
 * One test loads the flowcharts themselves; the other gathers localisation keys from their texts
 * and from the log rows, then looks each key up in each language. Both depend on the fixture
 * having set the data root and registered the game's commands beforehand. Lower bounds on the
 * counts keep a test from passing on an empty list.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "narrative/NarrativeCommands.h"
#include "narrative/conversations/ConversationLog.h"
#include "platform/core/RecordJson.h"
#include "platform/engine/Resources.h"
#include "platform/flowchart/TextTokens.h"
#include "services/localization/Localization.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"

namespace {

using flowcharttest::FlowchartWorld;

// The shipped flowcharts, the record files beside them left out.
std::vector<std::string> ShippedFlowcharts() {
    std::vector<std::string> out;
    // The length is tested first because `path.size() - 6` would wrap around on a shorter path and
    // `compare` would throw. "FlowvineFlowcharts/FlowchartRecord" ends in "Record" and is dropped.
    for (const std::string& path : eng::Resources::RecordPaths("FlowvineFlowcharts"))
        if (path.size() < 6 || path.compare(path.size() - 6, 6, "Record") != 0) out.push_back(path);
    return out;
}

// Every localisation token of a JSON tree's texts.
void CollectTokens(const eng::Json& node, std::set<std::string>& keys) {
    // Strings are searched wherever they sit in the tree, whatever property holds them; property
    // names are not searched, and numbers, booleans and nulls add nothing.
    if (node.is_string()) {
        const std::string text = node.get<std::string>();
        // Each search resumes at the end of the previous token, so a text that holds two keys
        // gives both.
        for (auto token = eng::NextToken(text); token; token = eng::NextToken(text, token->end))
            if (token->kind == eng::TextToken::Kind::Localization) keys.emplace(token->key);
    } else if (node.is_object() || node.is_array()) {
        for (const auto& child : node) CollectTokens(child, keys);
    }
}

class ShippedDialogue : public FlowchartWorld {
protected:
    void SetUp() override {
        FlowchartWorld::SetUp();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        bm::RegisterNarrativeCommands();
    }
    // The localisation goes before the resources are unloaded, and the base world is taken down
    // last, the reverse of the set-up.
    void TearDown() override {
        bm::Localization::ResetForTests();
        eng::Resources::UnloadAll();
        FlowchartWorld::TearDown();
    }
};

// The game's day and miscellaneous flowcharts all read with the game's commands and start at "Init".
TEST_F(ShippedDialogue, EveryShippedFlowchartLoadsWithTheGamesCommands) {
    const auto paths = ShippedFlowcharts();
    ASSERT_GE(paths.size(), 13u);
    for (const std::string& path : paths) {
        const auto loaded = eng::FlowchartTemplate::Load(path);
        ASSERT_NE(loaded, nullptr) << path;
        EXPECT_TRUE(loaded->HasBlock("Init")) << path;
    }
    // Counted over all the loads together: a flowchart that loads but logs a warning still fails
    // here.
    EXPECT_EQ(logs->Count(eng::LogLevel::Warning) + logs->Count(eng::LogLevel::Error), 0);
}

// What the flowcharts say and the log shows is read from the tables: every key has a text of its
// own in each shipped language.
TEST_F(ShippedDialogue, EveryKeyTheFlowchartsAndTheLogNameHasATextInEveryLanguage) {
    std::set<std::string> keys{"conversations_day_title"};
    for (const std::string& path : ShippedFlowcharts()) CollectTokens(*eng::Resources::LoadJson(path), keys);
    const auto scene = eng::Resources::LoadJson("scenes/Conversations");
    ASSERT_NE(scene, nullptr);
    int rows = 0;
    for (const eng::Json& entry : scene->at("conversationLog")) {
        // The record reader is given text, so each entry is written back to JSON first. An entry
        // that does not read as a day ends the test.
        const std::optional<bm::Day> day = eng::RecordJson::FromJson<bm::Day>(entry.dump());
        ASSERT_TRUE(day.has_value());
        for (const bm::Conversation& conversation : day->Conversations)
            for (const bm::Dialogue& row : conversation.Dialogues) {
                ++rows;
                // The key in a row is often only a stem. With the stem "k", an answer or direct
                // reply needs "kA" and "kB", and a choice reply with `replyNumber` 2 needs "kA_2"
                // and "kB_2". Other kinds of row add no key but still count in `rows`.
                switch (row.DialogueType) {
                    case bm::DialogueType::PlayerAnswer:
                    case bm::DialogueType::PPDirectChoiceReply:
                        for (const char* letter : {"A", "B"}) keys.insert(row.Key + letter);
                        break;
                    case bm::DialogueType::PPChoiceReply:
                        for (const char* letter : {"A", "B"}) keys.insert(row.Key + letter + "_" + std::to_string(row.replyNumber));
                        break;
                    case bm::DialogueType::PPDialogue:
                    case bm::DialogueType::DayTitle: keys.insert(row.Key); break;
                    default: break;
                }
            }
    }
    EXPECT_GE(rows, 70);
    bm::Localization* localization = bm::Localization::Instance();
    ASSERT_NE(localization, nullptr);
    const std::vector<std::string> languages = localization->LanguageCodes();
    ASSERT_EQ(languages.size(), 3u);
    // Gaps are gathered into one string, so a single run reports them all with their language.
    std::string missing;
    for (size_t language = 0; language < languages.size(); ++language) {
        localization->SelectLanguage(static_cast<int>(language));
        for (const std::string& key : keys) {
            const std::string text = bm::Localization::Get(key);
            // The key in brackets is what a lookup without a text would show, so it counts as
            // missing, as an empty text does.
            if (!bm::Localization::KeyExist(key) || text.empty() || text == "[" + key + "]") missing += "\n" + languages[language] + ": " + key;
        }
    }
    EXPECT_EQ(missing, "");
    EXPECT_GE(keys.size(), 80u);
}

}  // namespace
