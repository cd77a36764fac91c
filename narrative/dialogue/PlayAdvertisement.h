#pragma once
#include <cstdint>
#include <string>

#include "narrative/dialogue/VariableData.h"
#include "platform/flowchart/Command.h"

namespace bm {

struct PlacementReward;

// Shows an advertisement (a rewarded video, the offerwall or an interstitial), writes what the
// player earned into its outputs and goes on when the advertisement has ended. A video's placement
// can be named after the narrative activity that owns the flowchart: its id, and for a character
// activity "_" and its first character's name ("_CharacterUnnamed" without one). With nothing to
// show the advertisement, or an interstitial refused to a minor, it goes on at once, not completed.
class PlayAdvertisement : public eng::Command {
public:
    enum class adType : int32_t { Interstitial = 0, Offerwall = 1, Video = 2 };
    static constexpr const char* UnnamedCharacter = "_CharacterUnnamed";

    adType AdMode = adType::Video;
    bool placementNameAuto = false;
    StringData inPlacementName;
    BooleanData Completed;
    StringData PlacementNameReturn;
    StringData RewardNameReturn;
    IntegerData RewardReturn;

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
    std::string GetSummary() const override;

    void Paid(const PlacementReward& placement, bool completed);
    void Paid(bool completed);
    void ContinueOfferwall();

    // The placement named after the owning activity; empty when no activity owns the flowchart.
    std::string AutomaticPlacementName() const;

private:
    template <class T>
    void Assign(VariableData<T>& output, T value);
    bool waiting = false;   // a callback is due; a second one is ignored
};

}  // namespace bm
