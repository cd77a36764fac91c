#pragma once
#include <string>

#include "framework/utils/Enumeration.h"
#include "platform/core/Json.h"

namespace bm {

// The quests a game action can report progress on. Saved records hold a quest by its id alone:
// {"id":6}; the name is found again from the id.
class Quest : public Enumeration {
public:
    static const Quest Plant1Seed, Eat1Snack, TapNDusties, Post1PhotoBoothPicture, BuySomethingAtBoutique,
        Buy1Furniture, ChatWithPartner;

    static const EnumerationType& StaticType();
    const EnumerationType* Type() const override { return &StaticType(); }

    Quest() : Enumeration(-1, std::string()) {}   // no quest
    Quest(int id, std::string name) : Enumeration(id, std::move(name)) {}
    Quest(const Quest&) = default;
    Quest& operator=(const Quest&) = default;
};

// Repeatable quests count from when they were started, milestones from zero.
class QuestType : public Enumeration {
public:
    static const QuestType Repeatable, Milestone, Tutorial;

    static const EnumerationType& StaticType();
    const EnumerationType* Type() const override { return &StaticType(); }

    QuestType() : Enumeration(0, std::string()) {}
    QuestType(int id, std::string name) : Enumeration(id, std::move(name)) {}
    QuestType(const QuestType&) = default;
    QuestType& operator=(const QuestType&) = default;
};

enum class QuestReward : int { SoftCurrency = 0, HardCurrency = 1, Other = 2 };

// {"id":N}; reading needs an object with an integer "id" and throws the library's error otherwise,
// which the record reader turns into a kept default with a warning.
void to_json(eng::Json& json, const Quest& quest);
void to_json(eng::OrderedJson& json, const Quest& quest);
void from_json(const eng::Json& json, Quest& quest);
void from_json(const eng::OrderedJson& json, Quest& quest);
void to_json(eng::Json& json, const QuestType& type);
void to_json(eng::OrderedJson& json, const QuestType& type);
void from_json(const eng::Json& json, QuestType& type);
void from_json(const eng::OrderedJson& json, QuestType& type);

}  // namespace bm
