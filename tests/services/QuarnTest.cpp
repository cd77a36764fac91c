/*
 * Checks that the game's root object starts its services in a fixed order, repairs a lost popup
 * reference, is found again after a rebuild, and has a changed save written when the game leaves
 * the foreground. Test doubles write their label into a shared journal from Init, so start order
 * shows up as a list of strings. MakeRoot(false) builds the root without running a frame, which
 * leaves room to swap references before the start-up on the first engine step. The write-back
 * cases plant a marker text in PlayerPrefs, so a write that happened can be told from one that
 * didn't.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "framework/save/SaveController.h"
#include "platform/engine/PlayerPrefs.h"
#include "services/QuarnManager.h"
#include "tests/framework/save/SaveTestSupport.h"

namespace {

using servicestest::ServicesWorld;

// Points at the running fixture's journal, and is null outside a QuarnRoot test. The doubles check
// it before writing, so an Init that runs with no journal set records nothing.
std::vector<std::string>* order = nullptr;

class RecordingPopups : public bm::PopupNavigationController {
public:
    void Init() override {
        // Recorded before the base Init runs, so the journal shows when each service was entered,
        // not when it finished.
        if (order) order->push_back("popups");
        PopupNavigationController::Init();
    }
};

class RecordingAudio : public bm::ToolAudioManager {
public:
    void Init() override {
        if (order) order->push_back("audio");
        ToolAudioManager::Init();
    }
};

class NamedTool : public bm::QuarnToolManager {
public:
    explicit NamedTool(std::string n) : label(std::move(n)) {}
    void Init() override {
        // Counts every start, even with no journal set, so a test can tell a repeated Init from a
        // single one.
        ++inits;
        if (order) order->push_back(label);
    }
    std::string label;
    int inits = 0;
};

class CheatTool : public NamedTool {
public:
    CheatTool() : NamedTool("cheats") {}
};
class AdsTool : public NamedTool {
public:
    AdsTool() : NamedTool("ads") {}
};

class QuarnRoot : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        // Set after the base SetUp, and cleared in TearDown before the base tears the engine down.
        // The pointer therefore never outlasts the journal it refers to.
        order = &journal;
    }
    void TearDown() override {
        order = nullptr;
        ServicesWorld::TearDown();
    }
    std::vector<std::string> journal;
};

TEST_F(QuarnRoot, StartsItsServicesInOrderOnItsFirstFrame) {
    MakeRoot<RecordingPopups, RecordingAudio>(false);
    quarn->cheatsManager = eng::GameObject::Create("Cheats")->AddComponent<CheatTool>();
    quarn->adsManager = eng::GameObject::Create("Ads")->AddComponent<AdsTool>();
    // Neither adding the components nor assigning the references starts anything. The four entries
    // appear only once the frame has run.
    EXPECT_TRUE(journal.empty());
    engine->Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"popups", "audio", "cheats", "ads"}));
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "0.1.0"), 1);   // the game-version text
    EXPECT_EQ(bm::Quarn::CheatsManager<CheatTool>(), quarn->cheatsManager.Get());
    EXPECT_EQ(bm::Quarn::Ads<AdsTool>(), quarn->adsManager.Get());
    // The reference holds a CheatTool, so asking for it as an AdsTool gives null instead of a
    // wrongly typed pointer.
    EXPECT_EQ(bm::Quarn::CheatsManager<AdsTool>(), nullptr);
}

TEST_F(QuarnRoot, AMissingPopupReferenceIsReportedAndRepairedOnFirstUse) {
    MakeRoot(false);
    // Only the reference is cleared. The popup component still sits under the root, which is how
    // PopUp() can return it and put it back in the field.
    quarn->popUpManager = nullptr;
    engine->Step();
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, bm::Quarn::MissingPopupsWarning), 1);
    EXPECT_EQ(bm::Quarn::PopUp(), popups);
    EXPECT_EQ(quarn->popUpManager.Get(), popups);
    Frames(3);
    // Still one in total: neither the repair nor the three further frames warn again.
    EXPECT_EQ(log->Count(bm::Quarn::MissingPopupsWarning), 1);
}

TEST_F(QuarnRoot, IsFoundFromAnywhereAndAgainAfterARebuild) {
    EXPECT_EQ(bm::Quarn::Instance(), nullptr);
    EXPECT_EQ(bm::Quarn::AudioManager(), nullptr);
    MakeRoot();
    EXPECT_EQ(bm::Quarn::Instance(), quarn);
    EXPECT_EQ(bm::Quarn::AudioManager(), facade);
    // The root is gone for lookups after the next step. The second MakeRoot then overwrites quarn,
    // so the last check compares with the new root and would fail on a remembered old one.
    eng::Destroy(quarn->gameObject());
    engine->Step();
    EXPECT_EQ(bm::Quarn::Instance(), nullptr);
    MakeRoot();
    EXPECT_EQ(bm::Quarn::Instance(), quarn);
}

TEST_F(QuarnRoot, TheRegistryAndTheRootStartTheServicesTwiceWithoutDoublingThem) {
    MakeRoot(false);
    auto* ads = eng::GameObject::Create("Ads")->AddComponent<AdsTool>();
    quarn->adsManager = ads;
    // Adding the registry gives the first Init and the root's first frame gives the second, hence
    // inits == 2 below.
    eng::GameObject::Create("Registry")->AddComponent<bm::QuarnManager>();   // Init at creation
    const size_t sources = audio->Pool().size();
    ASSERT_EQ(sources, 10u);
    const uint64_t first = facade->PlayAudioClip(eng::LoadClip("Audio/Clips/button_click"));
    engine->Step();   // the root's own start-up: Init again
    EXPECT_EQ(ads->inits, 2);
    EXPECT_EQ(audio->Pool().size(), sources);
    EXPECT_EQ(audio->MusicSourcesList().size(), 5u);
    EXPECT_EQ(audio->AdaptiveSources().size(), 4u);
    // 10 pooled effect sources + 5 music sources + 4 adaptive sources = 19 children. A second
    // start that built its sources again would raise this count.
    EXPECT_EQ(audio->gameObject()->ChildCount(), 19);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(facade->PlayAudioClip(eng::LoadClip("Audio/Clips/button_click")), 3u);   // ids count on
    // The clip began before the second Init, so this shows that starting again neither stops it
    // nor forgets its id.
    EXPECT_TRUE(audio->IsPlaying(first));
}

TEST_F(QuarnRoot, TheRegistryFindsManagersByType) {
    MakeRoot();
    // Not assigned to quarn->adsManager, so the registry has to find it by type and not through
    // the root's reference.
    auto* ads = eng::GameObject::Create("Ads")->AddComponent<AdsTool>();
    eng::GameObject::Create("Registry")->AddComponent<bm::QuarnManager>();
    EXPECT_EQ(bm::QuarnManager::GetManager<AdsTool>(), ads);
    EXPECT_EQ(bm::QuarnManager::GetManager<bm::PopupNavigationController>(), popups);
    EXPECT_EQ(bm::QuarnManager::GetManager<NamedTool>(), ads);   // a subclass counts
    EXPECT_EQ(bm::QuarnManager::GetManager<CheatTool>(), nullptr);
    EXPECT_EQ(log->Count(eng::LogLevel::Log, "Ads"), 1);
}

// The save's write-back when the game leaves the foreground.
enum class Leaving { Pause, FocusLoss, Quit };
struct WriteBackCase {
    Leaving how;
    bool dirty;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// WriteBackCase. It makes a failing case read as "pause, dirty" and not as raw bytes.
void PrintTo(const WriteBackCase& c, std::ostream* os) { *os << (c.how == Leaving::Pause ? "pause" : c.how == Leaving::FocusLoss ? "focus loss" : "quit") << (c.dirty ? ", dirty" : ", clean"); }

class QuarnWriteBack : public ServicesWorld, public ::testing::WithParamInterface<WriteBackCase> {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        // Must follow the base SetUp, which points the data root at the game's own data, and come
        // before MakeRoot.
        eng::Resources::SetDataRoot(bm::test::FixtureRoot());
    }
};

TEST_P(QuarnWriteBack, WritesADirtySaveAtOnceAndACleanOneNotAtAll) {
    const WriteBackCase c = GetParam();
    MakeRoot();
    bm::SaveManager::SetPersistentVariable<int32_t>(std::string_view("User:Days"), 3);
    // Setting the variable makes the save dirty, and serializing makes it clean again. The marker
    // goes in after this, so it also replaces the text that this call stored.
    if (!c.dirty) bm::SaveManager::Serialize();
    ASSERT_EQ(bm::SaveController::IsDirty(), c.dirty);
    // A stored text the game would never write: it stays unless the save is written again.
    eng::PlayerPrefs::SetString(bm::SaveManager::CollectionKey, "untouched");
    switch (c.how) {
        case Leaving::Pause: engine->Pause(true); break;
        case Leaving::FocusLoss: engine->Focus(false); break;
        case Leaving::Quit: engine->Quit(); break;
    }
    // Read with no engine step in between, so the write has to be finished by the time Pause,
    // Focus or Quit returns.
    const std::string stored = eng::PlayerPrefs::GetString(bm::SaveManager::CollectionKey);
    if (c.dirty) {
        // The variable is set by name but stored under its id, and the number 3 is stored as the
        // text "3".
        EXPECT_NE(stored.find(R"({"value":"3","IdVariable":")" + std::string(bm::test::ids::Days) + "\"}"), std::string::npos)
            << stored;
        EXPECT_FALSE(bm::SaveController::IsDirty());
    } else {
        EXPECT_EQ(stored, "untouched");
    }
}

// Three ways of leaving times dirty or clean gives six cases.
INSTANTIATE_TEST_SUITE_P(Table, QuarnWriteBack,
                         ::testing::Values(WriteBackCase{Leaving::Pause, true}, WriteBackCase{Leaving::FocusLoss, true},
                                           WriteBackCase{Leaving::Quit, true}, WriteBackCase{Leaving::Pause, false},
                                           WriteBackCase{Leaving::FocusLoss, false}, WriteBackCase{Leaving::Quit, false}));

TEST_F(QuarnRoot, ComingBackDoesNotWrite) {
    eng::Resources::SetDataRoot(bm::test::FixtureRoot());
    MakeRoot();
    engine->Pause(true);
    // Changed after the pause, because pausing writes a dirty save and leaves it clean. Set
    // earlier, there would be nothing left for the resume to write by mistake.
    bm::SaveManager::SetPersistentVariable<int32_t>(std::string_view("User:Days"), 4);
    eng::PlayerPrefs::SetString(bm::SaveManager::CollectionKey, "untouched");
    engine->Pause(false);   // resuming, and focus coming back with it
    EXPECT_EQ(eng::PlayerPrefs::GetString(bm::SaveManager::CollectionKey), "untouched");
    EXPECT_TRUE(bm::SaveController::IsDirty());
}

}  // namespace
