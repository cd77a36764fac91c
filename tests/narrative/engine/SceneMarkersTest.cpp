/*
 * Checks that a scene template written as JSON turns into live objects whose components hold the
 * values from that JSON. The text is parsed to a template node, instantiated, and the components
 * are then looked up from the root of the copy.
 */
#include <gtest/gtest.h>

#include "narrative/engine/NSceneMarkers.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace bm {
namespace {

TEST(SceneMarkers, TemplatesPlaceThemWithTheirValues) {
    eng::Engine engine(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
    eng::Template scene;
    scene.root = eng::Json::parse(R"({"name": "Meadow", "children": [
        {"name": "Bramble", "components": [{"type": "NCharacter", "characterId": 7, "characterName": "Bramble",
                                            "characterPortrait": "bramble_neutral"}]},
        {"name": "LeftSpawn", "components": [{"type": "NBackgroundSpawnPoint"}]}]})")
                     .get<eng::TemplateNode>();
    eng::GameObject* copy = eng::Instantiate(scene);
    // The searches start at the root, although both components were declared on its children.
    const NCharacter* character = copy->GetComponentInChildren<NCharacter>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->characterId, 7);
    EXPECT_EQ(character->characterName, "Bramble");
    EXPECT_EQ(character->characterPortrait, "bramble_neutral");
    const NBackgroundSpawnPoint* spawn = copy->GetComponentInChildren<NBackgroundSpawnPoint>();
    ASSERT_NE(spawn, nullptr);
    // The marker has no values of its own here, so the object's name identifies it.
    EXPECT_EQ(spawn->gameObject()->name, "LeftSpawn");
}

}  // namespace
}  // namespace bm
