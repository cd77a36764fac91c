#include "activities/common/ScenePieces.h"

#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bm::scenepieces {

eng::RectTransform* Rect(eng::GameObject* object, eng::Vector2 size, eng::Vector2 position) {
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return rect;
}

QuarnDisplay* Panel(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    Rect(object, size, position);
    object->AddComponent<eng::CanvasGroup>();
    return object->AddComponent<QuarnDisplay>();
}

eng::Image* Picture(const std::string& name, eng::GameObject* parent, eng::Vector2 size, const std::string& sprite) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    Rect(object, size);
    auto* image = object->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

eng::GameObject* Marker(const char* name, eng::GameObject* parent, eng::Event<>& on, eng::Event<>& off) {
    eng::GameObject* marker = eng::GameObject::Create(name, parent);
    marker->SetActive(false);
    ShowWhile(*marker, on, off);
    return marker;
}

QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position,
                    const std::string& spriteFolder) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    Rect(object, size, position);
    object->AddComponent<eng::Image>()->sprite = spriteFolder + "/" + name;
    auto* button = object->AddComponent<QuarnButton>();
    Marker("Badge", object, button->onBadgeOn, button->onBadgeOff);
    Marker("Selected", object, button->onSelected, button->onDeselected);
    return button;
}

}  // namespace bm::scenepieces
