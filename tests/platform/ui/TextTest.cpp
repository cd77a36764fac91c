#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using eng::Color32;
using eng::Vector2;

// A label 100 wide and 48 high with its rect's lower-left corner at the object's origin, so with
// size 20 a line holds ten 10-unit cells and each line is 24 high, the first from y 24 to 48.
class RichLabel : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Screen::ResetForTests();
        labelObject = eng::GameObject::Create("Label");
        auto* rt = labelObject->AddComponent<eng::RectTransform>();
        rt->sizeDelta = {100.f, 48.f};
        rt->pivot = {0.f, 0.f};
        label = labelObject->AddComponent<eng::Text>();
    }
    void TearDown() override { eng::Screen::ResetForTests(); }

    eng::Engine engine;
    eng::GameObject* labelObject = nullptr;
    eng::Text* label = nullptr;
};

TEST_F(RichLabel, LinkTagsBecomeLinksOverTheVisibleCharacters) {
    struct Case {
        std::string text;
        bool richText;
        int characters;
        std::vector<std::tuple<std::string, int, int>> links;
    };
    const std::vector<Case> cases = {
        {"See <link=\"https://a.test/x\">terms</link> now", true, 13, {{"https://a.test/x", 4, 8}}},
        {"<b>A</b><link='one'>bc</link><link=two>d</link>", true, 4, {{"one", 1, 2}, {"two", 3, 3}}},
        {"<link=\"a\">open to the end", true, 15, {{"a", 0, 14}}},
        {"<link=\"a\">x<link=\"b\">y</link>", true, 2, {{"a", 0, 0}, {"b", 1, 1}}},
        {"<link=\"empty\"></link>z", true, 1, {{"empty", 0, -1}}},
        {"a<br>b\nc", true, 3, {}},
        {"5 < 6", true, 5, {}},                           // no closing bracket: shown as it is
        {"<link=\"a\">x</link>", false, 18, {}},           // plain text shows its tags
        {"h\xC3\xA9llo \xE2\x82\xAC", true, 7, {}},      // code points, not bytes
    };
    for (const Case& c : cases) {
        label->text = c.text;
        label->richText = c.richText;
        EXPECT_EQ(label->CharacterCount(), c.characters) << c.text;
        const auto& links = label->Links();
        ASSERT_EQ(links.size(), c.links.size()) << c.text;
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].id, std::get<0>(c.links[i])) << c.text;
            EXPECT_EQ(links[i].firstCharacterIndex, std::get<1>(c.links[i])) << c.text;
            EXPECT_EQ(links[i].lastCharacterIndex, std::get<2>(c.links[i])) << c.text;
        }
    }
}

TEST_F(RichLabel, CellsRunFromTheTopLeftAndWrapAtTheRectsWidth) {
    label->text = "0123456789AB\nC<br>D";
    const struct {
        int index;
        float x, y;
    } cells[] = {{0, 0.f, 24.f}, {9, 90.f, 24.f}, {10, 0.f, 0.f}, {11, 10.f, 0.f}, {12, 0.f, -24.f}, {13, 0.f, -48.f}};
    for (const auto& c : cells) {
        const eng::Rect r = label->CharacterRect(c.index);
        EXPECT_FLOAT_EQ(r.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(r.y, c.y) << c.index;
        EXPECT_FLOAT_EQ(r.width, 10.f);
        EXPECT_FLOAT_EQ(r.height, 24.f);
    }
    label->fontSize = 40.f;   // a new size lays the text out again: five cells a line
    EXPECT_FLOAT_EQ(label->CharacterRect(5).x, 0.f);
    EXPECT_FLOAT_EQ(label->CharacterRect(5).y, -48.f);
}

TEST_F(RichLabel, TheLinkUnderAScreenPointFollowsTheLabelAndTheCamera) {
    label->text = "ab<link=\"L0\">cd</link>ef<link=\"L1\">gh</link>";   // L0 over x 20..40, L1 over 60..80
    labelObject->transform().SetPosition({500.f, 800.f, 0.f});
    const struct {
        Vector2 at;
        int link;
    } overlay[] = {{{525.f, 830.f}, 0}, {{520.f, 824.f}, 0}, {{540.f, 830.f}, -1}, {{565.f, 847.f}, 1},
                   {{525.f, 848.f}, -1}, {{525.f, 823.f}, -1}, {{25.f, 30.f}, -1}};
    for (const auto& c : overlay) EXPECT_EQ(label->FindIntersectingLink(c.at, nullptr), c.link) << c.at.x << "," << c.at.y;

    // An orthographic camera at (0, 0, -10) showing 1920 units over the 1920-pixel screen: the
    // screen's centre (540, 960) looks at the world's origin.
    auto* cam = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
    cam->transform().SetPosition({0.f, 0.f, -10.f});
    cam->orthographic = true;
    cam->orthographicSize = 960.f;
    labelObject->transform().SetPosition({0.f, 0.f, 0.f});
    EXPECT_EQ(label->FindIntersectingLink({540.f + 25.f, 960.f + 30.f}, cam), 0);
    EXPECT_EQ(label->FindIntersectingLink({525.f, 830.f}, cam), -1);
    cam->orthographicSize = 480.f;   // twice the zoom: half a unit a pixel
    EXPECT_EQ(label->FindIntersectingLink({540.f + 130.f, 960.f + 60.f}, cam), 1);

    // A perspective camera of 90 degrees 960 units before the label also shows 1920 units.
    cam->orthographic = false;
    cam->fieldOfView = 90.f;
    cam->transform().SetPosition({0.f, 0.f, -960.f});
    EXPECT_EQ(label->FindIntersectingLink({540.f + 65.f, 960.f + 30.f}, cam), 1);
}

TEST_F(RichLabel, PaintedColoursAreDrawnOnlyAfterTheRefreshAndANewTextStartsFromTheLabelColour) {
    label->color = eng::Color(1.f, 0.f, 0.f, 1.f);
    label->text = "ab";
    const Color32 red{255, 0, 0, 255};
    const Color32 blue{0, 0, 255, 255};
    EXPECT_EQ(label->DrawnColors(1), (eng::VertexColors{red, red, red, red}));
    label->CharacterColors(1)[2] = blue;
    EXPECT_EQ(label->DrawnColors(1)[2], red);
    label->UpdateVertexData();
    EXPECT_EQ(label->DrawnColors(1), (eng::VertexColors{red, red, blue, red}));
    EXPECT_EQ(label->DrawnColors(0)[2], red);
    label->text = "abc";
    EXPECT_EQ(label->DrawnColors(1)[2], red);
    label->CharacterColors(7)[0] = blue;   // out of range: nothing drawn changes
    label->UpdateVertexData();
    EXPECT_EQ(label->CharacterCount(), 3);
}

}  // namespace
