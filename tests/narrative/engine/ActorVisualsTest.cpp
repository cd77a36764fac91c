/*
 * Checks how an actor's looks and dress reach its sprite renderers. The fixture writes the
 * character, dress and look records as data files, then builds an actor whose child objects carry
 * the renderers. A test adds looks with Look, applies them by name or through LoadDress, and reads
 * the children back with Renderer and SpriteOf. The helper that finds looks and the texture store
 * are static, so the fixture clears them around each test, and Look clears the helper again
 * whenever it rewrites the files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/engine/ActorVisualConfiguration.h"
#include "narrative/engine/NActorActivityController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureResources.h"
#include "tests/narrative/engine/NarrativeTestSupport.h"

namespace bm::test {
namespace {

using nlohmann::json;

// An actor "Zuzi" whose renderers are named as the designers name them, the character's looks under
// "ActorConfigurationsData/Zuzi", and the sprites "Sprites/Actor/Red", "Blue" and "Hat" as PNG files.
class ActorVisuals : public NarrativeWorld {
protected:
    // The base set-up runs first because the files below go into its folder. The static state is
    // cleared next, before any record of this test is written.
    void SetUp() override {
        NarrativeWorld::SetUp();
        ActorConfigurationHelper::ResetForTests();
        eng::TextureResources::UnloadAll();
        for (const char* name : {"Red", "Blue", "Hat"}) {
            eng::Texture picture(2, 2);
            eng::test::WriteFile(folder.path() / "data" / "Sprites" / "Actor" / (std::string(name) + ".png"), picture.EncodeToPNG());
        }
        WriteData("FlowvineCharacters/Zuzi", {{"name", "Zuzi"}, {"nameText", "Zuzi"}, {"dressDataCollection", "ActorDress/Zuzi"}});
        // The everyday dress has no date. The Winter event carries a month list holding index 11,
        // and such lists count from 0, so it stands for December: 24 December picks Winter, 5
        // March falls back to Everyday.
        WriteData("ActorDress/Zuzi", {{"defaultDressData", {{"visualConfigNames", {"Everyday"}}}},
                                      {"dressDataEvents",
                                       {{{"eventName", "Winter"},
                                         {"dressData", {{"visualConfigNames", {"Winter", "WinterHat"}}}},
                                         {"dateModifier", {{"groups", {{{"lapseFlags", 2}, {"internalMonth", {{"mode", 0}, {"lapse", {11}}}}}}}}}}}}});
        // The index starts with no looks; each call of Look writes it again with one more.
        WriteData("ActorConfigurations/Zuzi", {{"characterName", "Zuzi"}, {"character", "FlowvineCharacters/Zuzi"},
                                               {"configurationsData", json::array()}});
    }
    // Runs in the reverse order of SetUp, so the static state is dropped while the base world
    // still stands.
    void TearDown() override {
        ActorConfigurationHelper::ResetForTests();
        eng::TextureResources::UnloadAll();
        NarrativeWorld::TearDown();
    }
    // Adds a look to the set and writes its record.
    void Look(const std::string& name, int id, BodyConfigMask influence, json chunks) {
        // The list grows over the test, so the index written next names the earlier looks as well
        // as this one.
        looks.push_back({{"configName", name}, {"configId", id}});
        WriteData("ActorConfigurations/Zuzi", {{"characterName", "Zuzi"}, {"character", "FlowvineCharacters/Zuzi"},
                                               {"configurationsData", looks}});
        WriteData("ActorConfigurationsData/Zuzi/" + name, {{"id", id}, {"influence", static_cast<int>(influence)},
                                                           {"configurationName", name}, {"configurationChunks", chunks}});
        // Both the configuration and the loaded assets are dropped; otherwise the next lookup
        // could still answer from the records as they stood before this write.
        ActorConfigurationHelper::ResetForTests();
        eng::Resources::UnloadAll();
    }
    // Further chunk fields come in through more, which is taken by value and so can be filled in
    // here. A target or sprite already present in it is overwritten by the arguments.
    static json Chunk(const std::string& target, const std::string& sprite, json more = json::object()) {
        more["targetGameObjectName"] = target;
        more["sprite"] = sprite;
        return more;
    }
    // Builds the actor inactive and activates it last, so that the renderers and the character are
    // in place before activation. The three parts of the scale differ, which lets a test notice a
    // mixed-up axis.
    NActorActivityController* Actor(const std::vector<std::string>& renderers) {
        eng::GameObject* root = eng::GameObject::Create("Zuzi");
        root->SetActive(false);
        root->transform().localScale = {0.5f, 0.7f, 1.f};
        for (const std::string& name : renderers)
            eng::GameObject::Create(name, root)->AddComponent<eng::SpriteRenderer>();
        auto* actor = root->AddComponent<NActorActivityController>();
        actor->character = eng::Ref<QuarnCharacter>(QuarnCharacter::Asset("FlowvineCharacters/Zuzi"));
        root->SetActive(true);
        return actor;
    }
    // Looks at direct children and returns the first with the name, so the second of two equal
    // names cannot be reached this way. Gives null when there is none, and the tests that
    // dereference the result rely on having created that child.
    static eng::SpriteRenderer* Renderer(NActorActivityController& actor, const std::string& name) {
        for (eng::GameObject* child : actor.gameObject()->Children())
            if (child->name == name) return child->GetComponent<eng::SpriteRenderer>();
        return nullptr;
    }
    static std::string SpriteOf(const eng::SpriteRenderer* renderer) {
        return renderer && renderer->sprite ? renderer->sprite->name : "<none>";
    }
    // The entries of the look index so far. The test framework makes a new fixture object for each
    // test, so the list starts empty every time.
    json looks = json::array();
};

// Body_Skin_Hair fits both skin and hair. The first renderer of that name goes to skin; the second
// finds the name taken there and goes on to hair.
TEST_F(ActorVisuals, RenderersGoToTheFirstGroupTheirNameNamesAndARepeatedNameToTheNext) {
    NActorActivityController* actor =
        Actor({"Body_Skin_Hair", "Body_Skin_Hair", "Cloth_Top", "Hair_Fringe", "Sprite_Eye", "Item_Cup", "FaceDeco_Star", "Stray"});
    actor->SetUpRenderers();
    struct Row {
        const NActorActivityController::RendererGroup* group;
        std::vector<std::string> names;
    };
    // Lists the names in the group's own iteration order, which the comparisons below therefore
    // depend on.
    auto names = [](const NActorActivityController::RendererGroup& group) {
        std::vector<std::string> list;
        for (const auto& [name, renderer] : group) list.push_back(name);
        return list;
    };
    EXPECT_EQ(names(actor->skinRenderers), (std::vector<std::string>{"Body_Skin_Hair"}));
    EXPECT_EQ(names(actor->hairRenderers), (std::vector<std::string>{"Body_Skin_Hair", "Hair_Fringe"}));
    // The two entries share a name but must be different renderers, not one renderer filed twice.
    EXPECT_NE(actor->skinRenderers.at("Body_Skin_Hair").Get(), actor->hairRenderers.at("Body_Skin_Hair").Get());
    EXPECT_EQ(names(actor->clothRenderers), (std::vector<std::string>{"Cloth_Top"}));
    EXPECT_EQ(names(actor->spriteRenderers), (std::vector<std::string>{"Sprite_Eye"}));
    EXPECT_EQ(names(actor->itemRenderers), (std::vector<std::string>{"Item_Cup"}));
    EXPECT_EQ(names(actor->faceDecoRenderers), (std::vector<std::string>{"FaceDeco_Star"}));
    // A name that fits no group is left out of all of them, and the lookup answers null.
    EXPECT_EQ(actor->GetParentSpriteRenderer("Stray"), nullptr);
    EXPECT_EQ(actor->OriginalScale(), (eng::Vector3{0.5f, 0.7f, 1.f}));
}

// What a look does to the renderer it names, by the layers it acts on.
struct LookCase {
    const char* name;
    BodyConfigMask influence;
    const char* target;
    const char* expectedSprite;   // of the target after the look
    int expectedOrder;
    // Compared with the active flag of the target's game object, not with a flag of the renderer.
    bool expectedActive;
};
// Found by the test framework through the argument's type; a failing case then prints its name
// instead of its raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class ActorLooks : public ActorVisuals, public ::testing::WithParamInterface<LookCase> {};

// Each renderer starts with Red, order 5 and an active object, while the look asks for Blue, order
// 9 and disabled. All three values differ, so each check shows on its own whether that part of the
// chunk was applied.
TEST_P(ActorLooks, ActOnlyThroughTheirLayers) {
    const LookCase c = GetParam();
    NActorActivityController* actor = Actor({"Sprite_Eye", "Cloth_hat_Top", "Cloth_Cap", "Cloth_Coat", "Hair_Fringe"});
    for (const char* name : {"Sprite_Eye", "Cloth_hat_Top", "Cloth_Cap", "Cloth_Coat", "Hair_Fringe"}) {
        eng::SpriteRenderer* r = Renderer(*actor, name);
        r->sprite = eng::Sprite::Load("Sprites/Actor/Red");
        r->sortingOrder = 5;
    }
    Look("Try", 1, c.influence, json::array({Chunk(c.target, "Sprites/Actor/Blue", {{"sortingOrder", 9}, {"enabled", false}})}));
    actor->LoadConfigurationByName("Try");
    const eng::SpriteRenderer* r = Renderer(*actor, c.target);
    EXPECT_EQ(SpriteOf(r), c.expectedSprite);
    EXPECT_EQ(r->sortingOrder, c.expectedOrder);
    EXPECT_EQ(r->gameObject()->ActiveSelf(), c.expectedActive);
}

// The influence mask picks the path, and the target must then fit it. Sprite alone changes
// Sprite_Eye, but Sprite with Hair leaves it at Red and 5. With ClothHat the name needs the "hat"
// part, so Cloth_hat_Top changes and Cloth_Cap does not. Naked takes the sprite away but keeps
// order 5 and the active object, and the sorting-only layer moves 5 to 9 and touches nothing else.
INSTANTIATE_TEST_SUITE_P(
    Table, ActorLooks,
    ::testing::Values(LookCase{"SpriteAloneSetsASpriteRenderer", BodyConfigMask::Sprite, "Sprite_Eye", "Sprites/Actor/Blue", 9, false},
                      LookCase{"SpriteWithHairSkipsTheSpritePath", BodyConfigMask::Sprite | BodyConfigMask::Hair, "Sprite_Eye",
                               "Sprites/Actor/Red", 5, true},
                      LookCase{"HairSetsHairFully", BodyConfigMask::Hair, "Hair_Fringe", "Sprites/Actor/Blue", 9, false},
                      LookCase{"AHatNeedsItsMark", BodyConfigMask::Cloth | BodyConfigMask::ClothHat, "Cloth_hat_Top",
                               "Sprites/Actor/Blue", 9, false},
                      LookCase{"AHatWithoutItsMarkChangesNothing", BodyConfigMask::Cloth | BodyConfigMask::ClothHat, "Cloth_Cap",
                               "Sprites/Actor/Red", 5, true},
                      LookCase{"NakedOnlyClearsTheSprite", BodyConfigMask::Cloth | BodyConfigMask::Naked, "Cloth_Coat", "<none>", 5,
                               true},
                      LookCase{"SortingOnlyKeepsTheSprite", BodyConfigMask::ClothLayeredSortingOnly, "Cloth_Coat",
                               "Sprites/Actor/Red", 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActorVisuals, TheDressFollowsItsDatedEventElseTheEverydayOne) {
    Look("Everyday", 1, BodyConfigMask::Cloth, json::array({Chunk("Cloth_Coat", "Sprites/Actor/Red")}));
    Look("Winter", 2, BodyConfigMask::Cloth, json::array({Chunk("Cloth_Coat", "Sprites/Actor/Blue")}));
    Look("WinterHat", 3, BodyConfigMask::Cloth | BodyConfigMask::ClothHat, json::array({Chunk("Cloth_hat_Wool", "Sprites/Actor/Hat")}));
    NActorActivityController* actor = Actor({"Cloth_Coat", "Cloth_hat_Wool"});
    // The December date picks the event's dress, and both of its looks are applied: the coat from
    // Winter and the hat from WinterHat.
    actor->LoadDress(eng::DateTime(2024, 12, 24, 10, 0, 0));
    EXPECT_EQ(SpriteOf(Renderer(*actor, "Cloth_Coat")), "Sprites/Actor/Blue");
    EXPECT_EQ(SpriteOf(Renderer(*actor, "Cloth_hat_Wool")), "Sprites/Actor/Hat");
    ASSERT_NE(actor->GetEquipedConfigByLayer(BodyConfigMask::Cloth), nullptr);
    // Both looks carry the Cloth layer. WinterHat is listed after Winter in the dress, and the
    // layer reports the look applied last.
    EXPECT_EQ(actor->GetEquipedConfigByLayer(BodyConfigMask::Cloth)->configurationName, "WinterHat");
    // No look with the Hair layer was applied, so the answer is null rather than some default
    // look.
    EXPECT_EQ(actor->GetEquipedConfigByLayer(BodyConfigMask::Hair), nullptr);
    actor->LoadDress(eng::DateTime(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(SpriteOf(Renderer(*actor, "Cloth_Coat")), "Sprites/Actor/Red");
    // A look is found by its id even when it is not the one being worn; Everyday was applied just
    // before.
    EXPECT_EQ(actor->GetConfigById(2)->configurationName, "Winter");
}

TEST_F(ActorVisuals, ExtrasAreReplacedWhenALookIsAppliedAgainAndCleanedOnRequest) {
    // The look gives the coat one extra object with its own sprite, sorting order and offset.
    Look("Scarf", 1, BodyConfigMask::Cloth,
         json::array({Chunk("Cloth_Coat", "Sprites/Actor/Red",
                            {{"extraObjects", {{{"sprite", "Sprites/Actor/Hat"}, {"sortingOrder", 3}, {"positionOffSet", {1, 2, 0}}}}}})}));
    NActorActivityController* actor = Actor({"Cloth_Coat"});
    actor->LoadConfigurationByName("Scarf");
    actor->LoadConfigurationByName("Scarf");
    // Extras hang below the object of the renderer they belong to. No engine step has run since
    // the reload, so the extra from the first load must already be out of the child list.
    const std::vector<eng::GameObject*> extras = Renderer(*actor, "Cloth_Coat")->gameObject()->Children();
    ASSERT_EQ(extras.size(), 1u) << "a reload does not pile up extras";
    EXPECT_EQ(extras[0]->name, "Extra_NewRenderer");
    EXPECT_EQ(SpriteOf(extras[0]->GetComponent<eng::SpriteRenderer>()), "Sprites/Actor/Hat");
    // The position reads back as the plain offset (1, 2, 0), although the root is scaled by 0.5
    // and 0.7.
    EXPECT_EQ(extras[0]->transform().position(), (eng::Vector3{1.f, 2.f, 0.f}));
    actor->CleanRenderersChilds();
    EXPECT_TRUE(Renderer(*actor, "Cloth_Coat")->gameObject()->Children().empty());
}

// The character assets go with the engine that made them; the next engine makes them again, as new
// objects, and their actors are still dressed by their looks.
TEST_F(ActorVisuals, ACharacterMadeAgainIsStillDressedByItsLooks) {
    Look("Everyday", 1, BodyConfigMask::Cloth, json::array({Chunk("Cloth_Coat", "Sprites/Actor/Red")}));
    NActorActivityController* before = Actor({"Cloth_Coat"});
    // Kept to compare with the looks found for the new character further down.
    ActorVisualConfiguration* looks = ActorConfigurationHelper::GetConfigurationForActor(before->Character());
    ASSERT_NE(looks, nullptr);

    // The assets' holder goes; the old character, taken out of it, goes only once the new one is
    // made, so the new one cannot stand where the old one stood in memory.
    eng::Ref<QuarnCharacter> old(before->Character());
    eng::GameObject* holder = old->transform().parent()->gameObject();
    // Leaving the holder first keeps the old character alive when the holder is destroyed with
    // everything below it.
    old->transform().SetParent(nullptr);
    eng::Destroy(holder);
    // Destroyed objects go during the step, so it has to run before the next actor asks for its
    // character.
    engine->Step();
    NActorActivityController* after = Actor({"Cloth_Coat"});
    ASSERT_NE(after->Character(), nullptr);
    ASSERT_NE(after->Character(), old.Get()) << "the character was made again";
    eng::Destroy(old->gameObject());
    engine->Step();
    // The reference still exists but tests false, because the object it points to has been
    // destroyed.
    ASSERT_FALSE(old);

    // The same looks object is returned for a character at another address, so the lookup cannot
    // depend on the old object's pointer.
    EXPECT_EQ(ActorConfigurationHelper::GetConfigurationForActor(after->Character()), looks);
    after->LoadDress(eng::DateTime(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(SpriteOf(Renderer(*after, "Cloth_Coat")), "Sprites/Actor/Red");
}

TEST_F(ActorVisuals, AMissingSpriteOrLookIsLoggedAndTheActorKeepsItsLook) {
    // The chunk with the missing sprite comes first, so the test also shows that its failure does
    // not end the loop over the chunks.
    Look("Broken", 1, BodyConfigMask::Cloth, json::array({Chunk("Cloth_Coat", "Sprites/Actor/Gone"), Chunk("Cloth_Top", "Sprites/Actor/Blue")}));
    NActorActivityController* actor = Actor({"Cloth_Coat", "Cloth_Top"});
    // Starting from Red makes a kept sprite distinguishable from one that was cleared.
    Renderer(*actor, "Cloth_Coat")->sprite = eng::Sprite::Load("Sprites/Actor/Red");
    actor->LoadConfigurationByName("Broken");
    EXPECT_EQ(SpriteOf(Renderer(*actor, "Cloth_Coat")), "Sprites/Actor/Red");
    EXPECT_EQ(SpriteOf(Renderer(*actor, "Cloth_Top")), "Sprites/Actor/Blue") << "the other renderers still change";
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "names the sprite Sprites/Actor/Gone, which is not there"), 1);
    // An unknown name gives a warning and changes nothing, so Cloth_Top keeps the Blue it got from
    // the look before.
    actor->LoadConfigurationByName("Nowhere");
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "has no look named Nowhere"), 1);
    EXPECT_EQ(SpriteOf(Renderer(*actor, "Cloth_Top")), "Sprites/Actor/Blue");
}

TEST_F(ActorVisuals, WithoutAnAnimatorTheEnterStateShowsTheActorAndAnyOtherHidesIt) {
    NActorActivityController* actor = Actor({});
    // The actor was activated when it was built, so this call really has to switch it off.
    actor->DoFadeAnimation("Move_Out", "unused");
    EXPECT_FALSE(actor->gameObject()->ActiveSelf());
    actor->DoFadeAnimation("Move_In", "unused");
    EXPECT_TRUE(actor->gameObject()->ActiveSelf());
    // The name and the character asset are two ways to the same configuration, and a name without
    // a record gives null.
    EXPECT_EQ(ActorConfigurationHelper::GetConfigurationForActor("Zuzi"),
              ActorConfigurationHelper::GetConfigurationForActor(actor->Character()));
    EXPECT_EQ(ActorConfigurationHelper::GetConfigurationForActor("Nobody"), nullptr);
}

}  // namespace
}  // namespace bm::test
