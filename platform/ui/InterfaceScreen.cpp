/*
 * Turns the tree of canvases into one back-to-front list of graphics and uses it twice: ElementsAt
 * walks it from the end to find what a pointer meets, and Paint walks it from the start to draw
 * pictures and plain rectangles into the screen texture. Both start from the rectangle UiRaycast
 * gives for an element. Text is passed over by Paint but can still take hits. Install hands Paint
 * to ScreenPixels as its painter.
 */
#include "platform/ui/InterfaceScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SafePath.h"
#include "platform/engine/ScreenPixels.h"
#include "platform/engine/Texture.h"
#include "platform/engine/TextureResources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycast.h"

namespace eng {
namespace {

// Parents come before their children, so later entries lie on top. An inactive object ends the
// walk for its whole subtree. Disabled graphics are still collected; the callers test
// IsActiveAndEnabled themselves.
void Collect(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveSelf()) return;
    for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
    for (GameObject* child : object.Children()) Collect(*child, out);
}

// Pictures by resource path, read once; a path without a picture file is remembered as none, so
// a missing sprite costs neither a file lookup nor a log line per frame.
std::shared_ptr<const Texture> Picture(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<const Texture>> known;
    if (path.empty()) return nullptr;
    const std::optional<std::filesystem::path> file = SafePath::Resolve(Resources::DataRoot(), path + ".png");
    if (!file) return nullptr;
    // The lock is held through the load, so two threads asking for one picture cannot both read
    // it.
    std::lock_guard lock(mutex);
    if (const auto it = known.find(*file); it != known.end()) return it->second;
    std::error_code ec;
    std::shared_ptr<const Texture> picture = std::filesystem::is_regular_file(*file, ec) ? TextureResources::Load(path) : nullptr;
    known.emplace(*file, picture);
    return picture;
}

// What Draw samples: a texture, or none for a plain colour, and the part of it to stretch over the
// area. The pointer does not own the texture, so the caller keeps it alive during the call.
struct Source {
    const Texture* texture = nullptr;
    Rect uv{0.f, 0.f, 1.f, 1.f};
};

uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 1.f) * 255.f)); }

// Blends the colour, multiplied by the texture when there is one, over the screen. With a texture
// the area must have positive width and height, as the sampling divides by both. Only the first
// three bytes of a screen pixel are written.
void Draw(Texture& screen, Rect area, Color color, const Source& source) {
    const int w = screen.width();
    const int h = screen.height();
    // Edges are rounded to whole pixels and cut to the screen: an area from x 10.4 to 20.6 fills
    // pixels 10 to 20.
    const int x0 = std::max(0, static_cast<int>(std::lround(area.xMin())));
    const int y0 = std::max(0, static_cast<int>(std::lround(area.yMin())));
    const int x1 = std::min(w, static_cast<int>(std::lround(area.xMax())));
    const int y1 = std::min(h, static_cast<int>(std::lround(area.yMax())));
    if (x1 <= x0 || y1 <= y0 || !(color.a > 0.f)) return;
    const int bpp = screen.BytesPerPixel();
    std::vector<uint8_t>& px = screen.Pixels();
    const uint8_t r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
    const int alpha = Channel(color.a);
    const Texture* tex = source.texture;
    const int tbpp = tex != nullptr ? tex->BytesPerPixel() : 0;
    for (int y = y0; y < y1; ++y) {
        uint8_t* out = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * static_cast<size_t>(bpp)];
        int ty = 0;
        if (tex != nullptr) {
            // Samples at the pixel's centre, measured against the unrounded area. A centre can
            // fall exactly on the far edge, as with an area from 0 to 10.5; v is then 1 and the
            // row one past the last, which the clamp pulls back. It also holds a uv range beyond 0
            // to 1 at the edge texels.
            const float v = source.uv.y + source.uv.height * ((static_cast<float>(y) + 0.5f - area.y) / area.height);
            ty = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(tex->height()))), 0, tex->height() - 1);
        }
        for (int x = x0; x < x1; ++x, out += bpp) {
            int sr = r, sg = g, sb = b, sa = alpha;
            if (tex != nullptr) {
                const float u = source.uv.x + source.uv.width * ((static_cast<float>(x) + 0.5f - area.x) / area.width);
                const int tx = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(tex->width()))), 0, tex->width() - 1);
                const uint8_t* t = &tex->Pixels()[(static_cast<size_t>(ty) * static_cast<size_t>(tex->width()) + static_cast<size_t>(tx)) *
                                                  static_cast<size_t>(tbpp)];
                sr = sr * t[0] / 255;
                sg = sg * t[1] / 255;
                sb = sb * t[2] / 255;
                if (tbpp == 4) sa = sa * t[3] / 255;
            }
            if (sa >= 255) {
                out[0] = static_cast<uint8_t>(sr);
                out[1] = static_cast<uint8_t>(sg);
                out[2] = static_cast<uint8_t>(sb);
            } else if (sa > 0) {
                // Adding 127 rounds to the nearest value: 150 at alpha 100 over 0 is 58.8 and
                // gives 59.
                out[0] = static_cast<uint8_t>((sr * sa + out[0] * (255 - sa) + 127) / 255);
                out[1] = static_cast<uint8_t>((sg * sa + out[1] * (255 - sa) + 127) / 255);
                out[2] = static_cast<uint8_t>((sb * sa + out[2] * (255 - sa) + 127) / 255);
            }
        }
    }
}

}  // namespace

