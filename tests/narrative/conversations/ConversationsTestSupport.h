/*
 * Sets up a running main scene in which the tests can open a conversation, tap through it and
 * check what it reported. ConversationsWorld wires the managers onto the shared refs object and
 * steps the engine until things settle. A test then calls Open, moves on with Tap or PlayThrough,
 * and reads the outcome through the accessors. CountingTasks and EventLog record calls in the
 * order they arrive. Static state such as the inventory, localisation and flowchart runtime is
 * reset both before and after a test, so the order of steps in SetUp and TearDown matters.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyTemplateTypes.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/quests/Quest.h"
#include "economy/rewards/RewardsManager.h"
#include "economy/rewards/RewardsPopup.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/utils/AnalyticsEvents.h"
#include "narrative/NarrativeCommands.h"
#include "narrative/conversations/ConversationsManager.h"
#include "narrative/conversations/ConversationsQuarnFlowchart.h"
#include "narrative/conversations/ConversationsSceneController.h"
#include "narrative/conversations/ConversationsScrollerController.h"
#include "narrative/conversations/ConversationsUIController.h"
#include "narrative/dialogue/MenuDialogButton.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "partner/bubble/BubbleController.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/DataAssets.h"
#include "platform/flowchart/DialogInput.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"
#include "shell/analytics/PartnerAnalyticsManager.h"
#include "shell/items/TuftlingInventoryItemData.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {

// The daily tasks as far as the conversations report them.
class CountingTasks : public eng::Component, public DailyTasksService {
public:
    std::vector<int> updates;
    void Init() override {}
    void UpdateTask(int questId) override { updates.push_back(questId); }
    // Other ids stay in `updates` but are left out here: a chat, some other quest and a second
    // chat give 2.
    int Chats() const {
        int n = 0;
        for (int id : updates) n += id == Quest::ChatWithPartner.ID() ? 1 : 0;
        return n;
    }
};

// The analytics events the game sends, by name and values.
class EventLog : public AnalyticsEvents::Sender {
public:
    std::vector<std::pair<std::string, AnalyticsData>> events;
    void SendEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void SendEvent(std::string_view name, const AnalyticsData& data) override { events.push_back({std::string(name), data}); }
    // The value of `key` in the n-th event of that name, "<none>" when there is none.
    std::string Value(const std::string& name, const std::string& key, size_t nth = 0) const {
        // The && lets nth count down only on events of the right name. With nth = 1 the first
        // match compares 1 to 0, fails and leaves 0, and the second match is taken.
        for (const auto& [event, data] : events)
            if (event == name && nth-- == 0) {
                for (const auto& [k, v] : data)
                    if (k == key) return v.Text();
                // Ends the search at the chosen event, so a later event of the same name can't
                // supply the key instead.
                return "<none>";
            }
        return "<none>";
    }
    size_t Count(const std::string& name) const {
        size_t n = 0;
        for (const auto& e : events) n += e.first == name ? 1 : 0;
        return n;
    }
};

// The main scene's globals with the game's designer data: navigation, curtain, sound cues, the
// conversation progress, daily tasks that count, the rewards and the currencies, the partner with
// its bubble, and the game's conversations scene registered. The built-in main room is the counting
// one of the spine world.
class ConversationsWorld : public SpineWorld {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        Localization::ResetForTests();
        eng::ResetFlowchartRuntimeForTests();
        NarrativeAssets::ResetForTests();
        RegisterEconomyTemplateTypes();
        RegisterNarrativeCommands();
        events = std::make_shared<EventLog>();
        AnalyticsEvents::Register(events);
        // The scene is registered under the same constant that Open passes to the navigation, so
        // the two must stay in step.
        eng::SceneManager::RegisterScene(ConversationsSceneController::SceneName, -1, [](eng::Scene&) { BuildConversationsScene(); });
        MakeGlobals(false);
        eng::GameObject* managers = eng::GameObject::Create("Managers", refs->gameObject());
        conversations = managers->AddComponent<ConversationsManager>();
        refs->conversationsManager = conversations;
        tasks = managers->AddComponent<CountingTasks>();
        refs->dailyTasksManager = tasks;
        refs->partnerAnalyticsManager = managers->AddComponent<PartnerAnalyticsManager>();
        currencies = managers->AddComponent<CurrencyManager>();
        // The cast gives null when the item isn't there or is of another kind.
        currencies->softCurrencyVariable = std::dynamic_pointer_cast<TuftlingInventoryItemData>(InventoryDatabase::GetItemByUniqueID("cur-soft"));
        refs->currencyManager = currencies;
        rewards = managers->AddComponent<RewardsManager>();
        rewards->sceneNavigation = navigation;
        rewards->currencyManager = currencies;
        refs->rewardsManager = rewards;
        eng::GameObject* partnerObject = eng::GameObject::Create("Partner", refs->gameObject());
        partner = partnerObject->AddComponent<PartnerController>();
        bubble = partnerObject->AddComponent<BubbleController>();
        partner->bubbleController = bubble;
        refs->partnerController = partner;
        // All references are set by hand above, before this step, so that what the managers do in
        // the frame finds them in place.
        engine->Step();
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a world that
        // hasn't settled. TearDown still runs.
        ASSERT_TRUE(Settle(400));
    }
    void TearDown() override {
        // Unregistered first, so that nothing sent during the rest of the teardown reaches this
        // test's log.
        AnalyticsEvents::Register(nullptr);
        NarrativeAssets::ResetForTests();
        eng::ResetFlowchartRuntimeForTests();
        Localization::ResetForTests();
        // The world goes before the inventory and data assets that its objects were built from.
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    ConversationsSceneController* Scene() const { return eng::GameObject::FindObjectOfType<ConversationsSceneController>(); }
    // Takes the accessor of a state, not the state itself, because the controller is looked up
    // anew at each call. Without a live scene the answer is false for whichever state is asked.
    bool In(State* (ConversationsSceneController::*state)()) const {
        ConversationsSceneController* scene = Scene();
        return scene != nullptr && scene->StateMachine()->CurrentState() == (scene->*state)();
    }
    bool Showing() const {
        ConversationsSceneController* scene = Scene();
        return scene != nullptr && scene->StateMachine()->CurrentState() == scene->ShowingConvoState();
    }
    bool StepUntilShowing(int frames = 200) {
        return engine->StepUntil([this] { return Showing(); }, frames);
    }
    bool StepUntilIdle(int frames = 400) {
        return engine->StepUntil([this] { return In(&ConversationsSceneController::IdleState); }, frames);
    }
    // Loads the scene as the bubble's tap does and waits for its first flowchart.
    bool Open() {
        // Opening goes through the navigation, so the result is true only once the loaded scene's
        // state machine has reached the showing state.
        navigation->LoadRootScene(ConversationsSceneController::SceneName);
        return StepUntilShowing();
    }
    // An empty name means either that there is no scene or that its showing state holds no
    // flowchart.
    std::string FlowchartName() const {
        const ConversationsQuarnFlowchart* flowchart = Scene() != nullptr ? Scene()->ShowingConvoState()->Flowchart() : nullptr;
        return flowchart != nullptr ? flowchart->Name() : std::string();
    }
    static std::string Line() {
        eng::SayDialog* dialog = eng::SayDialog::ActiveSayDialog();
        return dialog != nullptr ? dialog->StoryTextShown() : std::string();
    }
    static std::vector<MenuDialogButton*> Answers() {
        auto* menu = dynamic_cast<QuarnMenuDialog*>(eng::MenuDialog::ActiveMenuDialog());
        // A menu dialog can be active while offering nothing. Its buttons are held back then, so
        // PlayThrough taps on instead of pressing one.
        if (menu == nullptr || menu->Options().empty()) return {};
        return menu->OptionButtons();
    }
    // One tap on the active say dialog, then a few frames.
    void Tap(int frames = 5) {
        if (eng::SayDialog* dialog = eng::SayDialog::ActiveSayDialog())
            if (auto* input = dialog->gameObject()->GetComponent<eng::DialogInput>()) input->Tap();
        // The frames run even when there was no dialog to tap, so a caller's loop still moves time
        // forward.
        Frames(frames);
    }
    // Taps through the lines, picking the answer of `letter`'s place, until the flowchart ends.
    bool PlayThrough(char letter = 'A', int taps = 60) {
        // Each pass either presses an answer or taps once, so `taps` bounds both together. The
        // same letter is used at each menu on the way: 'A' is index 0, 'C' index 2, and the menu
        // has to offer that many answers.
        for (int i = 0; i < taps; ++i) {
            if (!Showing()) return true;
            if (const auto answers = Answers(); !answers.empty()) {
                answers[static_cast<size_t>(letter - 'A')]->Press();
                Frames(3);
                continue;
            }
            Tap();
        }
        // The last pass may itself have ended the flowchart, so the state is checked once more
        // after the loop.
        return !Showing();
    }
    int Soft() const { return currencies->SoftCurrency(); }
    std::string Stored() const { return conversations->persistentVariable.Value(); }
    // Moves the device clock only. No engine frame runs, so a test has to step the engine
    // afterwards for components to notice.
    static void After(double seconds) { eng::DeviceClock::Advance(eng::TimeSpan::FromSeconds(seconds)); }

    // Shared with AnalyticsEvents while the world stands, whereas the raw pointers below belong to
    // objects in the scene and hold only until TearDown.
    std::shared_ptr<EventLog> events;
    ConversationsManager* conversations = nullptr;
    CountingTasks* tasks = nullptr;
    CurrencyManager* currencies = nullptr;
    RewardsManager* rewards = nullptr;
    PartnerController* partner = nullptr;
    BubbleController* bubble = nullptr;
};

}  // namespace bm::test
