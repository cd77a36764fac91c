#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/QuarnToolManager.h"

namespace bm {

class NTimeManager;
class NotificationManager;
class RateMeManager;
class PopupNavigationController;
class ToolAudioManager;
class TransitionController;
class ParticleController;

// The one object through which every subsystem reaches the application's services. Its references
// are set on the root object; on its first frame it logs the game version and starts its core
// services in order, and whenever the game quits, pauses or loses focus it writes a pending save.
// Services of later subsystems (the cheat service, the ads facade) are held as tool managers and
// handed out as their own types by the typed accessors. Main thread only.
class Quarn : public eng::Component {
public:
    static constexpr const char* GameVersionAsset = "GameVersion";
    static constexpr const char* MissingPopupsWarning =
        "<color=red>QUARN: PopupNavigationController not set on Quarn prefab.</color>";

    eng::Ref<QuarnToolManager> cheatsManager;
    eng::Ref<ToolAudioManager> audioManager;
    eng::Ref<QuarnToolManager> adsManager;
    eng::Ref<PopupNavigationController> popUpManager;
    eng::Ref<NTimeManager> timeManager;
    eng::Ref<NotificationManager> notificationManager;
    eng::Ref<RateMeManager> rateMeManager;
    eng::Ref<TransitionController> transitions;
    eng::Ref<bm::ParticleController> particleController;
    eng::Ref<eng::Component> cameraDrag;   // set by the drag controller itself, never by the designers
    eng::Ref<eng::Component> shareManager;   // the share service of the activities, above this layer
    eng::Ref<eng::Component> firebaseManager;   // the cloud backend manager of the online services

    // The root object, looked up among the loaded objects when not known (or destroyed); nothing
    // when there is none.
    static Quarn* Instance();
    // The only accessor that repairs a missing reference: it finds the controller among the loaded objects.
    static PopupNavigationController* PopUp();
    static ToolAudioManager* AudioManager();
    static NTimeManager* TimeManager();
    static NotificationManager* Notifications();
    static RateMeManager* RateMe();
    static TransitionController* Transitions();
    static bm::ParticleController* ParticleController();
    template <class T = QuarnToolManager>
    static T* CheatsManager() {
        Quarn* q = Instance();
        return q != nullptr ? dynamic_cast<T*>(q->cheatsManager.Get()) : nullptr;
    }
    template <class T = QuarnToolManager>
    static T* Ads() {
        Quarn* q = Instance();
        return q != nullptr ? dynamic_cast<T*>(q->adsManager.Get()) : nullptr;
    }
    template <class T = eng::Component>
    static T* Firebase() {
        Quarn* q = Instance();
        return q != nullptr ? dynamic_cast<T*>(q->firebaseManager.Get()) : nullptr;
    }
    template <class T = eng::Component>
    static T* CameraDrag() {
        Quarn* q = Instance();
        return q != nullptr ? dynamic_cast<T*>(q->cameraDrag.Get()) : nullptr;
    }
    static void SetCameraDrag(eng::Component* drag);
    // The root object's share service, as the type asked for; nothing when there is none.
    template <class T = eng::Component>
    static T* Share() {
        Quarn* q = Instance();
        return q != nullptr ? dynamic_cast<T*>(q->shareManager.Get()) : nullptr;
    }

    // Start-up, in order: popup stack, audio facade, cheat service, ads facade.
    void InitManagers();

protected:
    void Start() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static void WriteBackIfDirty();
    static eng::Ref<Quarn> _instance;
};

}  // namespace bm
