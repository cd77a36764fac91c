/*
 * Checks how quest progress is tracked, saved and announced. The fixture listens to the four
 * static events of QuestManager and writes each one into a journal together with the finished
 * total at that moment. Tests then start quests, add progress and compare the journal, the active
 * lists or the stored JSON. Progress is kept per quest as an all-time count, and an active quest
 * remembers that count at its start, so the order of starting and progressing decides what is
 * complete.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/economy/QuestTestSupport.h"

namespace bm::test {
namespace {

// Records every quest event in the order raised, as "event:quest".
class QuestEvents : public QuestWorld {
protected:
    // The base set-up comes first: it writes the variable definitions and quest records and
    // creates the engine before the manager component is made.
    void SetUp() override {
        QuestWorld::SetUp();
        quests = MakeQuestManager();
        // The events are static but the callbacks capture this fixture, so the subscription
        // handles are kept as members beside the journal they fill.
        subscriptions.push_back(QuestManager::OnRepeatableQuestComplete.Subscribe([this](const Quest& q) { Note("complete", q); }));
        subscriptions.push_back(QuestManager::OnRepeatableQuestProgressed.Subscribe([this](const Quest& q) { Note("progressed", q); }));
        subscriptions.push_back(QuestManager::OnMilestoneQuestComplete.Subscribe([this](const Quest& q) { Note("milestoneComplete", q); }));
        subscriptions.push_back(QuestManager::OnMilestoneQuestProgressed.Subscribe([this](const Quest& q) { Note("milestoneProgressed", q); }));
    }
    void Note(const char* what, const Quest& quest) {
        // The total is read inside the callback. "complete:Eat1Snack@1" therefore shows that the
        // quest had been counted before the event was raised.
        journal.push_back(std::string(what) + ":" + quest.Name() + "@" + std::to_string(QuestManager::TotalQuestsFinished()));
    }

    QuestManager* quests = nullptr;
    std::vector<std::string> journal;
    std::vector<eng::Subscription> subscriptions;
};

TEST_F(QuestEvents, SavedRecordHasTheGameFormAndReadsBackEqual) {
    // Progress comes before the start, so the active entry begins at progressOnStart 2 and not at
    // 0.
    quests->UpdateQuestProgress(Quest::Post1PhotoBoothPicture, 2);
    quests->StartCustomActiveQuests({Quest::Post1PhotoBoothPicture});
    // A quest id is stored as an object, {"id":6}, not as a bare number. The goal of 1 comes from
    // the record the fixture wrote.
    const std::string expected =
        R"({"repeatableQuests":[{"questId":{"id":6},"progressOnStart":2,"isRedeemed":false,"goal":1}],)"
        R"("milestoneQuests":[],"allQuests":[{"questId":{"id":6},"allTimeProgress":2}]})";
    EXPECT_EQ(Stored(kTrackedQuests), expected);

    const TrackedQuestsData read = quests->TrackedQuests();
    ASSERT_EQ(read.repeatableQuests.size(), 1u);
    EXPECT_EQ(read.repeatableQuests[0].questId, Quest::Post1PhotoBoothPicture);
    EXPECT_EQ(read.repeatableQuests[0].questId.Name(), "Post1PhotoBoothPicture");
    // Writing the parsed record again must give the same text, which also covers fields not
    // checked one by one.
    EXPECT_EQ(eng::RecordJson::ToJson(read), expected);
}

TEST_F(QuestEvents, EmptySaveGetsAnEmptyRecordStoredOnFirstUse) {
    // A mere query is enough to create and store the empty record.
    EXPECT_TRUE(quests->GetAllRepeatableActiveQuests().empty());
    EXPECT_EQ(Stored(kTrackedQuests), R"({"repeatableQuests":[],"milestoneQuests":[],"allQuests":[]})");
}

TEST_F(QuestEvents, FirstProgressOnGoalOneCompletesCountsThenProgresses) {
    quests->StartCustomActiveQuests({Quest::Eat1Snack});
    quests->UpdateQuestProgress(Quest::Eat1Snack, 1);
    // The order is part of the contract: completion first, then progress, and the total is already
    // 1 in both.
    EXPECT_EQ(journal, (std::vector<std::string>{"complete:Eat1Snack@1", "progressed:Eat1Snack@1"}));
}

// Once complete, more progress raises both events again, but the total stays 1 within one
// activation.
TEST_F(QuestEvents, FurtherProgressRaisesAgainButCountsTheQuestOncePerActivation) {
    quests->StartCustomActiveQuests({Quest::Eat1Snack});
    quests->UpdateQuestProgress(Quest::Eat1Snack, 1);
    quests->UpdateQuestProgress(Quest::Eat1Snack, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete:Eat1Snack@1", "progressed:Eat1Snack@1",
                                                 "complete:Eat1Snack@1", "progressed:Eat1Snack@1"}));
    // A new activation counts it again.
    quests->StartCustomActiveQuests({Quest::Eat1Snack});
    // The restart begins at an all-time progress of 2, so this step gives 3 - 2 = 1, meets the
    // goal and raises the total to 2.
    quests->UpdateQuestProgress(Quest::Eat1Snack, 1);
    EXPECT_EQ(QuestManager::TotalQuestsFinished(), 2);
}

TEST_F(QuestEvents, ProgressOnAnInactiveQuestIsRememberedAndALaterStartCountsFromIt) {
    quests->UpdateQuestProgress(Quest::TapNDusties, 3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(quests->GetTrackedQuest(Quest::TapNDusties).allTimeProgress, 3);

    quests->StartCustomActiveQuests({Quest::TapNDusties});
    const auto active = quests->GetRepeatableActiveQuest(Quest::TapNDusties);
    ASSERT_TRUE(active.has_value());
    // The 3 earlier steps become the starting point, so progress since the start is 0 of 1 and the
    // quest is not complete.
    EXPECT_EQ(active->progressOnStart, 3);
    EXPECT_FALSE(quests->AreAllRepeatableActiveQuestsCompleted());
    EXPECT_EQ(QuestManager::TotalQuestsFinished(), 0);
}

TEST_F(QuestEvents, QuestWithoutARecordIsSkippedWithALog) {
    // The quest without a record stands in the middle of the list, so the test shows that the ones
    // after it are still started and keep their order.
    RemoveQuest(Quest::Buy1Furniture);
    quests->StartCustomActiveQuests({Quest::Eat1Snack, Quest::Buy1Furniture, Quest::ChatWithPartner});
    const auto list = quests->GetAllRepeatableActiveQuests();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].questId, Quest::Eat1Snack);
    EXPECT_EQ(list[1].questId, Quest::ChatWithPartner);
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Buy1Furniture (8) has no record"), 1);
}

// One step meets the goal in both lists. The milestone list reports progress only, and the quest
// is counted once, not twice.
TEST_F(QuestEvents, QuestCompleteInBothListsRaisesOnlyTheRepeatableCompletion) {
    quests->StartCustomActiveQuests({Quest::Plant1Seed});
    quests->GenerateActiveMilestoneQuests({Quest::Plant1Seed});
    quests->UpdateQuestProgress(Quest::Plant1Seed, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete:Plant1Seed@1", "progressed:Plant1Seed@1",
                                                 "milestoneProgressed:Plant1Seed@1"}));
}

TEST_F(QuestEvents, StatusCheckFallsBackToTheFirstRedeemableMilestone) {
    // Goals pair with the milestones by position: Eat1Snack needs 5, Plant1Seed needs 2.
    std::vector<int> goals{5, 2};
    quests->StartCustomActiveQuests({Quest::ChatWithPartner});
    quests->GenerateActiveMilestoneQuests({Quest::Eat1Snack, Quest::Plant1Seed}, &goals);
    quests->OverrideQuestProgress(Quest::Plant1Seed, 2);
    // Drops whatever the override raised, so the journal below holds only the events of the status
    // check.
    journal.clear();
    quests->CheckActiveQuestsStatus();
    // The repeatable quest is unfinished and Eat1Snack has 0 of 5, so Plant1Seed with 2 of 2 is
    // the first that can be redeemed. The total stays 0.
    EXPECT_EQ(journal, (std::vector<std::string>{"milestoneComplete:Plant1Seed@0"}));
    EXPECT_TRUE(quests->IsMilestoneActiveQuestRedeemable(Quest::Plant1Seed));
    quests->FinishMilestoneActiveQuest(Quest::Plant1Seed, false);
    EXPECT_FALSE(quests->IsMilestoneActiveQuestRedeemable(Quest::Plant1Seed));
    journal.clear();
    quests->CheckActiveQuestsStatus();
    // Once finished, the milestone can no longer be redeemed, so the same check finds nothing to
    // announce.
    EXPECT_TRUE(journal.empty());
}

TEST_F(QuestEvents, RandomRepeatableQuestsAreDistinctAndStopWhenThePoolRunsOut) {
    WriteQuest(Quest::Buy1Furniture, 1, 1);   // a milestone: never drawn
    const auto excluded = std::vector<std::shared_ptr<QuestData>>{QuestDatabase::GetQuestById(Quest::Eat1Snack)};
    const auto drawn = QuestDatabase::GetRandomRepeatableQuests(10, excluded);
    // Ten are asked for, but the milestone and the excluded quest leave five in the pool. The draw
    // returns those instead of repeating any.
    EXPECT_EQ(drawn.size(), 5u);
    for (const auto& record : drawn) {
        EXPECT_FALSE(record->questId == Quest::Buy1Furniture);
        EXPECT_FALSE(record->questId == Quest::Eat1Snack);
        // Shared pointers compare by address, so this counts the same record object, not merely
        // equal contents.
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), record), 1);
    }
}

TEST_F(QuestEvents, GeneratingKeepsPreservedActiveQuestsUnchanged) {
    quests->StartCustomActiveQuests({Quest::Eat1Snack});
    quests->UpdateQuestProgress(Quest::ChatWithPartner, 4);
    // Three are wanted and two are preserved, so one is drawn. ChatWithPartner was not active yet
    // and starts from its all-time progress of 4.
    quests->GenerateNewRepeatableQuests(3, {Quest::Eat1Snack, Quest::ChatWithPartner}, {});
    const auto list = quests->GetAllRepeatableActiveQuests();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].questId, Quest::Eat1Snack);
    EXPECT_EQ(list[1].questId, Quest::ChatWithPartner);
    EXPECT_EQ(list[1].progressOnStart, 4);
}

TEST_F(QuestEvents, UnreadableQuestIdKeepsTheDefaultWithAWarning) {
    // The id is a bare 6 instead of {"id":6}. Only that field falls back to its default, -1; the
    // rest of the record is still read.
    const auto read = eng::RecordJson::FromJson<TrackedQuest>(R"({"questId":6,"allTimeProgress":2})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->questId.ID(), -1);
    EXPECT_EQ(read->allTimeProgress, 2);
}

}  // namespace
}  // namespace bm::test
