/*
 * Checks when NotificationManager passes a notification on to the platform's local notifications
 * and what it hands over. The fixture hangs the manager under the service root and stores an adult
 * age, so a test starts with the gate open and closes it through the stored preferences.
 * CreateNotification is then called and the platform's list of pending notifications is read back.
 * The permission request works over several frames and is checked by stepping time between its
 * stages.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/core/DeviceClock.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/services/LocalNotifications.h"
#include "services/notifications/NotificationManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using bm::NotificationManager;

class NotificationGate : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        eng::LocalNotifications::ResetForTests();
        // The root has to exist first, because the manager's object is created as a child of it.
        MakeRoot();
        manager = eng::GameObject::Create("Notifications", quarn->gameObject())->AddComponent<NotificationManager>();
        // The static accessor checked in the last test returns this pointer.
        quarn->notificationManager = manager;
        // Without a stored age nothing is scheduled, so tests that are not about the age need one
        // here.
        eng::PlayerPrefs::SetInt("PlayerAge", 30);
    }
    void TearDown() override {
        eng::LocalNotifications::ResetForTests();
        ServicesWorld::TearDown();
    }
    // An hour ahead keeps the moment clearly in the future, so only the stored settings can stop
    // the notification.
    void ScheduleInAnHour(const char* channel = "highPriority_notify", const char* message = "Come back") {
        manager->CreateNotification(eng::DeviceClock::Now().AddHours(1), message, "Title", channel, "");
    }
    size_t Pending() const { return eng::LocalNotifications::Pending().size(); }

    NotificationManager* manager = nullptr;
};

struct GateCase {
    const char* name;
    std::optional<int> age;   // nothing: no key at all
    int lock;
    int notificationsSwitch;
    bool scheduled;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class NotificationGateTable : public NotificationGate, public ::testing::WithParamInterface<GateCase> {};

TEST_P(NotificationGateTable, SchedulesOnlyWhenAgeLockAndSwitchAllow) {
    const GateCase& c = GetParam();
    // SetUp has stored the age 30; without removing it, the case with no stored age would find
    // that one and schedule.
    eng::PlayerPrefs::DeleteKey("PlayerAge");
    if (c.age) eng::PlayerPrefs::SetInt("PlayerAge", *c.age);
    eng::PlayerPrefs::SetInt("NOTIFLOCK", c.lock);
    eng::PlayerPrefs::SetInt("NotifcationsRegistered", c.notificationsSwitch);
    ScheduleInAnHour();
    EXPECT_EQ(Pending(), c.scheduled ? 1u : 0u);
}

// AdultAge is the open gate: age 30, lock 0, switch 1. Each refused case changes one of these
// values, so a failure points at one condition. 999 counts as no age, while 99 is a real one, and
// a young age does not block.
INSTANTIATE_TEST_SUITE_P(
    Table, NotificationGateTable,
    ::testing::Values(GateCase{"NoStoredAge", std::nullopt, 0, 1, false},
                      GateCase{"NoAgeSentinel", 999, 0, 1, false},
                      GateCase{"AdultAge", 30, 0, 1, true},
                      GateCase{"YoungAge", 10, 0, 1, true},
                      GateCase{"TypedNinetyNine", 99, 0, 1, true},
                      GateCase{"LockSet", 30, 1, 1, false},
                      GateCase{"SwitchOff", 30, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One second in the past is refused, while exactly now is accepted. That boundary can be tested
// only if the device clock stands still between this call and the manager's own reading.
TEST_F(NotificationGate, AMomentAlreadyPastSchedulesNothingWhileNowDoes) {
    manager->CreateNotification(eng::DeviceClock::Now().AddSeconds(-1), "m", "t", "highPriority_notify", "");
    EXPECT_EQ(Pending(), 0u);
    manager->CreateNotification(eng::DeviceClock::Now(), "m", "t", "highPriority_notify", "");
    EXPECT_EQ(Pending(), 1u);
    EXPECT_TRUE(log->Contains("Notification Registered"));
}

// An empty message is replaced by a stock text. The daily channel adds a repeat interval of one
// day; the high-priority one has none. The entries come back in the order they were scheduled.
TEST_F(NotificationGate, BuildsTheRecordTheServiceExpects) {
    ScheduleInAnHour("highPriority_notify", "");
    ScheduleInAnHour("daily_notify", "Daily");
    const auto pending = eng::LocalNotifications::Pending();
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].text, "ti tiri tiri ti ri... umh!");
    EXPECT_EQ(pending[0].title, "Title");
    EXPECT_EQ(pending[0].smallIcon, "notifications_box");
    EXPECT_EQ(pending[0].channel, "highPriority_notify");
    EXPECT_FALSE(pending[0].repeatInterval.has_value());
    for (float channel : pending[0].color) EXPECT_EQ(channel, 1.f);
    EXPECT_EQ(pending[1].text, "Daily");
    ASSERT_TRUE(pending[1].repeatInterval.has_value());
    EXPECT_EQ(*pending[1].repeatInterval, eng::TimeSpan::FromDays(1));
}

// The integer form takes seconds from now: 90 becomes a fire time 90 seconds after the device
// clock.
TEST_F(NotificationGate, SecondsFormCountsFromTheDeviceClock) {
    manager->CreateNotification(90, "m", "t", "highPriority_notify", "");
    const auto pending = eng::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireTime, eng::DeviceClock::Now().AddSeconds(90));
}

// The switch is read when a notification is created, so turning it off refuses the second one and
// leaves the first pending; removing that takes an explicit cancel.
TEST_F(NotificationGate, SwitchingOffStopsLaterOnesButKeepsScheduledOnes) {
    ScheduleInAnHour();
    eng::PlayerPrefs::SetInt("NotifcationsRegistered", 0);
    ScheduleInAnHour();
    EXPECT_EQ(Pending(), 1u);
    manager->CancelNotifications();
    EXPECT_EQ(Pending(), 0u);
    EXPECT_TRUE(log->Contains("Cancel Notifications"));
}

struct PermissionCase {
    eng::NotificationPermission answer;
    const char* logged;   // nullptr: nothing
};
void PrintTo(const PermissionCase& c, std::ostream* os) { *os << "answer " << static_cast<int>(c.answer); }

class NotificationPermissionTable : public NotificationGate, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(NotificationPermissionTable, WaitsTwoSecondsThenLogsOnlyAllowedOrDenied) {
    // Leaves the request unanswered when it is made, so the Pending stage can be seen before the
    // test answers.
    eng::LocalNotifications::SetPermissionAnswer(eng::NotificationPermission::Pending);
    manager->RequestPermission();
    Frames(20);   // 1 s
    EXPECT_EQ(eng::LocalNotifications::PermissionStatus(), eng::NotificationPermission::NotRequested);
    // At 20 frames a second these 30 bring the total to 50 frames, or 2.5 s, safely past the
    // two-second wait.
    Frames(30);
    EXPECT_EQ(eng::LocalNotifications::PermissionStatus(), eng::NotificationPermission::Pending);
    eng::LocalNotifications::AnswerPermission(GetParam().answer);
    // The manager notices the answer while frames run, so a few must pass before the log is read.
    Frames(2);
    // Both messages are checked for each answer, so logging the wrong one fails as well; for
    // Blocked neither may appear. The null test comes first because a std::string must not be
    // built from a null pointer.
    EXPECT_EQ(log->Contains("Permission granted"), GetParam().logged != nullptr && std::string(GetParam().logged) == "Permission granted");
    EXPECT_EQ(log->Contains("Permission denied"), GetParam().logged != nullptr && std::string(GetParam().logged) == "Permission denied");
}

INSTANTIATE_TEST_SUITE_P(Table, NotificationPermissionTable,
                         ::testing::Values(PermissionCase{eng::NotificationPermission::Allowed, "Permission granted"},
                                           PermissionCase{eng::NotificationPermission::Denied, "Permission denied"},
                                           PermissionCase{eng::NotificationPermission::Blocked, nullptr}));

TEST_F(NotificationGate, RootObjectHandsOutTheService) { EXPECT_EQ(bm::Quarn::Notifications(), manager); }

}  // namespace
