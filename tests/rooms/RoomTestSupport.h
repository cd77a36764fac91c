/*
 * Gives room tests a fresh set of game globals, plus helpers to build the main room, enter
 * decoration mode and reach the saved layout. SetUp fills in catalogue, layoutSave and partner,
 * while room and decorator stay null until BuildRoom has run. The waiting helpers step the engine
 * up to a frame limit and return whether the state was reached, so a test should assert on their
 * result.
 */
#pragma once
#include <string>

#include "framework/inventory/InventoryDatabase.h"
#include "framework/save/SaveManager.h"
#include "platform/engine/DataAssets.h"
#include "partner/controller/PartnerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "rooms/decoration/RoomDecoratorController.h"
#include "rooms/decoration/RoomDecoratorDatabaseManager.h"
#include "rooms/layout/RoomsLayoutSaveDataManager.h"
#include "rooms/mainroom/MainRoomController.h"
#include "shell/registry/SaveDataManager.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::roomstest {

inline constexpr const char* LayoutKey = "User:RoomsLayoutSaveData";

// The game shell's globals with the decoration catalogue loaded from the game's data, the layout
// keeper (with the designer's default layout) and the partner; the main room is built in the
// active scene by BuildRoom, as its scene load would.
class RoomWorld : public test::SpineWorld {
protected:
    void SetUp() override {
        // Inventory and loaded assets are static and outlive a fixture, so they are cleared before
        // the base class sets up and again after it has torn down.
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
        SpineWorld::SetUp();
        for (const char* name : {"DressUp", "DressUpStore", "FurnitureStore"})
            eng::SceneManager::RegisterScene(name, -1, [](eng::Scene&) {
                eng::GameObject::Create("Controller")->AddComponent<test::CountingSceneController>();
            });
        MakeGlobals(false);
        catalogue = databases->gameObject()->AddComponent<RoomDecoratorDatabaseManager>();
        databases->roomDecoratorDatabaseManager = catalogue;
        eng::GameObject* keepers = eng::GameObject::Create("SaveData", refs->gameObject());
        auto* holder = keepers->AddComponent<SaveDataManager>();
        layoutSave = keepers->AddComponent<RoomsLayoutSaveDataManager>();
        // If the designer's layout cannot be loaded, defaultData keeps the value it already had.
        if (auto layout = LoadDesignerLayout("Rooms/DefaultRoomsLayout")) layoutSave->defaultData = *layout;
        holder->roomsLayoutDataManager = layoutSave;
        refs->saveDataManager = holder;
        partner = eng::GameObject::Create("Partner", refs->gameObject())->AddComponent<PartnerController>();
        refs->partnerController = partner;
        engine->Step();
        // The catalogue loads in a routine spread over frames. It gets 20 frames to finish; if it
        // does not, the assertion fails here and the test body is skipped.
        const eng::RoutineHandle load = catalogue->StartRoutine(catalogue->LoadDataEnumerator());
        ASSERT_TRUE(engine->StepUntil([&load] { return load.Done(); }, 20));
    }

    void TearDown() override {
        SpineWorld::TearDown();
        InventoryDatabase::ResetForTests();
        eng::DataAssets::UnloadAll();
    }

    // Builds the room and runs it until it is idle (false when it never gets there).
    bool BuildRoom(int maxFrames = 200) {
        // The scene has to be built first, since the controller is looked up among the objects it
        // creates.
        BuildMainRoomScene();
        room = eng::GameObject::FindObjectOfType<MainRoomController>();
        if (room == nullptr) return false;
        decorator = room->RoomDecorator();
        room->Init();
        return engine->StepUntil([this] { return room->IsIdle(); }, maxFrames);
    }
    // Compares state objects by address and reads decorator without a null check, so BuildRoom
    // must have succeeded first.
    bool InDecoratorState(State* state) const { return decorator->StateMachine().CurrentState() == state; }
    // Decoration mode entered and the decorator idle.
    bool OpenDecorationMode() {
        room->EnterDecorationMode();
        return engine->StepUntil([this] { return InDecoratorState(decorator->IdleState()); }, 100);
    }

    // These two go straight to the saved variable, past layoutSave, so a test can plant a layout
    // or see what was written.
    static std::string StoredLayout() { return SaveManager::GetPersistentVariable<std::string>(LayoutKey, std::string()); }
    static void StoreLayout(const std::string& text) { SaveManager::SetPersistentVariable<std::string>(LayoutKey, text); }
    DecorationSlotController* Slot(const std::string& id) const { return decorator->FindSlot(id); }

    RoomDecoratorDatabaseManager* catalogue = nullptr;
    RoomsLayoutSaveDataManager* layoutSave = nullptr;
    PartnerController* partner = nullptr;
    MainRoomController* room = nullptr;
    RoomDecoratorController* decorator = nullptr;
};

}  // namespace bm::roomstest
