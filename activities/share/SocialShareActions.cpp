/*
 * Holds the last message and texture so that ShareMedia can repeat a share without arguments, and
 * switches two groups of objects after a screenshot.
 */
#include "activities/share/SocialShareActions.h"

#include "activities/share/SocialShareState.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Texture.h"

namespace bm {

eng::Ref<SocialShareActions> SocialShareActions::instance;

void SocialShareActions::Awake() {
    if (!instance) instance = this;
}

void SocialShareActions::TryShareMedia(const std::string& caption, const std::string& message,
                                       std::shared_ptr<const eng::Texture> texture) {
    eng::Log::Info("TryShareMedia");
    captionHolder = caption;
    messageHolder = message;
    // A null texture also replaces the one held, so ShareMedia then warns and shares nothing
    // instead of sending the earlier picture.
    textureHolder = std::move(texture);
    ShareMedia();
}

void SocialShareActions::ShareMedia() {
    if (!textureHolder) {
        eng::Log::Warning("SocialShareActions: there is no picture to share");
        return;
    }
    SocialShareState::ShareMedia(messageHolder, *textureHolder, nullptr, nullptr);
}

void SocialShareActions::VupoScreenCallBack(const std::shared_ptr<eng::Texture>&) {
    for (const auto& object : DisableShareObjects)
        if (object) object->SetActive(true);
    // This loop runs last, so an object in both lists ends up hidden.
    for (const auto& object : ShareObjects)
        if (object) object->SetActive(false);
}

}  // namespace bm
