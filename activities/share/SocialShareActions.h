#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class GameObject;
class Texture;
}  // namespace eng

namespace bm {

// Behind the scene's share buttons: shares a message with a texture and keeps both to share again.
class SocialShareActions : public eng::Component {
public:
    static eng::Ref<SocialShareActions> instance;   // the first one made

    std::vector<eng::Ref<eng::GameObject>> ShareObjects;
    std::vector<eng::Ref<eng::GameObject>> DisableShareObjects;
    std::string captionHolder;
    std::string messageHolder;
    std::shared_ptr<const eng::Texture> textureHolder;

    void TryShareMedia(const std::string& caption, const std::string& message, std::shared_ptr<const eng::Texture> texture);
    void ShareMedia();
    // After a screenshot: the objects to disable show again and the share objects hide.
    void VupoScreenCallBack(const std::shared_ptr<eng::Texture>& texture);

protected:
    void Awake() override;
};

}  // namespace bm
