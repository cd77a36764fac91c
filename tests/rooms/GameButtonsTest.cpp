#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "economy/EconomyTemplateTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "rooms/decoration/DecorationSlotPopup.h"
#include "rooms/stores/StoreTemplateTypes.h"
#include "tests/rooms/ButtonChecks.h"
#include "tests/shell/SpineTestSupport.h"

namespace bm::test {
namespace {

// The game's popup and cell templates that hold animated buttons, and how many each holds.
struct ButtonTemplate {
    const char* path;
    size_t buttons;
};
void PrintTo(const ButtonTemplate& c, std::ostream* os) { *os << c.path; }

// Registered in the order the game meets them: the main room's decoration popup first, then the
// stores, then the rewards and the shop, so a registration that depends on coming first shows here.
class GameTemplateButtons : public SpineWorld, public ::testing::WithParamInterface<ButtonTemplate> {
protected:
    void SetUp() override {
        SpineWorld::SetUp();
        log->Clear();
        RegisterDecorationPopupTemplateTypes();
        RegisterStoreTemplateTypes();
        RegisterEconomyTemplateTypes();
    }
};

TEST_P(GameTemplateButtons, EveryButtonHasTheContainerItSquashesAndShakes) {
    const auto asset = eng::Resources::Load<eng::Template>(GetParam().path);
    ASSERT_NE(asset, nullptr);
    eng::GameObject* copy = eng::Instantiate(*asset);
    ASSERT_NE(copy, nullptr);
    const std::vector<TuftButton*> buttons = TuftButtonsUnder(*copy);
    ASSERT_EQ(buttons.size(), GetParam().buttons);
    for (TuftButton* button : buttons) ExpectAnimated(*engine, *button);
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Data, GameTemplateButtons,
                         ::testing::Values(ButtonTemplate{"Popups/DecorationSlotPopup", 2},
                                           ButtonTemplate{"Popups/SliderStoreBuyPopup", 2},
                                           ButtonTemplate{"Popups/SliderStoreReloadPopup", 1},
                                           ButtonTemplate{"Popups/DecorationCells/FurnitureCell", 1},
                                           ButtonTemplate{"Popups/DecorationCells/FloorCell", 1},
                                           ButtonTemplate{"Popups/DecorationCells/BackgroundCell", 1}),
                         [](const ::testing::TestParamInfo<ButtonTemplate>& info) {
                             std::string name = info.param.path;
                             return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
}  // namespace bm::test
