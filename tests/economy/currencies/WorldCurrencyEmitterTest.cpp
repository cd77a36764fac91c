/*
 * Checks that an emitter pays its amount in the currency it is set to and announces the gain from
 * its own position. Each case combines soft or hard with a world or canvas origin, sends once and
 * compares both balances and the reported start point. A world origin is turned into a screen
 * point by the main camera, while a canvas origin is passed on as it stands.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "economy/currencies/WorldCurrencyEmitter.h"
#include "tests/economy/EconomyTestSupport.h"

namespace bm::test {
namespace {

struct EmitCase {
    const char* name;
    WorldCurrencyEmitter::Type type;
    WorldCurrencyEmitter::Origin origin;
};
void PrintTo(const EmitCase& c, std::ostream* os) { *os << c.name; }

// The fixture already is a test class, so only the parameter interface is added to it.
class WorldCurrencyEmitters : public CurrencyWorld, public ::testing::WithParamInterface<EmitCase> {};

TEST_P(WorldCurrencyEmitters, SendPaysItsCurrencyFromItsOwnPosition) {
    const EmitCase c = GetParam();
    const eng::Camera* camera = MakeMainCamera();
    auto* emitter = eng::GameObject::Create("Emitter")->AddComponent<WorldCurrencyEmitter>();
    emitter->transform().SetPosition({1.f, 2.f, 0.f});
    emitter->amount = 12;
    emitter->type = c.type;
    emitter->origin = c.origin;
    const bool soft = c.type == WorldCurrencyEmitter::Type::Soft;
    // References to the manager's own item pointers, chosen once so that the checks below read the
    // same for both currencies.
    auto& paid = soft ? currencies->softCurrencyVariable : currencies->hardCurrencyVariable;
    auto& other = soft ? currencies->hardCurrencyVariable : currencies->softCurrencyVariable;
    // Amounts are compared with those before the call, so the test does not depend on the starting
    // balances.
    const int before = paid->GetAmount();
    const int otherBefore = other->GetAmount();
    std::vector<eng::Vector3> from;
    auto& event = soft ? currencies->onSoftCurrencyAddedFromPosition : currencies->onHardCurrencyAddedFromPosition;
    // Checks the gain on each call and stores the point; the size check further down then proves
    // that there was exactly one call.
    event.Add([&from](eng::Vector3 at, int value) {
        EXPECT_EQ(value, 12);
        from.push_back(at);
    });

    emitter->SendCurrency();
    EXPECT_EQ(paid->GetAmount(), before + 12);
    // The currency that was not chosen must stay untouched, which would catch a swapped type.
    EXPECT_EQ(other->GetAmount(), otherBefore);
    ASSERT_EQ(from.size(), 1u);
    // The same point (1, 2, 0) gives different results: projected by the camera for World,
    // unchanged for Canvas. An emitter that ignored its origin would therefore fail in one of the
    // two cases.
    const eng::Vector3 expected = c.origin == WorldCurrencyEmitter::Origin::World
                                      ? camera->WorldToScreenPoint({1.f, 2.f, 0.f})
                                      : eng::Vector3{1.f, 2.f, 0.f};
    EXPECT_NEAR(from[0].x, expected.x, 1e-3f);
    EXPECT_NEAR(from[0].y, expected.y, 1e-3f);
}

// All four pairs of the two currencies and the two origins.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldCurrencyEmitters,
    ::testing::Values(EmitCase{"SoftWorld", WorldCurrencyEmitter::Type::Soft, WorldCurrencyEmitter::Origin::World},
                      EmitCase{"SoftCanvas", WorldCurrencyEmitter::Type::Soft, WorldCurrencyEmitter::Origin::Canvas},
                      EmitCase{"HardWorld", WorldCurrencyEmitter::Type::Hard, WorldCurrencyEmitter::Origin::World},
                      EmitCase{"HardCanvas", WorldCurrencyEmitter::Type::Hard, WorldCurrencyEmitter::Origin::Canvas}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bm::test
