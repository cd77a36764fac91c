// Component memory: every size and alignment a component class may have, through many objects made
// and destroyed, keeps each component's own bytes to itself.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// A component whose payload of N bytes is filled with a pattern from its seed.
template <size_t N, size_t Align = alignof(std::max_align_t)>
class Payload : public eng::Component {
public:
    explicit Payload(uint8_t s) : seed(s) {
        for (size_t i = 0; i < N; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    }
    bool Intact() const {
        for (size_t i = 0; i < N; ++i)
            if (bytes[i] != static_cast<uint8_t>(seed + i * 7)) return false;
        return true;
    }
    bool Aligned() const { return reinterpret_cast<uintptr_t>(this) % Align == 0; }

    uint8_t seed;
    alignas(Align) std::array<uint8_t, N> bytes{};
};

struct Made {
    eng::GameObject* object;
    std::function<bool()> intact;
    std::function<bool()> aligned;
};

template <class T>
Made MakeOne(uint8_t seed) {
    auto* go = eng::GameObject::Create("P" + std::to_string(seed));
    T* c = go->AddComponent<T>(seed);
    return {go, [c] { return c->Intact(); }, [c] { return c->Aligned(); }};
}

TEST(ComponentMemory, ComponentsOfEverySizeAndAlignmentKeepTheirBytesAcrossReuse) {
    auto log = eng::LogCapture::Start();
    eng::Engine engine;
    using Maker = Made (*)(uint8_t);
    const std::vector<Maker> kinds = {&MakeOne<Payload<1>>,       &MakeOne<Payload<17>>,     &MakeOne<Payload<200>>,
                                      &MakeOne<Payload<900>>,     &MakeOne<Payload<1024>>,   &MakeOne<Payload<3000>>,
                                      &MakeOne<Payload<8, 64>>,   &MakeOne<Payload<100, 128>>, &MakeOne<Payload<5000, 256>>};
    std::vector<Made> live;
    uint8_t seed = 1;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 40; ++i)
            for (Maker make : kinds) live.push_back(make(seed++));
        // Every other one goes, so the next round reuses freed memory between live components.
        std::vector<Made> kept;
        for (size_t i = 0; i < live.size(); ++i) {
            if (i % 2 == 0) eng::Destroy(live[i].object);
            else kept.push_back(live[i]);
        }
        engine.Step();
        live = kept;
        for (const Made& m : live) {
            ASSERT_TRUE(m.intact()) << "round " << round;
            ASSERT_TRUE(m.aligned()) << "round " << round;
        }
    }
    log->Stop();
}

}  // namespace
