#pragma once
#include "platform/core/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "services/audio/AudioDatabase.h"

namespace bm {

// A slider that sets a mixer track's level directly: the level follows every change, the position
// is stored under the channel's name only when the pointer lets go (and once on the first start).
class AudioSliderControl : public eng::Component {
public:
    bool useOptimizedVolume = false;
    ACollectionGroup _audioChannel = ACollectionGroup::MUSIC;
    float fadeTime = 0.f;
    eng::Ref<eng::Image> statusImage;
    std::string onSprite;
    std::string offSprite;
    bool overrideColors = false;
    eng::Color onColor = eng::Color::white();
    eng::Color offColor = eng::Color::white();
    eng::Ref<eng::Slider> _slider;
    int offValue = -70;
    int minValue = -70;
    int maxValue = 0;

    virtual void OnPointerUp();
    virtual void OnSlideValueChange(float value);
    // The track level in decibels for a slider position.
    float LevelFor(float value) const;

protected:
    void Start() override;

private:
    void updateStatusIcon();
    eng::Subscription valueBinding;
};

// The notifications switch of the settings: "NotifcationsRegistered" 1 or 0.
class ToggleNotifications : public eng::Component {
public:
    eng::Ref<eng::Toggle> _toggleBox;
    eng::Ref<eng::GameObject> statusOn;
    eng::Ref<eng::GameObject> statusOff;

    void OnToggleChange(bool value);
    void UpdateStatusObject();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    eng::Subscription toggleBinding;
};

}  // namespace bm
