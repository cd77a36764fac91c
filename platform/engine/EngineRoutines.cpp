// Stepping, stopping and releasing routines.
#include "platform/engine/EngineState.h"

#include <exception>

namespace eng::detail {

void Lifecycle::ReleaseFrames(RoutineState& r) {
    auto frames = std::move(r.stack);
    r.stack.clear();
    r.owner = nullptr;
    r.wait = {};
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) it->destroy();
}

void Lifecycle::StopState(RoutineState& r) {
    if (r.status == RoutineStatus::Running) r.status = RoutineStatus::Stopped;
    r.owner = nullptr;
    if (r.running == 0 && !r.stack.empty()) ReleaseFrames(r);
}

void Lifecycle::StopRoutinesOf(Component& c) {
    if (c.routines.empty()) return;
    auto list = std::move(c.routines);
    c.routines.clear();
    for (const auto& r : list) StopState(*r);
}

void Lifecycle::Resume(EngineState& s, const std::shared_ptr<RoutineState>& r) {
    if (r->status != RoutineStatus::Running || r->stack.empty() || r->running > 0) return;
    std::shared_ptr<RoutineState> keep = r;   // the owner may drop it while it runs
    keep->wait = {};
    ++keep->running;
    {
        CallScope scope;
        keep->stack.back().resume();
    }
    --keep->running;
    (void)s;
    if (keep->status != RoutineStatus::Running && keep->running == 0) ReleaseFrames(*keep);
}

bool Lifecycle::WaitReady(EngineState& s, const Wait& w) {
    const int64_t frame = s.time.frameCount;
    switch (w.kind) {
        case WaitKind::NextFrame: return frame > w.frame;
        case WaitKind::ScaledTime: return frame > w.frame && s.time.scaledUs >= w.deadlineUs;
        case WaitKind::RealTime: return frame > w.frame && RealMicros(s) >= w.deadlineUs;
        case WaitKind::Until: return frame > w.frame && (!w.predicate || w.predicate());
        case WaitKind::Poll: return !w.predicate || w.predicate();
        default: return false;
    }
}

// Over the routines as the phase began: ones started during it are appended, and none leaves the
// list before the frame ends, so each is reached by its place and kept alive by the list.
void Lifecycle::ResumeWhere(EngineState& s, bool (*ready)(EngineState&, const RoutineState&)) {
    for (size_t i = 0, n = s.routines.size(); i < n && i < s.routines.size(); ++i) {
        RoutineState* r = s.routines[i].get();
        if (r->status != RoutineStatus::Running || r->running > 0 || r->stack.empty()) continue;
        bool go = false;
        // A wait condition is game code: it may stop its own routine (by disabling its object, say).
        // Counting it as running keeps the frames, and the condition itself, alive until it returns.
        ++r->running;
        try {
            go = ready(s, *r);
        } catch (const std::exception& e) {
            LogFailure("Routine wait condition", r->owner && r->owner->owner ? r->owner->owner->name : "", e.what());
            if (r->status == RoutineStatus::Running) r->status = RoutineStatus::Failed;
        } catch (...) {
            LogFailure("Routine wait condition", "", "unknown exception");
            if (r->status == RoutineStatus::Running) r->status = RoutineStatus::Failed;
        }
        --r->running;
        if (r->status != RoutineStatus::Running) {
            if (r->running == 0 && !r->stack.empty()) ReleaseFrames(*r);
            continue;
        }
        if (go) Resume(s, s.routines[i]);
    }
}

}  // namespace eng::detail
