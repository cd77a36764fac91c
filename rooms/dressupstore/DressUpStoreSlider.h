#pragma once
#include <string>

#include "platform/core/RecordJson.h"
#include "platform/engine/Ref.h"
#include "shell/databases/DressUpSubcategories.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {

class NStoreObject;
class StandSliderController;

enum class BundleStandType { None = -1, FullOutfit = 1 };

// One entry of a slider's stand list: this many stands of one kind, in list order.
template <class StandType>
struct StandEntry {
    StandType standType = StandType::None;
    int numberToShow = 0;
};
using MainBodyStandStruct = StandEntry<MainBodyStandType>;
using LimbStandStruct = StandEntry<LimbsStandType>;
using HeadStandStruct = StandEntry<HeadStandType>;
using BundleStandStruct = StandEntry<BundleStandType>;
ENG_RECORD(MainBodyStandStruct, standType, numberToShow);
ENG_RECORD(LimbStandStruct, standType, numberToShow);
ENG_RECORD(HeadStandStruct, standType, numberToShow);
ENG_RECORD(BundleStandStruct, standType, numberToShow);

// One of the store's four sliders: its shelf, the catalogue store that sells its items and how
// long its stock lasts.
struct DressUpStoreSlider {
    eng::Ref<StandSliderController> slider;
    DressUpSliderType type = DressUpSliderType::MainBody;
    NStoreObject* store = nullptr;
    int reloadTimeInHours = 12;
    bool outOfStock = false;   // set by the slider set-up: nothing to show
};

// "MainBody", "Limbs", "Head" or "Bundles": the slider's name in placements and analytics.
std::string SliderTypeName(DressUpSliderType type);

}  // namespace bm
