/*
 * Checks two links between the narrative parts and the shared services: a camera drag registers
 * with the root object, and an open menu dialog keeps the back key from bringing up the exit
 * popup.
 */
#include <gtest/gtest.h>

#include "narrative/CameraDrag.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "platform/engine/Input.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

class NarrativeServices : public servicestest::ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        MakeRoot();
    }
};

TEST_F(NarrativeServices, TheCameraDragStoresItselfInTheRootObject) {
    // Null at first, which shows that adding the component is what registers it.
    EXPECT_EQ(bm::Quarn::CameraDrag<bm::CameraDrag>(), nullptr);
    auto* drag = eng::GameObject::Create("Camera")->AddComponent<bm::CameraDrag>();
    EXPECT_EQ(bm::Quarn::CameraDrag<bm::CameraDrag>(), drag);
    EXPECT_EQ(quarn->cameraDrag.Get(), drag);
}

TEST_F(NarrativeServices, AnActiveMenuDialogHoldsTheBackKey) {
    auto* dialog = eng::GameObject::Create("Choices")->AddComponent<bm::QuarnMenuDialog>();
    eng::Input::InjectBackKey();
    Frames(1);
    EXPECT_FALSE(popups->IsAnyPopupOpen());
    // Fatal on purpose, as the next line reads the first entry.
    ASSERT_EQ(popups->menuDialogs.size(), 1u);
    EXPECT_EQ(popups->menuDialogs[0].Get(), dialog);

    // Hiding the dialog is enough to release the key; the same press now opens the popup.
    dialog->gameObject()->SetActive(false);
    eng::Input::InjectBackKey();
    Frames(1);
    EXPECT_TRUE(popups->IsPopupEnabled("AppExitPopup(Clone)"));
}

}  // namespace
