#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace eng {
class Image;
}

namespace bm {

// The camera-flash image shown for two frames around a screenshot; disabled at rest.
class FlashEffect : public eng::Component {
public:
    // The last FlashEffect that reached its first frame.
    static eng::Ref<FlashEffect> instance;

    eng::Ref<eng::Image> spriteIMG;   // the flash image; the image on this object when not set

    // Shows the flash and starts the routine that hides it; returns at once.
    void MakeFlash();
    // For callers that wait on the flash: shows it and goes on once it is hidden again.
    eng::Routine MakeFlashCo();

protected:
    void Start() override;

private:
    void ShowImage();
    // Takes the image, not the component: a caller's routine may outlive this object.
    static eng::Routine DisableFlash(eng::Ref<eng::Image> image);
};

}  // namespace bm
