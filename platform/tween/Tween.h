#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Color.h"

namespace eng {

class Object;
class GameObject;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;

enum class LoopType { Restart, Yoyo };

// What tweens are found and killed by: an object's instance id or a text.
using TweenId = std::variant<std::monostate, int32_t, std::string>;
TweenId IdOf(const Object& object);

namespace detail {
struct TweenNode;
struct TweenAccess;
}

// A handle of a tween. Tweens play on their own from the frame after they are made (advanced once
// per frame after the routines, on scaled time unless SetUpdate(true)); the handle only shapes and
// stops them. A tween put into a sequence is played by the sequence.
//
//   eng::Tweens::AnchorPos(rect, {0, 20}, 0.25f).SetEase(eng::Ease::OutSine);
//   auto s = eng::Tweens::NewSequence().SetId(eng::IdOf(*gameObject()));
//   s.Append(a).Join(b).AppendInterval(1).AppendCallback([] { ... });
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);   // OutQuad unless set
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);   // -1: without end
    Tween& SetId(TweenId id);
    Tween& SetUpdate(bool independentOfTimeScale);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);   // after each loop
    Tween& OnComplete(std::function<void()> fn);       // once, after the last loop
    Tween& OnKill(std::function<void()> fn);           // when it ends in any way

    // Stops it; with `complete`, first puts it at its end and raises OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;     // made and neither finished nor killed
    bool IsComplete() const;
    float Duration() const;    // one loop, without the delay
    bool IsValid() const { return static_cast<bool>(node); }

protected:
    friend class Sequence;
    friend class Tweens;
    friend struct detail::TweenAccess;
    explicit Tween(std::shared_ptr<detail::TweenNode> n) : node(std::move(n)) {}
    std::shared_ptr<detail::TweenNode> node;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(const Tween& tween);                 // after everything so far
    Sequence& Join(const Tween& tween);                   // together with the last added one
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetId(TweenId id) { Tween::SetId(std::move(id)); return *this; }
    Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenNode> n) : Tween(std::move(n)) {}
};

// Makers and finders of the current engine's tweens. A tween made on a component or an object
// (its target) ends silently when that object is destroyed; Kill finds tweens by id or by target.
class Tweens {
public:
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween MoveY(Transform& transform, float endWorldY, float duration);   // the world height only
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Fade(CanvasGroup& group, float end, float duration);
    static Tween ColorTo(Graphic& graphic, Color end, float duration);
    static Sequence NewSequence();

    // Ends every playing tween whose id equals `id` or whose target has that instance id;
    // answers how many. Without `complete` no callback but OnKill runs.
    static int Kill(const TweenId& id, bool complete = false);
    static int KillTarget(const Object& target, bool complete = false) { return Kill(IdOf(target), complete); }
    static int PlayingCount();
    static int PlayingCount(const TweenId& id);

    // One advance of every playing tween; the engine's frame does this after its routines.
    static void Advance(float scaledDelta, float unscaledDelta);
};

}  // namespace eng
