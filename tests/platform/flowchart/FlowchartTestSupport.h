#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/DialogInput.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/flowchart/SayDialog.h"
#include "platform/flowchart/Writer.h"

namespace flowcharttest {

// A fresh engine on a simulated device clock, a fresh runtime and the log captured.
class FlowchartWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::DeviceClock::Simulate(eng::DateTime(2024, 3, 5, 12, 0, 0, eng::DateTimeKind::Utc), eng::TimeSpan::Zero());
        engine = std::make_unique<eng::Engine>();
        eng::ResetFlowchartRuntimeForTests();
        logs = eng::LogCapture::Start();
    }
    void TearDown() override {
        logs->Stop();
        engine.reset();
        eng::ResetFlowchartRuntimeForTests();
        eng::DeviceClock::UseSystem();
    }

    // The flowchart of a JSON text; fails the test when it is refused.
    eng::Flowchart* Make(const std::string& json) {
        const auto parsed = eng::ParseJson(json);
        EXPECT_TRUE(parsed.has_value()) << json;
        if (!parsed) return nullptr;
        auto made = eng::FlowchartTemplate::Parse(*parsed, "Test");
        EXPECT_NE(made, nullptr) << json;
        return made ? made->Instantiate() : nullptr;
    }

    // A say dialog whose writer writes at once, with a dialog input on its object.
    eng::SayDialog* MakeSayDialog(const std::string& name = "SayDialog") {
        eng::GameObject* object = eng::GameObject::Create(name);
        eng::Writer* writer = object->AddComponent<eng::Writer>();
        writer->writingSpeed = 0.f;
        object->AddComponent<eng::DialogInput>();
        return object->AddComponent<eng::SayDialog>();
    }

    void Tap(eng::SayDialog* dialog) { dialog->gameObject()->GetComponent<eng::DialogInput>()->Tap(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }

    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::LogCapture> logs;
};

}  // namespace flowcharttest
