/*
 * Prepares a stepped engine with both catalogues loaded, and builds bodies whose controllers hold
 * references to one another. Bodies take their defaults from the catalogues, so loading has to
 * finish before the first body is built. The save store, the inventory and the data assets are
 * static, which is why they are emptied both before and after a test. Records are put into the
 * store as raw text before the game-data event is raised, and read back as raw text afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/events/GameEvent.h"
#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "partner/body/BodyMeshReferences.h"
#include "partner/bubble/FaceAnimatorController.h"
#include "partner/face/FaceController.h"
#include "partner/face/FaceDatabaseManager.h"
#include "partner/skin/SkinController.h"
#include "partner/skin/SkinDatabaseManager.h"
#include "platform/core/Log.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextureResources.h"
#include "tests/testmain/TestKit.h"

namespace bm::test {

// The game's face and skin catalogues on a fresh save, and a body of 24 part renderers (each on an
// object of its own) with its face, face relay and skin controllers, as the partner carries them.
class PartnerLookWorld : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::ResetForTests();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
        // Capture starts before the engine and the catalogues exist, so lines logged while they
        // load are counted too.
        log = eng::LogCapture::Start();
        engine = std::make_unique<eng::Engine>();
        auto* root = eng::GameObject::Create("Catalogues");
        faceDb = root->AddComponent<FaceDatabaseManager>();
        skinDb = root->AddComponent<SkinDatabaseManager>();
        Load(faceDb);
        Load(skinDb);
        dataLoaded = std::make_unique<GameEvent>();
    }
    void TearDown() override {
        // The engine goes first: whatever its teardown logs still reaches the capture, and
        // whatever it writes to the stores is wiped by the resets below.
        engine.reset();
        log->Stop();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SaveManager::ResetForTests();
    }
    // Starts the catalogue's load routine and steps the engine until the handle reports it done.
    // The routine advances only with the engine, so waiting without stepping would not finish it.
    // ASSERT_TRUE needs a function returning void.
    void Load(BaseDatabaseManager* catalogue) {
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 10));
    }

    // Plain pointers that own nothing. Copying or dropping a Body leaves the objects alone, and
    // the pointers are for use only while the engine exists.
    struct Body {
        eng::GameObject* object = nullptr;
        BodyMeshReferences* meshes = nullptr;
        FaceController* face = nullptr;
        FaceAnimatorController* relay = nullptr;
        SkinController* skin = nullptr;
    };
    // Built and started (one frame), the relay and both controllers listening to dataLoaded.
    Body MakeBody(const std::string& name, bool mannequin = false) {
        Body body;
        body.object = eng::GameObject::Create(name);
        body.meshes = body.object->AddComponent<BodyMeshReferences>();
        // Addresses of the fields themselves, so that the loop can fill them in place. The
        // position in this list gives the object its name: head is at index 2 and becomes "Part2",
        // rightFoot is at index 23 and becomes "Part23".
        BodyMeshReferences::PartRenderer* parts[] = {
            &body.meshes->leftEar,      &body.meshes->rightEar,     &body.meshes->head,         &body.meshes->leftEye,
            &body.meshes->rightEye,     &body.meshes->mouth,        &body.meshes->neck,         &body.meshes->chest,
            &body.meshes->abdomen,      &body.meshes->hips,         &body.meshes->leftShoulder, &body.meshes->leftArm,
            &body.meshes->leftForearm,  &body.meshes->leftHand,     &body.meshes->rightShoulder, &body.meshes->rightArm,
            &body.meshes->rightForearm, &body.meshes->rightHand,    &body.meshes->leftThigh,    &body.meshes->leftCalf,
            &body.meshes->leftFoot,     &body.meshes->rightThigh,   &body.meshes->rightCalf,    &body.meshes->rightFoot};
        int i = 0;
        for (auto* part : parts)
            *part = eng::GameObject::Create("Part" + std::to_string(i++), body.object)->AddComponent<eng::SkinnedMeshRenderer>();
        body.face = body.object->AddComponent<FaceController>();
        body.relay = body.object->AddComponent<FaceAnimatorController>();
        body.skin = body.object->AddComponent<SkinController>();
        // The references run in a circle: the face points to the skin and the relay, and both
        // point back to the face. The wiring therefore waits until all three components have been
        // added.
        FaceController& face = *body.face;
        face.bodyMeshReferences = body.meshes;
        face.skinController = body.skin;
        face.faceAnimatorController = body.relay;
        face.faceDatabaseManager = faceDb;
        face.emptyTexture = Texture("Textures/Face/Empty");
        face.defaultPupilTexture = Texture("Textures/Face/Pupils/DefaultPupil");
        // Looked up in the loaded catalogue by ID, while the eyebrows and the mouth below are
        // loaded by asset path.
        face.defaultEyesData = faceDb->GetEyeDataByUniqueID("rec-eyes-round");
        face.eyebrowsData = eng::DataAssets::Load<EyebrowsData>("ScriptableObjectsRuntime/CharacterCustomization/Face/Eyebrows/ArchedBrows");
        face.mouthData = eng::DataAssets::Load<MouthData>("ScriptableObjectsRuntime/CharacterCustomization/Face/Mouths/DefaultMouth");
        face.defaultEyebrowsColor = {0.2f, 0.1f, 0.05f, 1.f};
        face.defaultScleraColor = {0.98f, 0.98f, 1.f, 1.f};
        body.relay->faceController = body.face;
        body.skin->faceController = body.face;
        body.skin->bodyMeshReferences = body.meshes;
        body.skin->skinDatabaseManager = skinDb;
        body.skin->defaultSkinColorData = skinDb->GetSkinColorDataByUniqueID("rec-skin-moss");
        body.skin->isMannequin = mannequin;
        // A mannequin gets no event, so LoadGameData does not restore it; a test has to start its
        // restore routine itself.
        if (!mannequin) {
            face.onGameDataLoaded = dataLoaded.get();
            body.relay->onGameDataLoaded = dataLoaded.get();
            body.skin->onGameDataLoaded = dataLoaded.get();
        }
        // The first frame runs only now, with each reference in place, so the components start
        // fully wired.
        engine->Step();
        return body;
    }
    static std::shared_ptr<const eng::Texture> Texture(const std::string& path) { return eng::TextureResources::Load(path); }
    // Raises the game-data-loaded event and lets the restores run.
    void LoadGameData() {
        dataLoaded->Send();
        engine->StepFor(0.2);
    }

    static const std::string& FaceGuid() {
        static const std::string guid = "ef6587a3-5903-4708-920d-9818312903f5";
        return guid;
    }
    static const std::string& SkinGuid() {
        static const std::string guid = "5b39ec6d-0c02-49b8-a3ee-95ea0f2965fa";
        return guid;
    }
    // Gives an empty string when nothing has been saved under the GUID, which tests use to
    // recognise an untouched record.
    static std::string Stored(const std::string& guid) {
        return SaveManager::GetPersistentVariable<std::string>(eng::Guid::Parse(guid).value(), std::string());
    }
    // Writes the text as it is, without checking it, so a test can also plant a record that cannot
    // be parsed. Call it before LoadGameData for the restore to find it.
    static void Store(const std::string& guid, const std::string& text) {
        SaveManager::SetPersistentVariable<std::string>(eng::Guid::Parse(guid).value(), text);
    }

    // Declared first, so it is in place before SetUp runs and is destroyed after the other
    // members, once TearDown has done its last reset.
    eng::test::SaveFolderScope folder{"bm-look"};
    std::shared_ptr<eng::LogCapture> log;
    std::unique_ptr<eng::Engine> engine;
    FaceDatabaseManager* faceDb = nullptr;
    SkinDatabaseManager* skinDb = nullptr;
    // The controllers hold this as a raw pointer. TearDown destroys the engine explicitly while
    // the event still exists.
    std::unique_ptr<GameEvent> dataLoaded;
};

}  // namespace bm::test
