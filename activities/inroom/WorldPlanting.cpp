/*
 * Handles planting in the room through a soil patch, the seed placed on it and the plant that
 * follows. Each has its own availability flag, which its tap handler checks first. A tapped seed
 * asks the gardening controller to accept it; a tapped plant lifts, reports itself to its
 * controller and destroys itself. Squash tweens on a patch share one sequence, while a seed's beat
 * is tracked by a string id. Controllers are held through eng::Ref and tested before use, so a
 * seed or plant can find its controller gone.
 */
#include "activities/inroom/WorldPlanting.h"

#include <mutex>

#include "activities/inroom/InRoomScene.h"
#include "activities/inroom/PlantingActivity.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Template.h"
#include "shell/audio/ProjectAudioManager.h"

namespace bm {

// ---- Patch -----------------------------------------------------------------------------------

void WorldInteractiveDirtPatch::IsAvailable(bool value) {
    // Flag and collider change together here, unlike SetAvailability, which moves the flag alone.
    // The collider is optional.
    isAvailable = value;
    if (triggerCollider != nullptr) triggerCollider->SetEnabled(value);
}

// Drops the links without calling DestroyMe on the seed or plant, then opens the patch for the
// next seed.
void WorldInteractiveDirtPatch::ClearPatch() {
    plant = nullptr;
    seed = nullptr;
    IsAvailable(true);
}

void WorldInteractiveDirtPatch::OnSelected() {
    if (isAvailable) onSelect.Invoke();
}

void WorldInteractiveDirtPatch::PlaySquash() {
    // Four steps share 0.35 seconds, so each lasts 0.0875. The last one ends at scale 1, leaving
    // the patch at its normal size.
    Play3DCustomSquash(transform(), 0.35f, {{1.15f, 0.8f, 1.15f}, {0.8f, 2.0f, 0.8f}, {1.05f, 0.9f, 1.05f}, {1.f, 1.f, 1.f}},
                       eng::Vector3::one(), true);
}

void WorldInteractiveDirtPatch::Play3DCustomSquash(eng::Transform& target, float duration, const std::vector<eng::Vector3>& scaleSequence,
                                                   eng::Vector3 originalScale, bool setOriginalScaleBeforePlay) {
    if (setOriginalScaleBeforePlay) target.localScale = originalScale;
    // The press and release tweens use this same sequence, so whichever starts last kills the one
    // before and two tweens never fight over the scale.
    if (sequence.IsValid()) sequence.Kill();
    sequence = eng::Tweens::NewSequence();
    // An empty list stops here, before the division by its size; the previous tween has already
    // been killed by then.
    if (scaleSequence.empty()) return;
    const float step = duration / static_cast<float>(scaleSequence.size());
    // Even steps ease with InSine and odd ones with OutSine, counting from 0.
    for (size_t i = 0; i < scaleSequence.size(); ++i)
        sequence.Append(eng::Tweens::Scale(target, scaleSequence[i], step).SetEase(i % 2 == 0 ? eng::Ease::InSine : eng::Ease::OutSine));
}

// ---- Seed ------------------------------------------------------------------------------------

std::string WorldInteractiveSeed::BeatId() const {
    // A record named Fern on instance 42 gives "FernBeat42"; with no record it is "Beat42". The id
    // is built anew on each call, so the record must stay the same between starting a beat and
    // killing it.
    return (data ? data->name : std::string()) + "Beat" + std::to_string(GetInstanceID());
}

void WorldInteractiveSeed::Init(TempGardeningActivityController& controller, std::shared_ptr<SeedConsumableData> record) {
    WorldInteractiveConsumable::Init(std::move(record));
    tempActivityController = &controller;
}

void WorldInteractiveSeed::OnSpawn() {
    WorldInteractiveConsumable::OnSpawn();
    // Germinate hides the model, so a seed that spawns again has to show it here.
    if (model != nullptr) model->SetActive(true);
    if (tapParticleSystem != nullptr) tapParticleSystem->Stop();
    onSquash.Invoke();
}

void WorldInteractiveSeed::EnableInteraction(bool value) {
    isAvailable = value;
    if (tapParticleSystem == nullptr) return;
    if (value) tapParticleSystem->Play();
    else tapParticleSystem->Stop();
}

// An unavailable seed, or one whose controller is gone, ignores the tap silently. Only a refusal
// by the controller plays the wrong-action sound and raises onConsumeFails.
void WorldInteractiveSeed::Consume() {
    TempGardeningActivityController* controller = tempActivityController.Get();
    if (!isAvailable || controller == nullptr) return;
    ProjectAudioManager* cues = ProjectAudioManager::Registered();
    if (controller->Consume(*this)) {
        // Closed as soon as the controller accepts, so a second tap cannot consume the same seed
        // again.
        EnableInteraction(false);
        onSquash.Invoke();
        onConsume.Invoke();
        if (cues != nullptr) cues->PlayWaterSeed();
        return;
    }
    if (cues != nullptr) cues->PlayWrongAction();
    onConsumeFails.Invoke();
}

void WorldInteractiveSeed::StartBeat() {
    // Killing the earlier beat first keeps a repeated call from stacking two loops on one
    // transform.
    eng::Tweens::Kill(BeatId());
    eng::GameObject* target = model != nullptr ? model : gameObject();
    eng::Transform& t = target->transform();
    // One beat takes 0.125 + 0.25 + 0.125 = 0.5 seconds and ends at scale 1, so the loop joins
    // without a jump. It repeats until Germinate or DestroyMe kills it by id.
    eng::Tweens::NewSequence()
        .SetId(BeatId())
        .Append(eng::Tweens::Scale(t, {1.2f, 0.8f, 1.2f}, 0.125f).SetEase(eng::Ease::InOutSine))
        .Append(eng::Tweens::Scale(t, {0.8f, 1.2f, 0.8f}, 0.25f).SetEase(eng::Ease::InOutSine))
        .Append(eng::Tweens::Scale(t, eng::Vector3::one(), 0.125f).SetEase(eng::Ease::InOutSine))
        .SetLoops(-1);
}

void WorldInteractiveSeed::Germinate() {
    if (ProjectAudioManager* cues = ProjectAudioManager::Registered()) cues->PlayCelebrateActivity();
    eng::Tweens::Kill(BeatId());
    if (model != nullptr) {
        model->SetActive(false);
        // The beat may be killed halfway through a squash. OnSpawn does not touch the scale, so it
        // is restored here, after the kill, when the loop can no longer overwrite it.
        model->transform().localScale = eng::Vector3::one();
    }
}

void WorldInteractiveSeed::PlayTapIndicator() {
    if (tapParticleSystem != nullptr) tapParticleSystem->Play();
}

void WorldInteractiveSeed::SwitchModel(bool show) {
    if (model != nullptr) model->SetActive(show);
}

void WorldInteractiveSeed::Detach() { transform().SetParent(nullptr, true); }

void WorldInteractiveSeed::DestroyMe() {
    // The loop has no end of its own, so it is stopped before the base class disposes of the seed.
    eng::Tweens::Kill(BeatId());
    WorldInteractiveConsumable::DestroyMe();
}

// ---- Plant -----------------------------------------------------------------------------------

void WorldInteractivePlant::IsAvailable(bool value) {
    isAvailable = value;
    if (triggerCollider != nullptr) triggerCollider->SetEnabled(value);
}

void WorldInteractivePlant::SetPlant(WorldInteractiveDirtPatch& patch, std::shared_ptr<PlantData> record,
                                     TempGardeningActivityController& controller) {
    dirtPatch = &patch;
    data = std::move(record);
    activityController = &controller;
}

void WorldInteractivePlant::Grow() {
    if (animator != nullptr) animator->SetTrigger("Grow");
}

void WorldInteractivePlant::Idle() {
    if (animator != nullptr) animator->SetTrigger("Idle");
}

void WorldInteractivePlant::OnTap() {
    if (isAvailable) StartRoutine(Reap());
}

void WorldInteractivePlant::DestroyMe() { eng::Destroy(gameObject()); }

// Lifts and stretches the plant, waits for that to finish, then hands over to the controller and
// destroys the plant. With the controller gone there is no puff and no report, but the plant is
// still destroyed.
eng::Routine WorldInteractivePlant::Reap() {
    // Cleared before the first wait, so further taps during the animation fail the check in OnTap
    // and cannot start a second reaping.
    isAvailable = false;   // the collider stays as it is
    eng::Transform& t = transform();
    const eng::Vector3 start = t.position();
    // The position callbacks run on later frames, so they hold a Ref: if the object has gone, the
    // getter returns a zero vector and the setter does nothing.
    const eng::Ref<eng::GameObject> self(gameObject());
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::Scale(t, {1.2f, 0.8f, 1.f}, 0.1f))
        .Append(eng::Tweens::To([self] { return self ? self->transform().position() : eng::Vector3{}; },
                                [self](eng::Vector3 v) {
                                    if (self) self->transform().SetPosition(v);
                                },
                                start + eng::Vector3{0.f, 0.5f, 0.f}, 0.25f))
        .Join(eng::Tweens::Scale(t, {0.8f, 1.2f, 1.f}, 0.25f));
    // Matches the tween: 0.1 seconds of squash, then 0.25 of lift joined with the stretch. Change
    // these lengths together.
    co_await eng::WaitForSeconds{0.35f};
    if (TempGardeningActivityController* controller = activityController.Get()) {
        controller->PlayPuff(transform().position() + eng::Vector3{0.f, 0.25f, 0.f});
        // Has to come before DestroyMe, as the controller receives a reference to this plant.
        controller->OnReapPlant(*this);
    }
    DestroyMe();
}

