#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Json.h"
#include "platform/engine/Math.h"

namespace eng {
class GameObject;
class PlayableDirector;
class Image;
class RectTransform;
}  // namespace eng

namespace bm {

class PaginationSystem;
class QuarnButton;
class QuarnDisplay;

// The interface pieces the activity scenes are built of.
namespace scenepieces {

eng::RectTransform* Rect(eng::GameObject* object, eng::Vector2 size, eng::Vector2 position = {});
// A scene's interface canvas over the whole 1080 by 1920 screen, above the room's.
eng::GameObject* Canvas(const std::string& name, eng::GameObject* parent);
// A named spot of a scene, placed from the scene data's spots, or at `fallback`.
eng::GameObject* Spot(const std::string& name, eng::GameObject* parent, const eng::Json& spots, eng::Vector3 fallback);
// A sliding panel: a rectangle with its group and display.
QuarnDisplay* Panel(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position);
// A picture that takes no pointer hits, so what lies under it still gets them.
eng::Image* Picture(const std::string& name, eng::GameObject* parent, eng::Vector2 size, const std::string& sprite);
// An object that its button's events switch on and off.
eng::GameObject* Marker(const char* name, eng::GameObject* parent, eng::Event<>& on, eng::Event<>& off);
// A button with its sprite from `spriteFolder` and its badge and selected markers.
QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position,
                    const std::string& spriteFolder);

// The pages of a grid on `gridObject`, of `size`, each a grid layout; `data` gives the buttons per
// page and per row (16 and 4 when it does not). The arrows keep the visibility they were given.
PaginationSystem* Pages(eng::GameObject* gridObject, eng::Vector2 size, const eng::Json& data);

// A timeline of `data`'s length ("duration") and marks ("markers": time and name), with the main
// camera's track.
eng::PlayableDirector* Cutscene(const std::string& name, eng::GameObject* parent, const eng::Json& data);

}  // namespace scenepieces
}  // namespace bm