std::vector<Graphic*> InterfaceScreen::DrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        const GameObject* parent = canvas->gameObject()->Parent();
        // Collect reaches a nested canvas from its root; listing it here too would draw its
        // graphics twice. Its own sortingOrder has no effect.
        if (parent != nullptr && parent->GetComponentInParent<Canvas>() != nullptr) continue;   // drawn with its root
        roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (Canvas* canvas : roots) Collect(*canvas->gameObject(), out);
    return out;
}

std::vector<GameObject*> InterfaceScreen::ElementsAt(Vector2 screen) {
    std::vector<GameObject*> found;
    const std::vector<Graphic*> order = DrawOrder();
    // The last drawn lies on top, so walking backwards puts the top element first, which is the
    // one ElementAt returns.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        const RectTransform* rt = g->gameObject()->GetComponent<RectTransform>();
        if (rt == nullptr || !UiRaycast::GroupsLetRaycastsThrough(*g->gameObject()) || UiRaycast::ScaledToNothing(*g->gameObject())) continue;
        const Rect r = UiRaycast::ScreenRect(*rt);
        if (screen.x >= r.xMin() && screen.x <= r.xMax() && screen.y >= r.yMin() && screen.y <= r.yMax())
            found.push_back(g->gameObject());
    }
    return found;
}

GameObject* InterfaceScreen::ElementAt(Vector2 screen) {
    const std::vector<GameObject*> found = ElementsAt(screen);
    return found.empty() ? nullptr : found.front();
}

void InterfaceScreen::Paint(Texture& screen) {
    for (Graphic* g : DrawOrder()) {
        if (!g->IsActiveAndEnabled() || dynamic_cast<Text*>(g) != nullptr) continue;
        const RectTransform* rt = g->gameObject()->GetComponent<RectTransform>();
        if (rt == nullptr || UiRaycast::ScaledToNothing(*g->gameObject())) continue;
        Rect area = UiRaycast::ScreenRect(*rt);
        Color color = g->color;
        color.a *= CanvasGroup::EffectiveAlpha(*g->gameObject());
        Source source;
        // Owns the picture until Draw is done, since source holds only the bare pointer.
        std::shared_ptr<const Texture> picture;
        if (const auto* image = dynamic_cast<const Image*>(g)) {
            picture = image->runtimeSprite ? image->runtimeSprite->texture() : Picture(image->sprite);
            // A filled image shows the left share of its rectangle.
            const float fill = std::clamp(image->fillAmount, 0.f, 1.f);
            // Both widths are cut by the same share, so the picture is cropped, not squeezed: at
            // 0.25 an image 200 pixels wide draws its left quarter on 50 pixels.
            source.uv.width = fill;
            area.width *= fill;
        } else if (const auto* raw = dynamic_cast<const RawImage*>(g)) {
            picture = raw->runtimeTexture ? raw->runtimeTexture : Picture(raw->texture);
            source.uv = raw->uvRect;
        }
        source.texture = picture.get();
        // An empty texture has no texel to sample, so the plain colour is drawn instead.
        if (source.texture != nullptr && (source.texture->width() == 0 || source.texture->height() == 0)) source.texture = nullptr;
        if (!(area.width > 0.f) || !(area.height > 0.f)) continue;
        Draw(screen, area, color, source);
    }
}

void InterfaceScreen::Install() { ScreenPixels::SetPainter(&InterfaceScreen::Paint); }

}  // namespace eng
