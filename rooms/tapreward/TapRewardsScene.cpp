/*
 * Builds a room's dusties from JSON. BuildTapRewards loads the scene data, creates the manager,
 * overwrites its defaults through ReadValue, adds a child object for each spawn point and stores a
 * maker function. The manager calls that function to fill its pool, and MakeDusty then puts
 * together the body, the curves and the tap box. All of this must be in place before the manager's
 * Start, which copies the spawn points and fills the pool.
 */
#include "rooms/tapreward/TapRewardsScene.h"

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "partner/input/WorldTapTrigger.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "rooms/tapreward/TapRewardGameObject.h"
#include "rooms/tapreward/TapRewardsManager.h"

namespace bm {

namespace {

constexpr const char* SceneData = "scenes/TapRewards";

// A designer value of the data when it is there and of its type, else the manager's default.
template <class T>
void ReadValue(const nlohmann::json& data, const char* key, T& out) {
    // A missing key keeps the default silently; a value that cannot be converted is logged too.
    if (!data.contains(key)) return;
    try {
        // A failed conversion throws before the assignment, so out keeps what it held.
        out = data.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        eng::Log::Warning(std::string("<color=red>TAP REWARDS:</color> the value of ") + key + " is unreadable; the default stays");
    }
}

TapRewardGameObject* MakeDusty(eng::GameObject* parent, float tapSize) {
    eng::GameObject* object = eng::GameObject::Create("Dusty", parent);
    auto* dusty = object->AddComponent<TapRewardGameObject>();
    dusty->body = &eng::GameObject::Create("Body", object)->transform();
    // A quick stretch off the ground, a squash on landing.
    dusty->stretchCurve = eng::AnimationCurve{{0.f, 1.f}, {0.5f, 0.f}, {1.f, 0.5f}};
    dusty->squashCurve = eng::AnimationCurve{{0.f, 1.f}, {1.f, 0.f}};
    eng::GameObject* trigger = eng::GameObject::Create("TapTrigger", object);
    auto* box = trigger->AddComponent<eng::BoxCollider>();
    box->size = {tapSize, tapSize, tapSize};
    // Raised by half its height so that the box stands on the dusty's origin: a tapSize of 0.6
    // puts the centre at 0.3 and the box spans 0 to 0.6.
    box->center = {0.f, tapSize / 2.f, 0.f};
    box->layer = DustyTapLayer;
    // The callback holds a reference it can test, because a tap may come when the dusty is already
    // gone.
    const eng::Ref<TapRewardGameObject> self(dusty);
    trigger->AddComponent<WorldTapTrigger>()->onTap.Add([self] {
        if (self) self->OnTap();
    });
    dusty->triggerGameObject = trigger;
    return dusty;
}

}  // namespace

TapRewardsManager* BuildTapRewards(eng::GameObject& room) {
    const auto data = eng::Resources::LoadJson(SceneData);
    if (!data || !data->is_object()) {
        eng::Log::Error(std::string("<color=red>TAP REWARDS:</color> no dusties: the scene data is missing or unreadable at ") +
                        SceneData);
        return nullptr;
    }
    eng::GameObject* object = eng::GameObject::Create("TapRewards", &room);
    auto* manager = object->AddComponent<TapRewardsManager>();
    ReadValue(*data, "reloadWaitSeconds", manager->reloadWaitSeconds);
    ReadValue(*data, "winProbability", manager->winProbability);
    ReadValue(*data, "minRateTime", manager->minRateTime);
    ReadValue(*data, "maxRateTime", manager->maxRateTime);
    ReadValue(*data, "minBurstCount", manager->minBurstCount);
    ReadValue(*data, "maxBurstCount", manager->maxBurstCount);
    ReadValue(*data, "maxGameObjectsInScreen", manager->maxGameObjectsInScreen);
    ReadValue(*data, "minReward", manager->minReward);
    ReadValue(*data, "maxReward", manager->maxReward);
    ReadValue(*data, "minLifetimePerGameObject", manager->minLifetimePerGameObject);
    ReadValue(*data, "maxLifetimePerGameObject", manager->maxLifetimePerGameObject);
    float tapSize = 0.6f;   // the side of a dusty's tap box
    ReadValue(*data, "tapSize", tapSize);
    std::vector<std::array<float, 3>> points;
    // The list is read as a whole: one entry with fewer than three numbers makes the read fail and
    // leaves no points at all, and the manager then spawns nothing.
    ReadValue(*data, "spawnPoints", points);
    for (size_t i = 0; i < points.size(); ++i) {
        eng::GameObject* point = eng::GameObject::Create("SpawnPoint" + std::to_string(i), object);
        point->transform().localPosition = {points[i][0], points[i][1], points[i][2]};
        manager->spawnPoints.push_back(&point->transform());
    }
    // tapSize is captured by value because the stored function outlives this call.
    manager->tapRewardGameObjectPrefab = [tapSize](eng::GameObject* parent) { return MakeDusty(parent, tapSize); };
    return manager;
}

}  // namespace bm
