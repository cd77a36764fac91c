#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/PointerInputModule.h"
#include "platform/ui/RectTransform.h"

namespace {

using eng::GameObject;

class Heard : public eng::PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(eng::PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(eng::PointerEventData&) override { log->push_back("up"); }
    void OnPointerClick(eng::PointerEventData&) override { log->push_back("click"); }
    void OnBeginDrag(eng::PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(eng::PointerEventData& d) override { log->push_back("drag " + std::to_string(int(d.delta.x))); }
    void OnEndDrag(eng::PointerEventData&) override { log->push_back("end"); }
};

// A 100 x 80 screen whose left half is an image that hears the pointer.
class PointerInput : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::SetResolution(100, 80);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->sizeDelta = {100.f, 80.f};
        GameObject* half = GameObject::Create("Half", canvas);
        auto* rect = half->AddComponent<eng::RectTransform>();
        rect->sizeDelta = {50.f, 80.f};
        rect->anchoredPosition = {-25.f, 0.f};
        half->AddComponent<eng::Image>();
        half->AddComponent<Heard>()->log = &log;
        GameObject::Create("Input")->AddComponent<eng::PointerInputModule>();
    }
    void TearDown() override { eng::Screen::ResetForTests(); }
    eng::Engine engine{eng::Engine::Options{.stepped = true, .stepSeconds = 0.05}};
    std::vector<std::string> log;
};

TEST_F(PointerInput, ATapOnAnElementPressesReleasesAndClicksIt) {
    eng::Input::InjectPointerDown(20.f, 40.f);
    engine.Step();
    eng::Input::InjectPointerUp(20.f, 40.f);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
    log.clear();
    eng::Input::InjectPointerDown(80.f, 40.f);
    engine.Step();
    eng::Input::InjectPointerUp(80.f, 40.f);
    engine.Step();
    EXPECT_TRUE(log.empty()) << "a press beside every element is the world's";
}

TEST_F(PointerInput, AMoveBeyondTheThresholdDragsAndIsNoClick) {
    eng::Input::InjectPointerDown(10.f, 40.f);
    engine.Step();
    eng::Input::InjectPointerMove(14.f, 40.f);
    engine.Step();
    eng::Input::InjectPointerMove(30.f, 40.f);
    engine.Step();
    eng::Input::InjectPointerUp(30.f, 40.f);
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag 16", "end", "up"}));
}

}  // namespace
