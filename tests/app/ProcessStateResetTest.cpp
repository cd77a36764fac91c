/*
 * Puts process-wide states of the game's layers through one check: change the state, prove that
 * the change shows, change it again, call eng::ProcessState::ResetAll and expect the state to read
 * as new. A GameStateCase supplies the change and the probe as lambdas, and the fixture hands them
 * a private copy of the test data and a shared event counter. Registered listeners report through
 * that counter. The record cases delete the file they loaded from, so a probe finds just what is
 * still held in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "economy/trading/TradingManager.h"
#include "framework/clock/LocalizedTextSource.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/utils/AnalyticsEvents.h"
#include "platform/core/ProcessState.h"
#include "platform/engine/Resources.h"
#include "tests/testmain/TestKit.h"

namespace bm::app {
namespace {

// Held by shared_ptr in both the fixture and the listeners, so the test can read the count whether
// or not a listener still exists.
struct Heard {
    int events = 0;
};

// Both overloads count, so an event is noticed whether it is sent with data or without.
class Sender : public AnalyticsEvents::Sender {
public:
    explicit Sender(std::shared_ptr<Heard> heard) : heard(std::move(heard)) {}
    void SendEvent(std::string_view) override { ++heard->events; }
    void SendEvent(std::string_view, const AnalyticsData&) override { ++heard->events; }
    std::shared_ptr<Heard> heard;
};

class Client : public AttributionEvents::Client {
public:
    explicit Client(std::shared_ptr<Heard> heard) : heard(std::move(heard)) {}
    void SendEvent(std::string_view) override { ++heard->events; }
    std::shared_ptr<Heard> heard;
};

// Gives the same text for any key, so a probe can tell from the answer to an arbitrary key whether
// this source is still registered.
class Texts : public LocalizedTextSource {
public:
    std::string Get(std::string_view) const override { return "from a test's table"; }
};

// One process-wide state of the game's layers: what a test changes, and how it reads in a new
// process. `dir` is the test's own data folder: the game's data with what the case writes there.
struct GameStateCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the suite and
    // hold just letters, digits or underscores.
    const char* name;
    std::function<void(const std::filesystem::path& dir, const std::shared_ptr<Heard>& heard)> change;
    // A probe that acts: the listener cases send a real event and the record cases set the data
    // root, so calling it can itself alter the counter or the engine.
    std::function<bool(const std::filesystem::path& dir, const Heard& heard)> fresh;
};
// gtest finds this by argument-dependent lookup and prints the name in place of the struct's raw
// bytes.
void PrintTo(const GameStateCase& c, std::ostream* os) { *os << c.name; }

class GameStateReset : public ::testing::TestWithParam<GameStateCase> {
protected:
    // A copy, because the record cases delete files from it; the source folder stays whole for
    // other tests.
    void SetUp() override { std::filesystem::copy(BM_TEST_DATA_DIR, dir.path() / "data", std::filesystem::copy_options::recursive); }
    std::filesystem::path Data() const { return dir.path() / "data"; }
    eng::test::TempDir dir{"bm-game-state"};
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_P(GameStateReset, IsAsANewProcessHasItAfterTheReset) {
    GetParam().change(Data(), heard);
    // Guards against an empty pass: if the change had no visible effect, the check after the reset
    // would succeed without proving anything.
    ASSERT_FALSE(GetParam().fresh(Data(), *heard)) << "the change took";
    // The probe just made has raised the count in the listener cases. Left above 0, it would fail
    // the last check even with the listener gone.
    heard->events = 0;
    GetParam().change(Data(), heard);
    eng::ProcessState::ResetAll();
    EXPECT_TRUE(GetParam().fresh(Data(), *heard));
}

// The record loaded from one data folder, then the file taken away: a record still held answers.
void LoadThenRemove(const std::filesystem::path& dir, const char* file, const std::function<void()>& load) {
    eng::Resources::SetDataRoot(dir);
    load();
    // Runs again on the second change, when the file is already gone; std::filesystem::remove then
    // returns false and does not throw.
    std::filesystem::remove(dir / file);
}

INSTANTIATE_TEST_SUITE_P(
    States, GameStateReset,
    ::testing::Values(
        GameStateCase{"AnalyticsSender",
                      [](const std::filesystem::path&, const std::shared_ptr<Heard>& h) {
                          AnalyticsEvents::Register(std::make_shared<Sender>(h));
                      },
                      [](const std::filesystem::path&, const Heard& h) {
                          AnalyticsEvents::SendEvent("AfterTheReset");
                          return h.events == 0;
                      }},
        GameStateCase{"AttributionClient",
                      [](const std::filesystem::path&, const std::shared_ptr<Heard>& h) {
                          AttributionEvents::Register(std::make_shared<Client>(h));
                      },
                      [](const std::filesystem::path&, const Heard& h) {
                          AttributionEvents::SendEvent("AfterTheReset");
                          return h.events == 0;
                      }},
        GameStateCase{"TextTable",
                      [](const std::filesystem::path&, const std::shared_ptr<Heard>&) {
                          LocalizedTextSource::Register(std::make_shared<Texts>());
                      },
                      [](const std::filesystem::path&, const Heard&) {
                          return LocalizedTextSource::Text("Any_Key") != "from a test's table";
                      }},
        GameStateCase{"InventoryDatabase",
                      [](const std::filesystem::path& d, const std::shared_ptr<Heard>&) {
                          LoadThenRemove(d, "Inventory/InventoryDatabase.json", [] { InventoryDatabase::AssetInstance(); });
                      },
                      [](const std::filesystem::path& d, const Heard&) {
                          // Set here again so that the lookup reads the test's folder whatever the
                          // reset did to the root. The file is missing there, so loading it afresh
                          // cannot bring the item back.
                          eng::Resources::SetDataRoot(d);
                          // The id must exist in the copied data: an unknown one would give null
                          // from the start and fail the first assertion.
                          return InventoryDatabase::GetItemByUniqueID("cur-soft") == nullptr;
                      }},
        GameStateCase{"TradingCatalogue",
                      [](const std::filesystem::path& d, const std::shared_ptr<Heard>&) {
                          LoadThenRemove(d, "Stores/Trading.json", [] { TradingManager::InitializeTrading(); });
                      },
                      [](const std::filesystem::path& d, const Heard&) {
                          eng::Resources::SetDataRoot(d);
                          return TradingManager::tradingObject() == nullptr;
                      }}),
    [](const ::testing::TestParamInfo<GameStateCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::app
