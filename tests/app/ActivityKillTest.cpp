#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "activities/common/OwedActivityRewards.h"
#include "activities/cooking/CookingSceneController.h"
#include "activities/inroom/EatingActivity.h"
#include "activities/inroom/PlantingActivity.h"
#include "activities/inroom/WorldPlanting.h"
#include "activities/photobooth/PhotoboothVupoPopup.h"
#include "app/ScriptedPlayer.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/inventory/InventoryItemData.h"
#include "platform/core/Log.h"
#include "tests/app/SteppedDevice.h"
#include "tests/testmain/TestKit.h"

extern char** environ;

namespace bm::app {
namespace {

constexpr const char* kScenarioVariable = "BM_KILLED_ACTIVITY";
constexpr const char* kFolderVariable = "BM_KILLED_ACTIVITY_SAVE";
constexpr const char* kDataLoaded = "ON GAME DATA LOADED GAME EVENT SEND";

// What the killed run left owed: the inventory entry, its amount when the process died and what the
// next start owes it.
struct Owed {
    std::string entry;
    int amount = 0;
    int owed = 0;
};

// The moment in an activity's animation at which the process dies, and what is owed then.
struct KillCase {
    const char* name;
    std::function<bool(Owed&)> moment;
};
std::ostream& operator<<(std::ostream& os, const KillCase& c) { return os << c.name; }

int Amount(const std::string& entry) {
    const std::shared_ptr<InventoryItemData> item = InventoryDatabase::GetItemByUniqueID(entry);
    return item ? item->GetAmount() : -1;
}

bool Soft(Owed& owed, int reward) {
    owed = {"cur-soft", Amount("cur-soft"), reward};
    return true;
}

const std::vector<KillCase>& Cases() {
    static const std::vector<KillCase> cases{
        {"Kitchen",
         [](Owed& owed) {
             auto* kitchen = eng::GameObject::FindObjectOfType<CookingSceneController>();
             return kitchen != nullptr && kitchen->InState(kitchen->TimelineState()) && Soft(owed, CookingSceneController::CreationReward());
         }},
        {"PhotoBooth",
         [](Owed& owed) {
             auto* popup = eng::GameObject::FindObjectOfType<PhotoboothVupoPopup>();
             return popup != nullptr && popup->PopupStateMachine().CurrentState() == popup->AnimationState() &&
                    Soft(owed, popup->PostReward());
         }},
        {"Feeding",
         [](Owed& owed) {
             auto* feeding = eng::GameObject::FindObjectOfType<TempEatingActivityController>();
             return feeding != nullptr && feeding->InState(feeding->EatingState()) && Soft(owed, feeding->CurrencyReward());
         }},
        {"WaitingSeed",
         [](Owed& owed) {
             auto* planting = eng::GameObject::FindObjectOfType<TempGardeningActivityController>();
             if (planting == nullptr) return false;
             for (WorldInteractiveDirtPatch* patch : planting->dirtPatches)
                 if (patch != nullptr && patch->Seed() != nullptr && patch->Plant() == nullptr && patch->Seed()->Data()) {
                     const std::string entry = patch->Seed()->Data()->InventoryUniqueID();
                     owed = {entry, Amount(entry), 1};
                     return true;
                 }
             return false;
         }},
    };
    return cases;
}

void StopBuiltInPlayer() {
    for (ScriptedPlayer* player : eng::GameObject::FindObjectsOfType<ScriptedPlayer>()) player->SetEnabled(false);
}

void ForgetProcess() {
    ResetGameProcess();
    eng::Resources::UnloadAll();
}

// The process the parent starts: the built-in player walks its road on a new save until the
// activity's moment, the app is paused as the phone pauses it, what is owed is written down, and
// the process is killed. Skipped when not started so.
TEST(KilledActivityRun, WalksToTheMomentAndDies) {
    const char* scenario = std::getenv(kScenarioVariable);
    const char* folder = std::getenv(kFolderVariable);
    if (scenario == nullptr || folder == nullptr) GTEST_SKIP() << "run by the kill tests only";
    const KillCase* chosen = nullptr;
    for (const KillCase& c : Cases())
        if (std::string(c.name) == scenario) chosen = &c;
    ASSERT_NE(chosen, nullptr) << scenario;
    ForgetProcess();
    auto log = eng::LogCapture::Start();
    test::SteppedDevice device(std::filesystem::path(folder) / "save", BM_TEST_DATA_DIR);
    Owed owed;
    if (!device.Engine().StepUntil([&] { return chosen->moment(owed); }, 30 * 400)) {
        std::string script;
        for (const auto& e : log->Entries())
            if (e.text.rfind("Script", 0) == 0 || e.level == eng::LogLevel::Error) script += e.text + "\n";
        FAIL() << "never reached the moment; the built-in player's road:\n" << script;
    }
    device.Engine().Pause(true);
    {
        std::ofstream out(std::filesystem::path(folder) / "owed.txt");
        out << owed.entry << ' ' << owed.amount << ' ' << owed.owed << '\n';
    }
    std::raise(SIGKILL);
}

// Starts the test program again on `folder`, runs the killed run there and answers how it ended.
int RunKilled(const std::string& scenario, const std::filesystem::path& folder) {
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{program, "--gtest_filter=KilledActivityRun.WalksToTheMomentAndDies"};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(std::string(kScenarioVariable) + "=" + scenario);
    env.push_back(std::string(kFolderVariable) + "=" + folder.string());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return status;
}

// Reads the owed entry's amount once the next start has loaded its data, then lets the run write
// its save and end as the device ends it.
int AmountAtTheNextStart(const std::filesystem::path& folder, const std::string& entry, std::string* stored) {
    ForgetProcess();
    auto log = eng::LogCapture::Start();
    int amount = -1;
    {
        test::SteppedDevice device(folder / "save", BM_TEST_DATA_DIR);
        EXPECT_TRUE(device.Engine().StepUntil([&] { return log->Contains(kDataLoaded); }, 30 * 60));
        StopBuiltInPlayer();
        amount = Amount(entry);
        if (stored != nullptr) *stored = OwedActivityRewards::Variable().Value();
        device.Engine().StepFor(4.0);
    }
    log->Stop();
    ForgetProcess();
    return amount;
}

class KilledInTheAnimation : public ::testing::TestWithParam<KillCase> {};

// A real kill in each activity's animation, after the phone paused the app: the result is stored,
// and the next start pays what it was owed, once; a third start pays nothing more.
TEST_P(KilledInTheAnimation, TheNextStartPaysWhatTheResultWasOwedOnce) {
    eng::test::SaveFolderScope root{std::string("bm-killed-") + GetParam().name};
    std::filesystem::create_directories(root.path() / "save");
    const int status = RunKilled(GetParam().name, root.path());
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run ended otherwise: " << status;
    std::ifstream in(root.path() / "owed.txt");
    Owed owed;
    ASSERT_TRUE(in >> owed.entry >> owed.amount >> owed.owed) << "the killed run wrote nothing down";
    ASSERT_GT(owed.owed, 0);

    std::string stored;
    EXPECT_EQ(AmountAtTheNextStart(root.path(), owed.entry, &stored), owed.amount + owed.owed) << "paid at the next start";
    EXPECT_EQ(stored, "") << "nothing is owed any more";
    EXPECT_EQ(AmountAtTheNextStart(root.path(), owed.entry, nullptr), owed.amount + owed.owed) << "and only once";
}

INSTANTIATE_TEST_SUITE_P(Activities, KilledInTheAnimation, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::app
