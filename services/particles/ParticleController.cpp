/*
 * Launches pooled icons towards a target, singly or in timed bunches, and makes sure the caller's
 * arrival callback is called even when an icon cannot fly. The public spawn methods turn their
 * target into an Aim and pass it to Spawn, directly or through the RunBunch routine. Spawn
 * resolves the Aim, takes an idle icon or makes one, gives it the callback and starts its flight.
 * The icon's own events bring it back through EnqueueParticle, so the pool holds idle icons while
 * the icons list remembers each one made.
 */
#include "services/particles/ParticleController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/particles/CurvedAnimation.h"

namespace bm {

void RegisterParticleTemplateTypes() {
    // Lets a template set the flight speed by name; a template without it leaves the field at its
    // default.
    eng::TemplateTypes::Register<CurvedAnimation>("CurvedAnimation", [](CurvedAnimation& c, const eng::TemplateValues& v) {
        v.Read("speed", c.speed);
    });
}

void ParticleController::Awake() { RegisterParticleTemplateTypes(); }

// ---- Bunches ---------------------------------------------------------------------------------------

void ParticleController::SpawnBunch(int steps, eng::Vector3 ImagePosition, const std::string& iSprite, eParticleTarget Target,
                                    float delay, Callback endCallback, Callback intervalCallback, Callback spawnCallback) {
    // The braces fill Bunch by position, so their order must follow its fields. Sprite and
    // callbacks are held by the bunch itself, because the routine outlives this call and the
    // caller's references.
    StartRoutine(RunBunch({steps, ImagePosition, iSprite, AimAt(Target), delay, std::move(endCallback),
                           std::move(intervalCallback), std::move(spawnCallback), CanvasRect, false, {}}));
}

void ParticleController::SpawnBunch(int steps, eng::Vector3 ImagePosition, const std::string& iSprite,
                                    eng::Transform* TargetTransform, float delay, Callback endCallback,
                                    Callback intervalCallback, Callback spawnCallback) {
    StartRoutine(RunBunch({steps, ImagePosition, iSprite, AimAt(TargetTransform), delay, std::move(endCallback),
                           std::move(intervalCallback), std::move(spawnCallback), CanvasRect, false, {}}));
}

void ParticleController::SpawnBunchOnRect(int steps, eng::Vector3 ImagePosition, const std::string& iSprite,
                                          eng::Transform* Target, eng::RectTransform* parentRect, float delay,
                                          Callback endCallback, Callback intervalCallback, Callback spawnCallback) {
    // Without a parent rectangle the bunch falls back to CanvasRect.
    StartRoutine(RunBunch({steps, ImagePosition, iSprite, AimAt(Target), delay, std::move(endCallback),
                           std::move(intervalCallback), std::move(spawnCallback),
                           parentRect != nullptr ? parentRect : CanvasRect, false, {}}));
}

void ParticleController::TrySpawnBunchOnLayer(int steps, eng::Vector3 ImagePosition, const std::string& iSprite,
                                              eng::Transform* TargetTransform, float delay, Callback endCallback,
                                              Callback intervalCallback, Callback spawnCallback, bool customLayer,
                                              const std::string& customLayerName) {
    StartRoutine(RunBunch({steps, ImagePosition, iSprite, AimAt(TargetTransform), delay, std::move(endCallback),
                           std::move(intervalCallback), std::move(spawnCallback), CanvasRect, customLayer, customLayerName}));
}

void ParticleController::TrySpawnBunchOnLayer(int steps, eng::Vector3 ImagePosition, const std::string& iSprite,
                                              eParticleTarget Target, float delay, Callback endCallback,
                                              Callback intervalCallback, Callback spawnCallback, bool customLayer,
                                              const std::string& customLayerName) {
    StartRoutine(RunBunch({steps, ImagePosition, iSprite, AimAt(Target), delay, std::move(endCallback),
                           std::move(intervalCallback), std::move(spawnCallback), CanvasRect, customLayer, customLayerName}));
}

// With 5 steps and a delay of 0.1, icons leave at about 0, 0.1, 0.2, 0.3 and 0.4 s after the
// routine starts. Zero or fewer steps spawn nothing and call no callback, not even the end one.
eng::Routine ParticleController::RunBunch(Bunch bunch) {
    for (int i = 0; i < bunch.steps; ++i) {
        const bool last = i == bunch.steps - 1;
        // The aim is resolved anew for each icon, so a target that moves or disappears during the
        // bunch affects the icons still to come. The end callback belongs to the last icon
        // launched; if that one is skipped it is called at once, even while earlier icons are
        // still flying.
        Spawn(bunch.position, bunch.sprite, bunch.aim, last ? bunch.end : bunch.interval, bunch.parent, bunch.customLayer,
              bunch.layer);
        // Called for skipped icons too, and after any arrival callback that Spawn made at once.
        if (bunch.spawn) bunch.spawn();
        co_await eng::WaitForSeconds{bunch.delay};
    }
}

// ---- Single icons ----------------------------------------------------------------------------------

void ParticleController::SpawnParticle(eng::Vector3 origin, const std::string& iSprite, eParticleTarget target,
                                       Callback endCallBack) {
    Spawn(origin, iSprite, AimAt(target), std::move(endCallBack), CanvasRect, false, {});
}

void ParticleController::SpawnParticle(eng::Vector3 origin, const std::string& iSprite, eng::Transform* target,
                                       Callback endCallBack, eng::RectTransform* particleParent) {
    Spawn(origin, iSprite, AimAt(target), std::move(endCallBack), particleParent != nullptr ? particleParent : CanvasRect,
          false, {});
}

void ParticleController::SpawnParticleOnLayer(eng::Vector3 origin, const std::string& iSprite, eng::Transform* target,
                                              Callback endCallBack, bool customLayer, const std::string& customLayerName) {
    Spawn(origin, iSprite, AimAt(target), std::move(endCallBack), CanvasRect, customLayer, customLayerName);
}

void ParticleController::SpawnParticleOnLayer(eng::Vector3 origin, const std::string& iSprite, eParticleTarget target,
                                              Callback endCallBack, bool customLayer, const std::string& customLayerName) {
    Spawn(origin, iSprite, AimAt(target), std::move(endCallBack), CanvasRect, customLayer, customLayerName);
}

ParticleController::Aim ParticleController::AimAt(eng::Transform* target) const {
    Aim aim;
    // A null target leaves the Aim empty. Resolve then gives null, and Spawn reports the arrival
    // without a flight.
    if (target != nullptr) aim.object = eng::Ref<eng::GameObject>(target->gameObject());
    return aim;
}

ParticleController::Aim ParticleController::AimAt(eParticleTarget target) {
    Aim aim;
    // The enum's value is the index into ParticleTargets, so the designers' list must keep the
    // order coins, gems, store coins.
    aim.fixed = static_cast<int>(target);
    return aim;
}

eng::Transform* ParticleController::Resolve(const Aim& aim) const {
    // A fixed index of 0 or more wins over the object. With two targets in the list, storeCoins
    // (2) is out of range and gives null, which is handled like a lost target.
    if (aim.fixed >= 0)
        return aim.fixed < static_cast<int>(ParticleTargets.size()) ? ParticleTargets[static_cast<size_t>(aim.fixed)] : nullptr;
    // The reference is tested at each use because the target may have been destroyed since the
    // bunch began.
    return aim.object ? &aim.object->transform() : nullptr;
}

bool ParticleController::CanvasAreaSwitchedOff() const {
    if (CanvasRect == nullptr) return false;
    // It is the area's parent that is asked, not the area itself. No area, or an area without a
    // parent, counts as switched on. Spawn uses this for fixed targets alone; a target given by
    // transform is flown to regardless.
    const eng::GameObject* parent = CanvasRect->gameObject()->Parent();
    return parent != nullptr && !parent->ActiveInHierarchy();
}

void ParticleController::Spawn(eng::Vector3 origin, const std::string& sprite, const Aim& aim, Callback endCall,
                               eng::RectTransform* parent, bool customLayer, const std::string& layer) {
    eng::Transform* target = Resolve(aim);
    // A skipped icon still reports its arrival: a caller counting arrivals (a counter waiting for
    // the last coin of a bunch) would otherwise wait for ever.
    if ((aim.fixed >= 0 && CanvasAreaSwitchedOff()) || target == nullptr) {
        if (endCall) endCall();
        return;
    }
    if (currencyPool.empty()) CreateNewObject(parent);
    if (currencyPool.empty()) {   // no template to make one from
        if (endCall) endCall();
        return;
    }
    // Icons leave at the front and return at the back. Taking this one out before it flies keeps a
    // second spawn from picking it while it is in the air.
    CurvedAnimation* icon = currencyPool.front();
    // Arrival and Interrupt both clear the icon's callback, so there is nothing to reset when none
    // is given. It must be in place before the flight starts.
    if (endCall) icon->endCall = std::move(endCall);
    currencyPool.pop_front();
    // The target's position is read once, here; a target that moves later is not followed.
    icon->PlayOnLayer(origin, target->position(), sprite, customLayer, layer);
}

eng::Vector3 ParticleController::transformWorldToCanvas(const eng::Transform& worldObject) const {
    const eng::Camera* camera = eng::Camera::main();
    // With no main camera there is nothing to project with, so the world position is returned
    // unchanged.
    if (camera == nullptr) return worldObject.position();
    const eng::Vector3 screen = camera->WorldToScreenPoint(worldObject.position());
    const eng::Canvas* canvas = CanvasRect != nullptr ? CanvasRect->gameObject()->GetComponentInParent<eng::Canvas>() : nullptr;
    const float areaDepth = CanvasRect != nullptr ? CanvasRect->transform().position().z : 0.f;
    // An overlay canvas lies on the screen itself.
    if (canvas == nullptr || canvas->renderMode == eng::Canvas::RenderMode::ScreenSpaceOverlay) return {screen.x, screen.y, areaDepth};
    // Otherwise the area is a plane in the world: where the camera's ray through that point meets it.
    const eng::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    // CanvasRect cannot be null from here on: without it no canvas was found, and the branch above
    // has returned.
    const eng::Vector3 onPlane = CanvasRect->transform().position();
    const eng::Vector3 normal = CanvasRect->transform().forward();
    // How squarely the ray meets the plane: 1 or -1 straight on, near 0 when parallel, where the
    // division below would blow up.
    const float facing = eng::Vector3::Dot(ray.direction, normal);
    if (std::abs(facing) < 1e-6f) return onPlane;   // seen edge on: no single point
    // A ray from the origin along z and a plane at z 10 facing along z give 10 / 1, so the point
    // lies 10 along the ray.
    return ray.GetPoint(eng::Vector3::Dot(onPlane - ray.origin, normal) / facing);
}

void ParticleController::CreateNewObject(eng::RectTransform* overrideParent) {
    if (!iconTemplate) return;
    eng::RectTransform* parent = overrideParent != nullptr ? overrideParent : CanvasRect;
    eng::GameObject* made = eng::Instantiate(*iconTemplate, parent != nullptr ? parent->gameObject() : gameObject(), false);
    auto* icon = made != nullptr ? made->GetComponent<CurvedAnimation>() : nullptr;
    // A template without a CurvedAnimation cannot fly. Its object is destroyed rather than left in
    // the scene, the pool stays empty, and Spawn answers with the callback alone.
    if (icon == nullptr) {
        if (made != nullptr) eng::Destroy(made);
        return;
    }
    made->transform().localScale = eng::Vector3::one();
    made->SetActive(false);
    icons.emplace_back(icon);
    currencyPool.push_back(icon);
    // The listeners hold a checked reference instead of a bare pointer, since an icon can sit
    // under another object and outlive this controller.
    const eng::Ref<ParticleController> self(this);
    icon->AnimationEnd.Add([self](CurvedAnimation* p) {
        if (self) self->EnqueueParticle(p);
    });
    // An interrupted icon loses its AnimationEnd listeners; it comes back through its reset instead.
    icon->AnimationReset.Add([self](CurvedAnimation* p) {
        if (self) self->EnqueueParticle(p);
    });
}

void ParticleController::EnqueueParticle(CurvedAnimation* particle) {
    if (particle == nullptr) return;
    particle->gameObject()->SetActive(false);
    // A completed flight raises both AnimationEnd and AnimationReset, so this runs twice for it.
    // Without the search the icon would be in the pool twice and could be handed to two flights at
    // once.
    if (std::find(currencyPool.begin(), currencyPool.end(), particle) == currencyPool.end()) currencyPool.push_back(particle);
}

}  // namespace bm