// ---- Template types --------------------------------------------------------------------------

void RegisterPlantingTemplateTypes() {
    static std::once_flag once;
    // Later calls do nothing, so each type is registered once however often this runs.
    std::call_once(once, [] {
        eng::TemplateTypes::Register<WorldInteractiveSeed>(WorldInteractiveSeed::TemplateTypeName, [](WorldInteractiveSeed& seed,
                                                                                                     const eng::TemplateValues& v) {
            seed.fullModel = v.Object("fullModel");
            seed.model = v.Object("model");
            // Points the template leaves out keep their fields null.
            if (eng::GameObject* point = v.Object("partnerAttachPoint")) seed.partnerAttachPoint = &point->transform();
            if (eng::GameObject* point = v.Object("plantTransform")) seed.plantTransform = &point->transform();
            if (eng::GameObject* particles = v.Object("tapParticleSystem"))
                seed.tapParticleSystem = particles->AddComponent<eng::ParticleSystem>();
            inroomscene::MakeTappable(seed, v);
        });
        eng::TemplateTypes::Register<WorldInteractivePlant>(WorldInteractivePlant::TemplateTypeName, [](WorldInteractivePlant& plant,
                                                                                                       const eng::TemplateValues& v) {
            plant.animator = v.Find<eng::Animator>("animator");
            auto* box = plant.gameObject()->AddComponent<eng::BoxCollider>();
            box->layer = WorldTapLayers::RoomsAndStores;
            v.Read("colliderCenter", box->center);
            v.Read("colliderSize", box->size);
            plant.triggerCollider = box;
            // The tap handler captures a Ref instead of the plant reference, so a tap arriving
            // after the plant is gone does nothing.
            const eng::Ref<WorldInteractivePlant> self(&plant);
            plant.gameObject()->AddComponent<WorldTapTrigger>()->onTap.Add([self] {
                if (self) self->OnTap();
            });
            // The flag already starts false; this call is for the collider just assigned above,
            // which would otherwise stay enabled until the plant is made available.
            plant.IsAvailable(false);
        });
    });
}

}  // namespace bm
