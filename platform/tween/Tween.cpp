/*
 * Plays tweens held as shared nodes: a handle shapes its node while the registry keeps the same
 * node alive. Making a tween registers it at once; the runner's LateUpdate then calls Advance,
 * which steps the top-level nodes. Step turns elapsed time into a place within one loop and calls
 * Goto, where a value tween writes through its setter and a sequence passes the time on to its
 * children. Ending a node only marks it as killed, and Advance sweeps marked nodes out around its
 * pass.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

TweenId IdOf(const Object& object) { return TweenId(object.GetInstanceID()); }

namespace detail {

struct TweenNode {
    virtual ~TweenNode() = default;

    float duration = 0.f;   // one loop
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    TweenId id;
    int32_t targetId = 0;
    Ref<Object> target;
    // Tells a tween made without a target from one whose target is gone; an empty Ref looks the
    // same in both cases.
    bool hasTarget = false;
    std::function<void()> onUpdate, onStepComplete, onComplete, onKill;

    bool nested = false;
    bool killed = false;
    bool complete = false;
    bool started = false;
    double elapsed = 0.0;   // since it began playing, delay included
    int loopsDone = 0;

    // Total length inside a sequence: one pass of every finite loop.
    float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
    bool TargetGone() const { return hasTarget && !target; }

    // Puts the tween at `t` seconds into one loop (0..duration).
    virtual void Goto(float t) = 0;
    // Back to the beginning of a loop, for a restart.
    virtual void Rewind() { Goto(0.f); }

    // Inside a sequence: the place `t` seconds after the child's own start, delay and loops included.
    void GotoSpan(float t) {
        float local = t - delay;
        // Goto would capture the start value, so a child that has not begun is left untouched; one
        // that has begun goes back to its start.
        if (local < 0.f) {
            if (started) Goto(0.f);
            return;
        }
        started = true;
        if (duration <= 0.f) {
            Goto(0.f);
            return;
        }
        // An endless child counts as one pass, as in Span. With delay 0.5, duration 1 and 2 Yoyo
        // loops, t = 1.8 gives local 1.3, loop 1 and 0.3 into it, mirrored to 0.7.
        const int count = loops < 0 ? 1 : std::max(loops, 1);
        int loop = static_cast<int>(local / duration);
        float in = local - static_cast<float>(loop) * duration;
        // Past its span the child holds the end of its last loop. In the same example t = 3 gives
        // loop 1 and in = 1, mirrored to 0.
        if (loop >= count) {
            loop = count - 1;
            in = duration;
        }
        if (loopType == LoopType::Yoyo && loop % 2 == 1) in = duration - in;
        Goto(in);
    }
};

template <class T>
T Mix(T a, T b, float k) {
    // k is not clamped, so a Back curve can carry the result beyond either end.
    return a + (b - a) * k;
}
template <>
Color Mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

template <class T>
struct ValueTween final : TweenNode {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};
    // Never reset, so later loops start from the same value although the setter has since changed
    // what get returns.
    bool captured = false;

    void Goto(float t) override {
        if (TargetGone()) return;
        if (!captured) {
            from = get();   // the start is the value at the first play, so chained tweens follow on
            captured = true;
        }
        // A zero duration cannot be divided by; it counts as finished, so the end value is set at
        // once.
        const float k = duration > 0.f ? EaseValue(ease, std::clamp(t / duration, 0.f, 1.f)) : 1.f;
        set(Mix(from, to, k));
        if (onUpdate) onUpdate();
    }
};

// A timeline whose children each have a start time. It is itself a node, so one sequence can be
// put into another.
struct SequenceNode final : TweenNode {
    struct Child {
        float at = 0.f;
        std::shared_ptr<TweenNode> tween;       // none for a callback
        std::function<void()> callback;
    };
    std::vector<Child> children;
    float lastStart = 0.f;
    float last = -1.f;   // the sequence time of the previous Goto in this loop

    // Marking the tween nested takes it away from Advance, Kill by id and the counts. Its span is
    // read once, here, so delay and loops must be set before it is added. Appending a (1 s),
    // joining b (2 s) and appending c puts them at 0, 0 and 2.
    void Add(float at, const std::shared_ptr<TweenNode>& tween) {
        tween->nested = true;
        children.push_back({at, tween, {}});
        lastStart = at;
        duration = std::max(duration, at + tween->Span());
    }

    void Goto(float t) override {
        for (auto& child : children) {
            if (child.tween) {
                if (t >= child.at || child.tween->started) child.tween->GotoSpan(t - child.at);
            } else if (child.callback && child.at <= t && (child.at > last || (last < 0.f && child.at <= 0.f))) {
                // Runs as t passes its time: with last = 0.4 and t = 0.6, a callback at 0.5 is
                // raised. On a backward pass t lies below last, so none qualifies.
                child.callback();
            }
        }
        last = t;
        if (onUpdate) onUpdate();
    }

    void Rewind() override {
        // Later children first, so the earliest tween of a property leaves its start value.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (it->tween && it->tween->started) it->tween->GotoSpan(0.f);
        // Lies below every start time, so callbacks at 0 run again in the next loop.
        last = -1.f;
    }
};

struct TweenAccess {
    static Tween Wrap(std::shared_ptr<TweenNode> node) { return Tween(std::move(node)); }
};

// While advancing is set, new tweens go to added, so playing does not grow under the loop in
// Advance.
struct Registry {
    std::vector<std::shared_ptr<TweenNode>> playing;
    std::vector<std::shared_ptr<TweenNode>> added;   // made during an advance
    bool advancing = false;
};

}  // namespace detail

namespace {

using detail::TweenNode;

// Advances the tweens once per frame; lives in the engine's persistent scene.
class TweenRunner final : public Component {
public:
    detail::Registry registry;

private:
    void LateUpdate() override { Tweens::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); }
};

struct RunnerSlot {
    Engine* engine = nullptr;
    Ref<TweenRunner> runner;
};
RunnerSlot& Slot() {
    static RunnerSlot slot;
    return slot;
}

// Finds the current engine's registry; with make, it builds the runner on first use. Counting and
// killing pass false and so create no object. After a change of engine or the loss of the runner,
// the new registry starts empty.
detail::Registry* Current(bool make) {
    RunnerSlot& slot = Slot();
    Engine* engine = Engine::Current();
    if (engine == nullptr) return nullptr;
    if (slot.engine != engine || !slot.runner) {
        if (!make) return nullptr;
        auto* host = GameObject::Create("[Tweens]");
        DontDestroyOnLoad(host);
        slot.runner = host->AddComponent<TweenRunner>();
        slot.engine = engine;
    }
    return &slot.runner->registry;
}

void Register(const std::shared_ptr<TweenNode>& node) {
    detail::Registry* reg = Current(true);
    if (reg == nullptr) {
        Log::Error("Tween made without an engine; it does not play");
        return;
    }
    (reg->advancing ? reg->added : reg->playing).push_back(node);
}

// An unset id must match nothing, or it would equal the unset id of every unnamed tween. An
// int32_t id also finds tweens by the instance id copied from their target.
bool Matches(const TweenNode& node, const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return false;
    if (node.id == id) return true;
    const auto* object = std::get_if<int32_t>(&id);
    return object != nullptr && node.hasTarget && node.targetId == *object;
}

// Ends a tween early, for both Kill functions. killed is set first, so a callback that kills the
// same tween again returns at the check above it and onKill runs once.
void Finish(TweenNode& node, bool complete) {
    if (node.killed) return;
    node.killed = true;
    if (complete && !node.complete) {
        node.complete = true;
        // Puts the tween where its full run would end: 2 Yoyo loops finish at the start, 3 at the
        // far end. Going to duration also raises a sequence's callbacks that lie after its last
        // place.
        if (!node.TargetGone()) node.Goto(node.loopType == LoopType::Yoyo && node.loops % 2 == 0 ? 0.f : node.duration);
        if (node.onComplete) node.onComplete();
    }
    if (node.onKill) node.onKill();
}

// Played to its end.
void Ended(TweenNode& node) {
    node.complete = true;
    node.killed = true;
    if (node.onComplete) node.onComplete();
    if (node.onKill) node.onKill();
}

// One advance of a top-level tween; true while it goes on playing.
bool Step(TweenNode& node, float dt) {
    if (node.killed) return false;
    if (node.TargetGone()) {
        node.killed = true;
        return false;
    }
    node.elapsed += dt;
    const double t = node.elapsed - node.delay;
    if (t < 0.0) return true;
    node.started = true;
    const double d = node.duration;
    const bool endless = node.loops < 0;
    const int count = endless ? 0 : std::max(node.loops, 1);
    // Guards the division below. A tween without length takes one step and ends, even when set to
    // endless loops.
    if (d <= 0.0) {
        node.Goto(0.f);
        if (node.onStepComplete) node.onStepComplete();
        Ended(node);
        return false;
    }
    // A long frame may cross several loops, and each is closed in turn. With d = 1, 3 Restart
    // loops and t = 2.2, loop is 2: Goto(1) and onStepComplete run twice, then the remainder goes
    // to 0.2.
    int loop = static_cast<int>(std::floor(t / d));
    while (node.loopsDone < loop && (endless || node.loopsDone < count)) {
        // The loop that just ended reaches its end before the next one starts.
        const bool backward = node.loopType == LoopType::Yoyo && node.loopsDone % 2 == 1;
        // Without this stop at the exact end, a frame that jumps the boundary would skip the end
        // value and any sequence callback placed there.
        node.Goto(backward ? 0.f : node.duration);
        ++node.loopsDone;
        if (node.onStepComplete) node.onStepComplete();
        if (!endless && node.loopsDone >= count) break;
        if (node.loopType == LoopType::Restart) node.Rewind();
        if (node.killed) return false;
    }
    if (!endless && node.loopsDone >= count) {
        Ended(node);
        return false;
    }
    float in = static_cast<float>(t - static_cast<double>(loop) * d);
    if (node.loopType == LoopType::Yoyo && loop % 2 == 1) in = node.duration - in;
    node.Goto(in);
    return !node.killed;
}

// Registers the tween before the caller has set its ease, delay or id. That works because handle
// and registry share one node, and the first step comes with a later Advance.
template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration, const Object* target) {
    auto node = std::make_shared<detail::ValueTween<T>>();
    node->get = std::move(get);
    node->set = std::move(set);
    node->to = end;
    node->duration = std::max(duration, 0.f);
    if (target != nullptr) {
        node->hasTarget = true;
        node->target = const_cast<Object*>(target);
        node->targetId = target->GetInstanceID();
    }
    Register(node);
    return detail::TweenAccess::Wrap(node);
}

}  // namespace

// Like the other setters, it writes to the shared node and does nothing on an empty handle. The
// curve is read at each Goto, so a change during play shows at the next update.
Tween& Tween::SetEase(Ease e) {
    if (node) node->ease = e;
    return *this;
}
Tween& Tween::SetDelay(float s) {
    if (node) node->delay = std::max(s, 0.f);
    return *this;
}
// Any negative count becomes -1 and 0 becomes 1, so Step and Finish meet either endless or at
// least one loop.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (node) {
        node->loops = loops < 0 ? -1 : std::max(loops, 1);
        node->loopType = type;
    }
    return *this;
}
Tween& Tween::SetId(TweenId id) {
    if (node) node->id = std::move(id);
    return *this;
}
Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (node) node->unscaled = independentOfTimeScale;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (node) node->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (node) node->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (node) node->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (node) node->onKill = std::move(fn);
    return *this;
}
void Tween::Kill(bool complete) {
    if (node) Finish(*node, complete);
}
bool Tween::IsActive() const { return node && !node->killed; }
bool Tween::IsComplete() const { return node && node->complete; }
float Tween::Duration() const { return node ? node->duration : 0.f; }

// The cast relies on NewSequence having supplied the node; an empty handle on either side changes
// nothing. The present duration is the start time, so the tween follows the longest child and any
// interval.
Sequence& Sequence::Append(const Tween& tween) {
    if (auto* seq = static_cast<detail::SequenceNode*>(node.get()); seq && tween.node)
        seq->Add(seq->duration, tween.node);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* seq = static_cast<detail::SequenceNode*>(node.get()); seq && tween.node) seq->Add(seq->lastStart, tween.node);
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* seq = static_cast<detail::SequenceNode*>(node.get()); seq && tween.node)
        seq->Add(std::max(at, 0.f), tween.node);
    return *this;
}
// Moves only the end: a later Append starts after the gap, while Join still uses the last added
// tween's start.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = static_cast<detail::SequenceNode*>(node.get())) seq->duration += std::max(seconds, 0.f);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* seq = static_cast<detail::SequenceNode*>(node.get())) seq->children.push_back({seq->duration, nullptr, std::move(fn)});
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* seq = static_cast<detail::SequenceNode*>(node.get())) {
        seq->children.push_back({std::max(at, 0.f), nullptr, std::move(fn)});
        seq->duration = std::max(seq->duration, at);
    }
    return *this;
}

// These overloads set no target: such tweens are found only by an id given through SetId, and
// whatever the two functions refer to must outlive the tween.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration, nullptr);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, nullptr);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, nullptr);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return MakeValue<Color>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    RectTransform* r = &rect;
    return MakeValue<Vector2>([r] { return r->anchoredPosition; }, [r](Vector2 v) { r->anchoredPosition = v; }, end,
                              duration, rect.gameObject());
}
Tween Tweens::LocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* tr = &transform;
    return MakeValue<Vector3>([tr] { return tr->localPosition; }, [tr](Vector3 v) { tr->localPosition = v; }, end,
                              duration, transform.gameObject());
}
Tween Tweens::MoveY(Transform& transform, float endWorldY, float duration) {
    Transform* tr = &transform;
    return MakeValue<float>([tr] { return tr->position().y; },
                            [tr](float y) {
                                // Read anew at each update, so x and z stay free for other movers.
                                Vector3 p = tr->position();
                                p.y = y;
                                tr->SetPosition(p);
                            },
                            endWorldY, duration, transform.gameObject());
}
Tween Tweens::Scale(Transform& transform, Vector3 end, float duration) {
    Transform* tr = &transform;
    return MakeValue<Vector3>([tr] { return tr->localScale; }, [tr](Vector3 v) { tr->localScale = v; }, end, duration,
                              transform.gameObject());
}
Tween Tweens::Fade(CanvasGroup& group, float end, float duration) {
    CanvasGroup* g = &group;
    return MakeValue<float>([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, end, duration, group.gameObject());
}
Tween Tweens::ColorTo(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return MakeValue<Color>([g] { return g->color; }, [g](Color v) { g->color = v; }, end, duration, graphic.gameObject());
}

// Registered while still empty, so it must be filled before the next advance: with duration 0 and
// no delay it would end there.
Sequence Tweens::NewSequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    node->ease = Ease::Linear;
    Register(node);
    return Sequence(node);
}

int Tweens::Kill(const TweenId& id, bool complete) {
    detail::Registry* reg = Current(false);
    if (reg == nullptr) return 0;
    int count = 0;
    for (auto* list : {&reg->playing, &reg->added}) {
        // Finish runs callbacks that may make tweens and so grow the list; iterating over a copy
        // keeps the loop valid.
        const auto snapshot = *list;
        for (const auto& node : snapshot) {
            if (node->nested || node->killed || !Matches(*node, id)) continue;
            Finish(*node, complete);
            ++count;
        }
    }
    return count;
}

int Tweens::PlayingCount() {
    detail::Registry* reg = Current(false);
    if (reg == nullptr) return 0;
    int count = 0;
    for (auto* list : {&reg->playing, &reg->added})
        for (const auto& node : *list) count += (!node->nested && !node->killed) ? 1 : 0;
    return count;
}

int Tweens::PlayingCount(const TweenId& id) {
    detail::Registry* reg = Current(false);
    if (reg == nullptr) return 0;
    int count = 0;
    for (auto* list : {&reg->playing, &reg->added})
        for (const auto& node : *list) count += (!node->nested && !node->killed && Matches(*node, id)) ? 1 : 0;
    return count;
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    detail::Registry* reg = Current(false);
    // A callback that calls Advance returns here, so no tween is stepped twice in one pass.
    if (reg == nullptr || reg->advancing) return;
    reg->advancing = true;
    // A tween put into a sequence after it was made is played by the sequence only.
    std::erase_if(reg->playing, [](const auto& n) { return n->nested || n->killed; });
    for (size_t i = 0; i < reg->playing.size(); ++i) {
        auto node = reg->playing[i];
        // A callback earlier in this pass may have put this tween into a sequence.
        if (node->nested) continue;
        Step(*node, node->unscaled ? unscaledDelta : scaledDelta);
    }
    std::erase_if(reg->playing, [](const auto& n) { return n->nested || n->killed; });
    // Tweens made during the pass join only now, so their first step comes at the next advance.
    for (auto& n : reg->added)
        if (!n->nested && !n->killed) reg->playing.push_back(std::move(n));
    reg->added.clear();
    reg->advancing = false;
}

}  // namespace eng
