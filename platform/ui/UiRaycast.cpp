/*
 * Works out where interface rectangles lie in pixels and whether a screen point lands on one.
 * IsPointerOverUi first drops graphics by their own flags, canvas, groups and scale, and compares
 * the point with ScreenRect only for those left. Everything is computed afresh from the object
 * tree on each call, so no state is kept.
 */
#include "platform/ui/UiRaycast.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

Rect UiRaycast::ScreenRect(const RectTransform& rt) {
    // Interface units become screen pixels by the root's scaler (1 without one).
    const float scale = CanvasScaler::ScaleOf(rt);
    const Rect own = rt.rect();
    Vector2 pivotPoint;
    if (const RectTransform* parent = rt.ParentRect()) {
        // The parent's rectangle comes back already in pixels, so only anchoredPosition and own
        // need the scale. With parent x 100 and width 400, anchors 0 to 1, pivot 0.5,
        // anchoredPosition 10 and scale 2, the pivot lands at 100 + 400 * 0.5 + 20 = 320.
        const Rect p = ScreenRect(*parent);
        const Vector2 anchorLo{p.x + rt.anchorMin.x * p.width, p.y + rt.anchorMin.y * p.height};
        const Vector2 anchorHi{p.x + rt.anchorMax.x * p.width, p.y + rt.anchorMax.y * p.height};
        pivotPoint = Vector2{anchorLo.x + (anchorHi.x - anchorLo.x) * rt.pivot.x,
                             anchorLo.y + (anchorHi.y - anchorLo.y) * rt.pivot.y} +
                     rt.anchoredPosition * scale;
    } else {
        pivotPoint = Vector2{Screen::width() * 0.5f, Screen::height() * 0.5f} + rt.anchoredPosition * scale;
    }
    return {pivotPoint.x + own.x * scale, pivotPoint.y + own.y * scale, own.width * scale, own.height * scale};
}

bool UiRaycast::GroupsLetRaycastsThrough(const GameObject& object) {
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->IsActiveAndEnabled()) continue;
        // A group's own block counts before ignoreParentGroups is looked at; that flag only spares
        // the object from groups higher up.
        if (!group->blocksRaycasts) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

bool UiRaycast::ScaledToNothing(const GameObject& object) {
    const Vector3 scale = object.transform().lossyScale();
    return scale.x == 0.f || scale.y == 0.f;
}

bool UiRaycast::IsPointerOverUi(Vector2 screen) {
    for (Graphic* g : GameObject::FindObjectsOfType<Graphic>()) {
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        const GameObject& object = *g->gameObject();
        const Canvas* canvas = object.GetComponentInParent<Canvas>();
        if (canvas == nullptr || !canvas->IsActiveAndEnabled()) continue;
        const RectTransform* rt = object.GetComponent<RectTransform>();
        if (rt == nullptr || !GroupsLetRaycastsThrough(object) || ScaledToNothing(object)) continue;
        const Rect r = ScreenRect(*rt);
        // Points exactly on an edge count as inside.
        if (screen.x >= r.xMin() && screen.x <= r.xMax() && screen.y >= r.yMin() && screen.y <= r.yMax()) return true;
    }
    return false;
}

}  // namespace eng
