#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/engine/Math.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
}  // namespace eng

namespace bm {

class QuarnButton;
class QuarnDisplay;

// The interface pieces the activity scenes are built of.
namespace scenepieces {

eng::RectTransform* Rect(eng::GameObject* object, eng::Vector2 size, eng::Vector2 position = {});
// A sliding panel: a rectangle with its group and display.
QuarnDisplay* Panel(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position);
// A picture that takes no pointer hits, so what lies under it still gets them.
eng::Image* Picture(const std::string& name, eng::GameObject* parent, eng::Vector2 size, const std::string& sprite);
// An object that its button's events switch on and off.
eng::GameObject* Marker(const char* name, eng::GameObject* parent, eng::Event<>& on, eng::Event<>& off);
// A button with its sprite from `spriteFolder` and its badge and selected markers.
QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position,
                    const std::string& spriteFolder);

}  // namespace scenepieces
}  // namespace bm
