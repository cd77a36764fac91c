#pragma once
#include <memory>

#include "platform/engine/Template.h"
#include "platform/ui/Rect.h"
#include "shell/popups/ProjectPopup.h"

namespace eng {
class GameObject;
class Image;
class RawImage;
class Text;
struct TemplateValues;
}  // namespace eng

namespace bm {

class SellablePartnerItemData;

// What an activity made (a creation, a plant), with a "new" badge the first time, on a drifting
// pattern; closing it pays its reward as one batch that can be doubled. The back key does not close it.
class ActivityResultPopup : public ProjectPopup {
public:
    eng::Image* thumbnail = nullptr;
    eng::GameObject* newBadge = nullptr;
    eng::RawImage* background = nullptr;
    static constexpr int DefaultRewardAmount = 50;
    int rewardAmount = DefaultRewardAmount;
    eng::Text* rewardText = nullptr;
    eng::Rect uvRect{0.f, 0.f, 1.f, 1.f};
    bool isNew = false;

    void Present() override;
    void Close() override;

protected:
    // The record shown: its thumbnail, and its name as the localised title.
    virtual SellablePartnerItemData* Record() const = 0;
    // The activity whose owed reward the close pays (OwedActivityRewards), or none.
    virtual const char* OwedActivity() const { return nullptr; }
    void Update() override;   // the pattern drifts; no back key
};

// Reads the fields above from a popup template.
void ReadActivityResultPopup(ActivityResultPopup& popup, const eng::TemplateValues& values);

// The template types an activity's popups are made of: the interface's, the shell's popups' and the
// animated displays'.
void RegisterActivityPopupBaseTypes();
// A result popup type for templates, read as above.
template <class Popup>
void RegisterResultPopupType(const char* name) {
    eng::TemplateTypes::Register<Popup>(name, [](Popup& p, const eng::TemplateValues& v) { ReadActivityResultPopup(p, v); });
}

}  // namespace bm
