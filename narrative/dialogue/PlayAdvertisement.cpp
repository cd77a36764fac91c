/*
 * Runs an advertisement as a flowchart command: entering it clears the outputs, requests one of
 * three kinds of advertisement and leaves the flowchart waiting. The ads callbacks end in Paid or
 * ContinueOfferwall, which lower the waiting flag, write what is known and continue the flowchart.
 * When no request can be made, OnEnter warns and continues by itself. The flag ties these paths
 * together, so that one entry continues at most once.
 */
#include "narrative/dialogue/PlayAdvertisement.h"

#include "framework/utils/PrivacyFlags.h"
#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/engine/NActivityController.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActivityType.h"
#include "narrative/engine/NInteractionController.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "services/Quarn.h"
#include "services/ads/PlacementReward.h"
#include "services/ads/ToolAdsManager.h"

namespace bm {
namespace {

// The interaction that started the flowchart, or the one that started its parent flowchart.
NInteractionControllerBase* Owner(const eng::Flowchart* flowchart) {
    if (!flowchart) return nullptr;
    const QuarnFlowchart* own = dynamic_cast<const QuarnFlowchart*>(flowchart);
    const eng::GameObject* parentObject = flowchart->gameObject()->Parent();
    const QuarnFlowchart* parent = parentObject ? parentObject->GetComponent<QuarnFlowchart>() : nullptr;
    // A QuarnFlowchart on the direct parent object wins even when it has no controller, and the
    // result is then null. The flowchart's own controller counts when there is no such parent;
    // higher ancestors are not looked at.
    const QuarnFlowchart* owning = parent ? parent : own;
    return owning ? dynamic_cast<NInteractionControllerBase*>(owning->OwnerController()) : nullptr;
}

}  // namespace

// Writes an output to its flowchart variable when it is bound to one, and to its own value in
// either case. The variable is set first because the move leaves the argument unspecified.
template <class T>
void PlayAdvertisement::Assign(VariableData<T>& output, T value) {
    if (output.FromVariable()) {
        if (eng::Flowchart* owner = GetFlowchart()) owner->SetValue(output.variableKey, value);
    }
    output.value = std::move(value);
}

void PlayAdvertisement::Load(eng::Properties& p) {
    // The current mode serves as the default, so a record that leaves the property out keeps
    // Video.
    const int mode = p.Int("AdMode", static_cast<int>(AdMode));
    // The range is checked before the cast, so a number such as 3 never becomes an adType and
    // AdMode keeps its earlier value.
    if (mode < 0 || mode > 2) p.Fail("the property \"AdMode\" must be 0 (interstitial), 1 (offerwall) or 2 (video)");
    else AdMode = static_cast<adType>(mode);
    placementNameAuto = p.Bool("placementNameAuto", false);
    inPlacementName = StringData::Read(p, "inPlacementName");
    Completed = BooleanData::Read(p, "Completed");
    PlacementNameReturn = StringData::Read(p, "PlacementNameReturn");
    RewardNameReturn = StringData::Read(p, "RewardNameReturn");
    RewardReturn = IntegerData::Read(p, "RewardReturn");
}

// Each input or output that may be bound to a variable is reported here; one added to Load needs a
// line here too.
void PlayAdvertisement::GetReferences(eng::FlowchartReferences& references) const {
    inPlacementName.AddReference(references);
    Completed.AddReference(references);
    PlacementNameReturn.AddReference(references);
    RewardNameReturn.AddReference(references);
    RewardReturn.AddReference(references);
}

std::string PlayAdvertisement::AutomaticPlacementName() const {
    NInteractionControllerBase* interaction = Owner(GetFlowchart());
    NActivityController* activity = interaction ? interaction->ActivityController() : nullptr;
    const NActivityData* data = activity ? activity->Data() : nullptr;
    // A gap anywhere in the chain from flowchart to interaction, activity and data gives an empty
    // name.
    if (!data) return {};
    std::string name = std::to_string(data->id);
    // Types are compared by address, so this relies on each activity type being a single shared
    // object. For id 12, a first character named "Mira" gives "12_Mira", a missing one
    // "12_CharacterUnnamed", and another activity type plain "12".
    if (&data->Type() == &NActivityType::Character) {
        const auto* character = dynamic_cast<const NCharacterActivityData*>(data);
        if (character && character->HasCharacters() && character->characters.front())
            name += "_" + character->characters.front()->NameText();
        else
            name += UnnamedCharacter;
    }
    return name;
}

void PlayAdvertisement::OnEnter() {
    if (placementNameAuto) {
        Assign<std::string>(inPlacementName, {});
        // Written before any request, because the video request below reads its placement from
        // inPlacementName.
        Assign<std::string>(inPlacementName, AutomaticPlacementName());
    }
    // Cleared on each entry, so a run that earns nothing does not leave the previous run's reward
    // in the flowchart's variables.
    Assign<std::string>(PlacementNameReturn, {});
    Assign<std::string>(RewardNameReturn, {});
    Assign<int32_t>(RewardReturn, 0);
    Assign<bool>(Completed, false);
    // Raised before the request, since a callback that arrives during the call itself would
    // otherwise be ignored and the flowchart would keep waiting.
    waiting = true;
    ToolAdsManager* ads = Quarn::Ads<ToolAdsManager>();
    // The callbacks capture a raw this, so they test this reference first; one that arrives after
    // the flowchart has gone does nothing.
    const eng::Ref<eng::Flowchart> owner(GetFlowchart());
    // A case returns once its request is made and breaks when it cannot make one, which leads to
    // the shared fallback after the switch.
    switch (AdMode) {
        case adType::Video:
            if (!ads) break;
            ads->ShowVideoAd(
                [this, owner](PlacementReward placement, bool completed) {
                    if (owner) Paid(placement, completed);
                },
                inPlacementName.Value(GetFlowchart()));
            return;
        case adType::Offerwall:
            if (!ads || !ads->_offerwallManager) break;
            ads->ShowOfferwall([this, owner] {
                if (owner) ContinueOfferwall();
            });
            return;
        case adType::Interstitial:
            // The ads facade shows no interstitial to a minor, or without its mediation wrapper, and
            // would then never call back.
            if (!ads || !ads->GetAdsManager() || PrivacyFlags::IsMinor()) break;
            // Loading alone shows nothing, so the flowchart would wait for good: once the interstitial
            // is loaded it is shown, and its close (or a failed load) goes on.
            ads->LoadInterstitial(
                [this, owner] {
                    // The facade is fetched again because loading may end much later than the
                    // request, and the earlier pointer is not kept.
                    ToolAdsManager* facade = Quarn::Ads<ToolAdsManager>();
                    if (owner && facade)
                        facade->ShowInterstitial([this, owner](bool completed) {
                            if (owner) Paid(completed);
                        }, {});
                },
                {}, [this, owner](bool completed) {
                    if (owner) Paid(completed);
                });
            return;
    }
    eng::Log::Warning("No advertisement can be shown; the flowchart goes on without one");
    // Lowered before going on, so a late callback cannot continue the flowchart a second time.
    // Completed is still false from the reset above.
    waiting = false;
    Continue();
}

void PlayAdvertisement::Paid(const PlacementReward& placement, bool completed) {
    // Reads the flag and lowers it in one expression: the first callback sees true and goes on, a
    // repeated one sees false and returns.
    if (!std::exchange(waiting, false)) return;
    Assign<bool>(Completed, completed);
    // Without a placement name the reward outputs keep the empty texts and the 0 that OnEnter gave
    // them, even if the video was completed.
    if (!placement.PlacementName.empty()) {
        Assign<std::string>(PlacementNameReturn, placement.PlacementName);
        Assign<std::string>(RewardNameReturn, placement.Type);
        Assign<int32_t>(RewardReturn, static_cast<int32_t>(placement.Amount));
    }
    eng::Log::Info("Video Reward Placement: " + PlacementNameReturn.Value(GetFlowchart()) +
                   " Reward: " + RewardNameReturn.Value(GetFlowchart()) +
                   " Amount: " + std::to_string(RewardReturn.Value(GetFlowchart())));
    Continue();
}

// Serves both the close of an interstitial and a failed load. It writes Completed alone, as an
// interstitial brings no reward data.
void PlayAdvertisement::Paid(bool completed) {
    if (!std::exchange(waiting, false)) return;
    Assign<bool>(Completed, completed);
    eng::Log::Info(std::string("Interstitial completed: ") + (completed ? "True" : "False"));
    Continue();
}

// The offerwall callback carries no result, so the outputs stay as OnEnter cleared them.
void PlayAdvertisement::ContinueOfferwall() {
    if (!std::exchange(waiting, false)) return;
    Continue();
}

std::string PlayAdvertisement::GetSummary() const {
    // The automatic name is worked out afresh and not stored, so asking for a summary changes no
    // variable.
    const std::string name = placementNameAuto ? AutomaticPlacementName() : inPlacementName.Value(GetFlowchart());
    return "Video \"" + name + "\"";
}

}  // namespace bm
