#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "shell/widgets/TuftButton.h"

namespace bm::test {

// Every animated button on `root` and below it, inactive ones too.
inline std::vector<TuftButton*> TuftButtonsUnder(eng::GameObject& root) {
    std::vector<TuftButton*> out = root.GetComponents<TuftButton>();
    for (eng::GameObject* child : root.Children()) {
        const std::vector<TuftButton*> below = TuftButtonsUnder(*child);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

// The button animates as the game's buttons do: a press squashes its container and sinks its body,
// a release brings both back, and a refusing shake swings the container left first and settles it
// where it was. `engine` steps 0.05 s frames.
inline void ExpectAnimated(eng::Engine& engine, TuftButton& button) {
    SCOPED_TRACE(button.gameObject()->name);
    ASSERT_NE(button.containerRectTransform, nullptr) << "a button without a container neither squashes nor shakes";
    eng::RectTransform& container = *button.containerRectTransform;
    const eng::Vector2 place = container.anchoredPosition;
    const eng::Vector2 rest = button.bodyRectTransform != nullptr ? button.bodyRectTransform->anchoredPosition : eng::Vector2{};
    eng::PointerEventData pointer;
    button.OnPointerDown(pointer);
    if (button.bodyRectTransform != nullptr) {
        EXPECT_EQ(button.bodyRectTransform->anchoredPosition, rest + button.buttonPressedBodyOffset);
    }
    engine.StepFor(0.05);
    EXPECT_NEAR(container.transform().localScale.x, button.buttonSquashValues.x, 1e-4f);
    EXPECT_NEAR(container.transform().localScale.y, button.buttonSquashValues.y, 1e-4f);
    button.OnPointerUp(pointer);
    engine.StepFor(0.1);
    EXPECT_NEAR(container.transform().localScale.x, 1.f, 1e-4f);
    if (button.bodyRectTransform != nullptr) {
        EXPECT_EQ(button.bodyRectTransform->anchoredPosition, rest);
    }
    button.HoritzontalShakeEffect();
    engine.StepFor(0.05);
    EXPECT_LT(container.anchoredPosition.x, place.x) << "the shake swings left first";
    engine.StepFor(0.3);
    EXPECT_NEAR(container.anchoredPosition.x, place.x, 1e-3f);
    EXPECT_NEAR(container.anchoredPosition.y, place.y, 1e-3f);
}

}  // namespace bm::test
