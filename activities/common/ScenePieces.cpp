/*
 * Creates the objects that activity scenes are put together from: each function makes a child of
 * the given parent, adds its components and returns the part the caller goes on to wire. Rect
 * gives the interface pieces their size and place, and Button is built from Rect and two Markers.
 * Pages and Cutscene also read settings from scene data and fall back to defaults. Names matter
 * here, since Spot and Button use them to look things up as well.
 */
#include "activities/common/ScenePieces.h"

#include "activities/photobooth/SceneDataValues.h"
#include "framework/ui/QuarnButton.h"
#include "framework/ui/QuarnDisplay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayableDirector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/engine/Template.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTemplateTypes.h"
#include "shell/widgets/PaginationSystem.h"
#include "platform/ui/RectTransform.h"

namespace bm::scenepieces {

// Adds a new RectTransform on every call, so it is meant for objects that do not have one yet.
eng::RectTransform* Rect(eng::GameObject* object, eng::Vector2 size, eng::Vector2 position) {
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return rect;
}

eng::GameObject* Canvas(const std::string& name, eng::GameObject* parent) {
    eng::GameObject* canvas = eng::GameObject::Create(name, parent);
    canvas->AddComponent<eng::Canvas>()->sortingOrder = 5;
    Rect(canvas, {1080.f, 1920.f});
    canvas->AddComponent<eng::CanvasScaler>();
    return canvas;
}

// The name is both the object's name and the key looked up in `spots`, so renaming a spot in code
// needs the same change in the data. The position is local to the parent.
eng::GameObject* Spot(const std::string& name, eng::GameObject* parent, const eng::Json& spots, eng::Vector3 fallback) {
    eng::GameObject* spot = eng::GameObject::Create(name, parent);
    spot->transform().localPosition = scenedata::Vec3(spots, name.c_str(), fallback);
    return spot;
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
    // Starts hidden, so nothing shows until the `on` event is raised.
    marker->SetActive(false);
    ShowWhile(*marker, on, off);
    return marker;
}

QuarnButton* Button(const std::string& name, eng::GameObject* parent, eng::Vector2 size, eng::Vector2 position,
                    const std::string& spriteFolder) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    Rect(object, size, position);
    // The button's name doubles as its sprite's file name: CookButton in the folder Cooking shows
    // Cooking/CookButton.
    object->AddComponent<eng::Image>()->sprite = spriteFolder + "/" + name;
    auto* button = object->AddComponent<QuarnButton>();
    Marker("Badge", object, button->onBadgeOn, button->onBadgeOff);
    Marker("Selected", object, button->onSelected, button->onDeselected);
    return button;
}

// The pagination component sits on the grid object, while the pages go under a child named Pages
// that lays them out side by side. Each page comes from a template built here in code, with a
// rectangle of the same `size` as that child.
PaginationSystem* Pages(eng::GameObject* gridObject, eng::Vector2 size, const eng::Json& data) {
    eng::GameObject* pagesObject = eng::GameObject::Create("Pages", gridObject);
    Rect(pagesObject, size);
    pagesObject->AddComponent<eng::HorizontalLayoutGroup>();
    auto* pages = gridObject->AddComponent<PaginationSystem>();
    pages->buttonsPerPage = data.value("buttonsPerPage", 16);
    pages->buttonsPerRow = data.value("buttonsPerRow", 4);
    pages->ignoreButtons = true;
    // Registered before the template below is read, since its components are given by type name.
    eng::RegisterUiTemplateTypes();
    auto pageTemplate = std::make_shared<eng::Template>();
    eng::from_json(eng::Json{{"name", "Page"},
                             {"components", eng::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {size.x, size.y}}},
                                                              {{"type", "GridLayoutGroup"}}})}},
                   *pageTemplate);
    pages->pagePrefab = pageTemplate;
    pages->pageParent = &pagesObject->transform();
    return pages;
}

eng::PlayableDirector* Cutscene(const std::string& name, eng::GameObject* parent, const eng::Json& data) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* director = object->AddComponent<eng::PlayableDirector>();
    const auto duration = data.find("duration");
    // A duration that is absent or not a number gives 5; the type is tested before get, so a text
    // value there also falls back.
    director->duration = duration != data.end() && duration->is_number() ? duration->get<float>() : 5.f;
    std::vector<eng::PlayableDirector::Marker> markers;
    // Entries that are not objects are skipped. A mark without a time lands at 0, and one without
    // a name gets an empty name. BindMarkers compares names exactly, so the spelling in the data
    // must match the scene's list.
    for (const auto& mark : data.value("markers", eng::Json::array()))
        if (mark.is_object()) markers.push_back({mark.value("time", 0.f), mark.value("name", std::string())});
    director->SetMarkers(std::move(markers));
    director->outputs.push_back({"MainCameraTrack", "CameraBrain", {}});
    return director;
}

}  // namespace bm::scenepieces
