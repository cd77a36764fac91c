/*
 * Builds object trees from JSON templates in a temporary folder and checks the copies they give. A
 * probe component, registered under the type name the JSON uses, takes two references from its
 * values and records what it could see when it woke, which lets the tests judge the order of the
 * build. The fixture registers the types, writes the dialog file, points the resource root at the
 * folder and empties the cache before it creates the engine. Tests with other shapes write their
 * own file beside the dialog and load it by its path without the extension.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "tests/testmain/TestKit.h"

namespace {

// Names a button and a label of its own copy and notes what it saw when it woke.
class Probe : public eng::Component {
public:
    eng::Ref<eng::Button> target;
    eng::Text* label = nullptr;
    // Three outcomes stay apart: this text means Awake never ran, "<no label>" means it ran before
    // the reference was set, and anything else is the label's own text at that moment.
    std::string labelAtAwake = "<not awake>";
    int awakes = 0;

protected:
    void Awake() override {
        ++awakes;
        labelAtAwake = label != nullptr ? label->text : "<no label>";
    }
};

// The paths in the probe's values start below the object that carries it: "Panel/Ok" is the child
// Ok of the root's child Panel.
constexpr const char* kDialog = R"({
  "name": "Dialog",
  "components": [{"type": "Probe", "target": "Panel/Ok", "label": "Panel/Title"}],
  "children": [{"name": "Panel", "localPosition": [0, 5, 0], "children": [
     {"name": "Title", "components": [{"type": "Text", "text": "Hello"}]},
     {"name": "Ok", "components": [{"type": "Button"}]}]}]
})";

void RegisterProbe() {
    eng::TemplateTypes::Register<Probe>("Probe", [](Probe& p, const eng::TemplateValues& v) {
        // Find turns the path stored under the key into a component of the copy being built, so
        // each copy gets its own pointers.
        p.target = v.Find<eng::Button>("target");
        p.label = v.Find<eng::Text>("label");
    });
}

// A second place naming the same type without reading its values: copies made through it would
// lose their references.
void RegisterProbeWithoutValues() { eng::TemplateTypes::Register<Probe>("Probe"); }

class TemplateInstantiation : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterUiTemplateTypes();
        RegisterProbe();
        eng::test::WriteFile(dir.path() / "Popups/Dialog.json", kDialog);
        eng::Resources::SetDataRoot(dir.path());
        // The cache outlives a single test, so a template loaded earlier under the same path must
        // not be handed out here.
        eng::Resources::UnloadAll();
        engine = std::make_unique<eng::Engine>();
    }
    void TearDown() override {
        // The engine goes first, while the loaded templates still exist; the temporary folder goes
        // last, with the fixture's members.
        engine.reset();
        eng::Resources::UnloadAll();
    }
    std::shared_ptr<eng::Template> Dialog() { return eng::Resources::Load<eng::Template>("Popups/Dialog"); }

    eng::test::TempDir dir{"bm-template"};
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(TemplateInstantiation, EachCopyPointsAtItsOwnObjects) {
    const auto asset = Dialog();
    ASSERT_NE(asset, nullptr);
    // One asset serves both copies, so a reference resolved once and kept in the asset would show
    // up as a shared target below.
    eng::GameObject* first = eng::Instantiate(*asset);
    eng::GameObject* second = eng::Instantiate(*asset);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Dialog(Clone)");

    for (eng::GameObject* copy : {first, second}) {
        auto* probe = copy->GetComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        ASSERT_TRUE(probe->target);
        // Ok sits in Panel and Panel in the root, so two steps up must reach this very copy. The
        // label's path has the same depth.
        EXPECT_EQ(probe->target->gameObject()->Parent()->Parent(), copy);
        EXPECT_EQ(probe->label->gameObject()->Parent()->Parent(), copy);
    }
    EXPECT_NE(first->GetComponent<Probe>()->target.Get(), second->GetComponent<Probe>()->target.Get());
}

TEST_F(TemplateInstantiation, ANameRegisteredFromASecondPlaceIsRefusedAndTheFirstStays) {
    auto log = eng::LogCapture::Start();
    RegisterProbe();   // its own place again: a registrar run twice
    EXPECT_EQ(log->Count(eng::LogLevel::Error), 0);
    // This is the same name and type but a different call site, which is what makes it a conflict.
    // One error is logged and the earlier reader stays in use, as the resolved target and label
    // show.
    RegisterProbeWithoutValues();
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "Template type \"Probe\" is registered again"), 1);
    eng::GameObject* copy = eng::Instantiate(*Dialog());
    auto* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->target) << "the registration that reads the values stays";
    EXPECT_EQ(probe->labelAtAwake, "Hello");
}

TEST_F(TemplateInstantiation, ComponentsWakeOnlyOnceTheCopyIsComplete) {
    eng::GameObject* copy = eng::Instantiate(*Dialog());
    auto* probe = copy->GetComponent<Probe>();
    // One wake for each copy: building the children must not wake the root's probe a second time.
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_EQ(probe->labelAtAwake, "Hello");   // the label's values were applied before anything woke
}

TEST_F(TemplateInstantiation, AnInactiveTemplateWakesWhenActivated) {
    eng::test::WriteFile(dir.path() / "Popups/Hidden.json",
                         R"({"name": "Hidden", "active": false, "components": [{"type": "Probe"}]})");
    eng::GameObject* copy = eng::Instantiate(*eng::Resources::Load<eng::Template>("Popups/Hidden"));
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 0);
    // The wake was only put off: activating the root runs it once.
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Probe>()->awakes, 1);
}

TEST_F(TemplateInstantiation, ACopyUnderAParentCanKeepItsLocalPlacement) {
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    holder->transform().localPosition = {100.f, 0.f, 0.f};
    // With false the copy keeps its local placement under the holder. Panel stays at local y 5,
    // and its world x becomes the holder's 100 plus 0.
    eng::GameObject* copy = eng::Instantiate(*Dialog(), holder, false);
    EXPECT_EQ(copy->Parent(), holder);
    eng::GameObject* panel = copy->GetChild(0);
    EXPECT_FLOAT_EQ(panel->transform().localPosition.y, 5.f);
    EXPECT_FLOAT_EQ(panel->transform().position().x, 100.f);
}

TEST_F(TemplateInstantiation, AnUnknownTypeIsLoggedAndTheRestIsBuilt) {
    eng::test::WriteFile(dir.path() / "Popups/Odd.json",
                         R"({"name": "Odd", "components": [{"type": "Teleporter"}, {"type": "Button"}]})");
    const auto log = eng::LogCapture::Start();
    eng::GameObject* copy = eng::Instantiate(*eng::Resources::Load<eng::Template>("Popups/Odd"));
    // The unknown entry comes first in the list, so finding the button afterwards shows that the
    // build went on past it.
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "unknown component type \"Teleporter\""), 1);
    EXPECT_NE(copy->GetComponent<eng::Button>(), nullptr);
    log->Stop();
}

TEST_F(TemplateInstantiation, ATreeOfAnotherShapeIsNoTemplate) {
    // The three shapes are components given as an object instead of a list, a component without a
    // type, and a root that is a list.
    for (const char* text : {R"({"name": "A", "components": {"type": "Button"}})",
                             R"({"name": "B", "components": [{"enabled": true}]})", R"([1, 2])"}) {
        eng::test::WriteFile(dir.path() / "Popups/Bad.json", text);
        // Each round reuses the same path, so the cache is emptied to have the new text read.
        eng::Resources::UnloadAll();
        EXPECT_EQ(eng::Resources::Load<eng::Template>("Popups/Bad"), nullptr) << text;
    }
}

TEST_F(TemplateInstantiation, AReferenceOutsideTheCopyResolvesToNothing) {
    eng::test::WriteFile(dir.path() / "Popups/Lost.json",
                         R"({"name": "Lost", "components": [{"type": "Probe", "target": "Nowhere/Ok"}]})");
    const auto log = eng::LogCapture::Start();
    eng::GameObject* copy = eng::Instantiate(*eng::Resources::Load<eng::Template>("Popups/Lost"));
    // The probe itself is still built; just its reference stays empty, and one warning names the
    // key that failed.
    EXPECT_FALSE(copy->GetComponent<Probe>()->target);
    EXPECT_EQ(log->Count(eng::LogLevel::Warning, "\"target\""), 1);
    log->Stop();
}

}  // namespace
