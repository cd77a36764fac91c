#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/services/ShareSheet.h"

namespace eng {
class CanvasGroup;
class Texture;
}  // namespace eng

namespace bm {

// The one way to the phone's share sheet, and the player's share switch.
class SocialShareState {
public:
    static constexpr const char* SOCIAL_SHARE_ENABLED_KEY = "SOCIAL_SHARE_ENABLED";
    static constexpr const char* ImageName = "Image.png";
    using ResultCallback = std::function<void(eng::ShareResult)>;

    // Opens the share sheet with `message` and the texture as the PNG file "Image.png". When the
    // sheet reports back, `toDisable` (kept as the one group of the current request) fades out and
    // stops taking input, then `resultCallback` gets the result. A minor gets no sheet: it is logged
    // and reported at once as not shared.
    static void ShareMedia(const std::string& message, const eng::Texture& texture, eng::CanvasGroup* toDisable,
                           ResultCallback resultCallback);

    // The share switch: on first read a missing preference is created as 0; true when it holds 1.
    static bool socialShareEnabled();
    static void socialShareEnabled(bool value);

    static void ResetForTests();   // forgets the cached switch and the group to hide

private:
    static void OnResult(eng::ShareResult result, const ResultCallback& resultCallback);

    static std::optional<bool> cachedEnabled;
    static eng::Ref<eng::CanvasGroup> canvasToDisable;
};

}  // namespace bm
