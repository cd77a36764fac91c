#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Resources.h"
#include "tests/platform/flowchart/FlowchartTestSupport.h"

namespace {

using flowcharttest::FlowchartWorld;

// The day flowcharts the game ships: every one loads, and the first day plays its road.
TEST_F(FlowchartWorld, EveryShippedFlowchartLoads) {
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    const auto paths = eng::Resources::RecordPaths("FlowvineFlowcharts");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const auto loaded = eng::FlowchartTemplate::Load(path);
        ASSERT_NE(loaded, nullptr) << path;
        EXPECT_TRUE(loaded->HasBlock("Init")) << path;
    }
    EXPECT_EQ(logs->Count(eng::LogLevel::Warning) + logs->Count(eng::LogLevel::Error), 0);
}

TEST_F(FlowchartWorld, TheFirstDayAsksAndAnswers) {
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
    eng::SayDialog* dialog = MakeSayDialog();
    eng::MenuDialog* menu = eng::GameObject::Create("Menu")->AddComponent<eng::MenuDialog>();
    eng::Flowchart* day = eng::FlowchartTemplate::Load("FlowvineFlowcharts/Conversations/DayConversations/Day_1")->Instantiate();
    day->ExecuteBlock("Init");
    Frames(1);
    EXPECT_EQ(dialog->StoryTextShown(), "Good morning! I feel a little sleepy today.");
    Tap(dialog);
    Frames(1);
    Tap(dialog);
    Frames(1);
    ASSERT_EQ(menu->Options().size(), 2u);
    menu->Choose(0);
    Frames(1);
    EXPECT_EQ(dialog->StoryTextShown(), "Me too! Now I feel cheerful.");
}

}  // namespace
