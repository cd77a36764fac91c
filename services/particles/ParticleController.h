#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "services/particles/IconInfoAttribute.h"

namespace eng {
struct Template;
class RectTransform;
}  // namespace eng

namespace bm {

class CurvedAnimation;

// Sends small interface icons (coins, tickets) flying from a point to a target, one after another
// in a bunch, and tells the caller as they arrive. Icons are pooled: made from the template only
// when none is idle, never thrown away. A component of the root service object, reached through
// Quarn::ParticleController. Main thread.
class ParticleController : public eng::Component {
public:
    enum class eParticleTarget { coins = 0, gems = 1, storeCoins = 2 };
    using Callback = std::function<void()>;

    static constexpr const char* DefaultLayerName = "Default";
    static constexpr const char* IconTemplatePath = "Particles/FlyingIcon";   // the game's icon template

    // Designer data, with the inspector's tips.
    std::shared_ptr<const eng::Template> iconTemplate;   // carries a CurvedAnimation and an Image
    eng::RectTransform* CanvasRect = nullptr;            // where icons are made by default
    std::vector<eng::Transform*> ParticleTargets;        // by eParticleTarget
    static constexpr IconInfoAttribute IconTemplateInfo{"The icon every flight is made from: an image, maybe its own canvas"};
    static constexpr IconInfoAttribute CanvasRectInfo{"The interface area new icons are made under"};
    static constexpr IconInfoAttribute ParticleTargetsInfo{"The fixed targets: coins, gems, store coins"};

    // Bunches: `steps` icons, one every `delay` seconds; the last carries endCallback, the others
    // intervalCallback; spawnCallback follows every spawn. Each starts a routine and returns.
    void SpawnBunch(int steps, eng::Vector3 ImagePosition, const std::string& iSprite, eParticleTarget Target,
                    float delay = 0.1f, Callback endCallback = {}, Callback intervalCallback = {}, Callback spawnCallback = {});
    void SpawnBunch(int steps, eng::Vector3 ImagePosition, const std::string& iSprite, eng::Transform* TargetTransform,
                    float delay = 0.1f, Callback endCallback = {}, Callback intervalCallback = {}, Callback spawnCallback = {});
    void SpawnBunchOnRect(int steps, eng::Vector3 ImagePosition, const std::string& iSprite, eng::Transform* Target,
                          eng::RectTransform* parentRect, float delay = 0.1f, Callback endCallback = {},
                          Callback intervalCallback = {}, Callback spawnCallback = {});
    void TrySpawnBunchOnLayer(int steps, eng::Vector3 ImagePosition, const std::string& iSprite, eng::Transform* TargetTransform,
                              float delay = 0.1f, Callback endCallback = {}, Callback intervalCallback = {},
                              Callback spawnCallback = {}, bool customLayer = false, const std::string& customLayerName = "");
    void TrySpawnBunchOnLayer(int steps, eng::Vector3 ImagePosition, const std::string& iSprite, eParticleTarget Target,
                              float delay = 0.1f, Callback endCallback = {}, Callback intervalCallback = {},
                              Callback spawnCallback = {}, bool customLayer = false, const std::string& customLayerName = "");

    // Single icons.
    void SpawnParticle(eng::Vector3 origin, const std::string& iSprite, eParticleTarget target, Callback endCallBack = {});
    void SpawnParticle(eng::Vector3 origin, const std::string& iSprite, eng::Transform* target, Callback endCallBack = {},
                       eng::RectTransform* particleParent = nullptr);
    void SpawnParticleOnLayer(eng::Vector3 origin, const std::string& iSprite, eng::Transform* target, Callback endCallBack = {},
                              bool customLayer = false, const std::string& customLayerName = "");
    void SpawnParticleOnLayer(eng::Vector3 origin, const std::string& iSprite, eParticleTarget target, Callback endCallBack = {},
                              bool customLayer = false, const std::string& customLayerName = "");

    // The point of the canvas area's plane under the world object's screen position, as the main
    // camera sees it: where an icon starts that rises from something in the world.
    eng::Vector3 transformWorldToCanvas(const eng::Transform& worldObject) const;

    // One icon from the template under `overrideParent` (or CanvasRect), put in the pool at scale 1.
    void CreateNewObject(eng::RectTransform* overrideParent = nullptr);
    // Switches the icon off and puts it back in the pool (once: an icon already idle stays as it is).
    void EnqueueParticle(CurvedAnimation* particle);

    const std::deque<CurvedAnimation*>& Pool() const { return currencyPool; }
    int IconCount() const { return static_cast<int>(icons.size()); }

protected:
    void Awake() override;

private:
    // A target named either by a transform or by a fixed-target index.
    struct Aim {
        eng::Ref<eng::GameObject> object;
        int fixed = -1;
    };
    struct Bunch {
        int steps = 0;
        eng::Vector3 position;
        std::string sprite;
        Aim aim;
        float delay = 0.1f;
        Callback end, interval, spawn;
        eng::RectTransform* parent = nullptr;
        bool customLayer = false;
        std::string layer;
    };
    Aim AimAt(eng::Transform* target) const;
    static Aim AimAt(eParticleTarget target);
    eng::Transform* Resolve(const Aim& aim) const;
    bool CanvasAreaSwitchedOff() const;
    void Spawn(eng::Vector3 origin, const std::string& sprite, const Aim& aim, Callback endCall, eng::RectTransform* parent,
               bool customLayer, const std::string& layer);
    eng::Routine RunBunch(Bunch bunch);

    std::deque<CurvedAnimation*> currencyPool;
    std::vector<eng::Ref<CurvedAnimation>> icons;
};

// Lets icon templates name CurvedAnimation. Safe to call again.
void RegisterParticleTemplateTypes();

}  // namespace bm
