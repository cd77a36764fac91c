#pragma once
#include <memory>

#include "activities/common/ActivityScene.h"
#include "framework/kit/State.h"
#include "shell/navigation/SceneController.h"
#include "shell/navigation/SceneNavigationManager.h"

namespace eng {
class PlayableDirector;
}  // namespace eng

namespace bm {

struct BackgroundPattern;
class NStoreObject;

// What the kitchen and the garden share: the store that sells their service, their cutscene, the
// room background they show, the currency popup's open mark, the hooks they leave empty, and the
// ways out to the main room and the album.
class ActivitySceneController : public SceneController {
public:
    static constexpr const char* MainRoomScene = "MainRoom";
    static constexpr const char* AlbumScene = "Album";

    std::shared_ptr<NStoreObject> store;
    eng::PlayableDirector* playableDirector = nullptr;
    std::shared_ptr<const BackgroundPattern> backgroundData;
    bool popupOpened = false;

    void OnStartLevelUp() override {}
    void OnEndLevelUp() override {}
    void OnOpenRewardsPopup() override {}
    void OnOpenIAPPopup() override {}
    void OnCloseIAPPopup() override {}

    // Where the player may leave for the main room or the album.
    virtual bool AcceptsLeaving() const = 0;
    // The device's back key: to the main room, where the player may leave.
    void TryClose() override {
        if (!AcceptsLeaving()) return;
        if (SceneNavigationManager* nav = activityscene::Navigation()) nav->LoadRootScene(MainRoomScene);
    }
    // The back button leaves as the device's back key does.
    void GoMainRoom() { TryClose(); }
    void OpenAlbum() {
        if (!AcceptsLeaving()) return;
        if (SceneNavigationManager* nav = activityscene::Navigation()) nav->PushScene(AlbumScene);
    }
    // The currency popup closed: it may be asked for again.
    void SetCurrencyCloseBehaviour() { popupOpened = false; }
    bool InState(const State* state) const { return state != nullptr && stateMachine.CurrentState() == state; }

protected:
    void CloseSceneController() override { activityscene::EnterClosing(*this); }
};

}  // namespace bm
