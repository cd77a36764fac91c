/*
 * Defines the fixed quest and quest type values and their JSON form, an object that holds just the
 * id. Reading looks the id up among the known members, so the name comes from the code and not
 * from the save.
 */
#include "economy/quests/Quest.h"

namespace bm {

// Saves hold these ids, so changing or reusing a number would turn a stored quest into a different
// one.
const Quest Quest::Plant1Seed{0, "Plant1Seed"};
const Quest Quest::Eat1Snack{1, "Eat1Snack"};
const Quest Quest::TapNDusties{2, "TapNDusties"};
const Quest Quest::Post1PhotoBoothPicture{6, "Post1PhotoBoothPicture"};
const Quest Quest::BuySomethingAtBoutique{7, "BuySomethingAtBoutique"};
const Quest Quest::Buy1Furniture{8, "Buy1Furniture"};
const Quest Quest::ChatWithPartner{9, "ChatWithPartner"};

const EnumerationType& Quest::StaticType() {
    // A new constant has to be added to this list as well as defined above.
    static const EnumerationType type{"Quest",
                                      {&Plant1Seed, &Eat1Snack, &TapNDusties, &Post1PhotoBoothPicture,
                                       &BuySomethingAtBoutique, &Buy1Furniture, &ChatWithPartner}};
    return type;
}

const QuestType QuestType::Repeatable{0, "Repeatable"};
const QuestType QuestType::Milestone{1, "Milestone"};
const QuestType QuestType::Tutorial{2, "Tutorial"};

const EnumerationType& QuestType::StaticType() {
    static const EnumerationType type{"QuestType", {&Repeatable, &Milestone, &Tutorial}};
    return type;
}

namespace {
template <class J>
void WriteId(J& json, const Enumeration& value) {
    json = J::object();
    json["id"] = value.ID();
}

template <class J, class E>
void ReadId(const J& json, E& value) {
    // On a value that is not an object, find returns end(), so the check below can handle both
    // cases together.
    const auto found = json.find("id");
    if (!json.is_object() || found == json.end() || !found->is_number_integer())
        throw nlohmann::json::type_error::create(302, "an enumeration value is an object with an integer \"id\"", &json);
    const int id = found->template get<int>();
    const E* member = Enumeration::GetMemberByID<E>(id);
    // An unknown id is kept with an empty name: {"id":3} matches no quest here, yet it is written
    // back as {"id":3}.
    value = member ? *member : E(id, std::string());
}
}  // namespace

void to_json(eng::Json& json, const Quest& quest) { WriteId(json, quest); }
void to_json(eng::OrderedJson& json, const Quest& quest) { WriteId(json, quest); }
void from_json(const eng::Json& json, Quest& quest) { ReadId(json, quest); }
void from_json(const eng::OrderedJson& json, Quest& quest) { ReadId(json, quest); }
void to_json(eng::Json& json, const QuestType& type) { WriteId(json, type); }
void to_json(eng::OrderedJson& json, const QuestType& type) { WriteId(json, type); }
void from_json(const eng::Json& json, QuestType& type) { ReadId(json, type); }
void from_json(const eng::OrderedJson& json, QuestType& type) { ReadId(json, type); }

}  // namespace bm
