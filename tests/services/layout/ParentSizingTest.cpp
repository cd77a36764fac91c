/*
 * Checks two components that size a layout from a rectangle higher up the object chain: AutoHeight
 * copies a height into a LayoutElement, and Calcule works out the cell size of a GridLayoutGroup.
 * Chain builds nested objects, SizedRect gives chosen levels a known size, and one engine step
 * lets the component write its result. Levels that must not be read get small sizes, so looking at
 * the wrong level gives a plainly different number. The last test builds a similar arrangement
 * from a JSON template, where components name their targets by path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "services/ServiceTemplateTypes.h"
#include "services/layout/ParentSizing.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

class ParentSizing : public ::testing::Test {
protected:
    void TearDown() override {
        engine.reset();
        eng::Screen::ResetForTests();
    }
    // A chain of objects, each a child of the one before; [0] is the root.
    std::vector<eng::GameObject*> Chain(int length) {
        // The root counts towards the length: in Chain(3), [0] is the grandparent of [2], and in
        // Chain(4) it is the great-grandparent of [3].
        std::vector<eng::GameObject*> chain{eng::GameObject::Create("Level0")};
        for (int i = 1; i < length; ++i)
            chain.push_back(eng::GameObject::Create("Level" + std::to_string(i), chain.back()));
        return chain;
    }
    static eng::RectTransform* SizedRect(eng::GameObject* go, float w, float h) {
        auto* r = go->AddComponent<eng::RectTransform>();
        r->sizeDelta = {w, h};
        return r;
    }
    std::unique_ptr<eng::Engine> engine =
        std::make_unique<eng::Engine>(eng::Engine::Options{.stepped = true, .stepSeconds = 0.05});
};

TEST_F(ParentSizing, AutoHeightTakesTheGrandparentsHeightOnItsFirstFrame) {
    auto chain = Chain(3);
    SizedRect(chain[0], 300.f, 900.f);
    SizedRect(chain[1], 10.f, 20.f);   // the parent's own rectangle is not the one read
    auto* element = chain[2]->AddComponent<eng::LayoutElement>();
    auto* sizing = chain[2]->AddComponent<AutoHeight>();
    // Setting this after AddComponent is early enough, because the sizing waits for the first
    // frame.
    sizing->layoutElementComponent = element;
    EXPECT_FLOAT_EQ(element->preferredHeight, -1.f);   // not before its first frame
    engine->Step();
    EXPECT_FLOAT_EQ(element->preferredHeight, 900.f);
}

// The search starts at the grandparent, chain[1], finds no rectangle there and goes on up to the
// root's 700. Starting at the parent would give 20.
TEST_F(ParentSizing, AutoHeightWithoutAGrandparentRectangleUsesTheNearestAbove) {
    auto chain = Chain(4);
    SizedRect(chain[0], 300.f, 700.f);
    SizedRect(chain[2], 10.f, 20.f);   // the parent: below where the search starts
    auto* element = chain[3]->AddComponent<eng::LayoutElement>();
    chain[3]->AddComponent<AutoHeight>()->layoutElementComponent = element;
    engine->Step();
    EXPECT_FLOAT_EQ(element->preferredHeight, 700.f);
}

TEST_F(ParentSizing, AutoHeightWithNoRectangleAboveLeavesTheElementAlone) {
    // Two levels leave no grandparent at all, so the search has to cope with running out of
    // ancestors. The height then keeps its unset value of -1.
    auto chain = Chain(2);
    auto* element = chain[1]->AddComponent<eng::LayoutElement>();
    chain[1]->AddComponent<AutoHeight>()->layoutElementComponent = element;
    engine->Step();
    EXPECT_FLOAT_EQ(element->preferredHeight, -1.f);
}

struct GridCase {
    const char* name;
    int screenW;
    int screenH;
    eng::Vector2 expectedCell;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class GridCells : public ParentSizing, public ::testing::WithParamInterface<GridCase> {};

// The longer side of the screen decides the split. Landscape halves the width, 800 / 2 - 22 = 378,
// and keeps the height, 600 - 24 = 576; portrait keeps the width, 778, and halves the height, 300
// - 24 = 276.
TEST_P(GridCells, CalculeSplitsTheGreatGrandparentByTheScreenShape) {
    const GridCase c = GetParam();
    eng::Screen::SetResolution(c.screenW, c.screenH);
    auto chain = Chain(4);
    SizedRect(chain[0], 800.f, 600.f);
    // The two levels in between are so small that reading either of them would give a negative
    // cell size once the margins are taken off.
    SizedRect(chain[1], 1.f, 1.f);
    SizedRect(chain[2], 2.f, 2.f);
    auto* grid = chain[3]->AddComponent<eng::GridLayoutGroup>();
    // Spacing and padding come off every cell in full; they are not shared out between the two
    // columns or rows.
    grid->spacing = {10.f, 20.f};
    grid->padding = {.left = 5, .right = 7, .top = 3, .bottom = 1};
    chain[3]->AddComponent<Calcule>()->Grid = grid;
    engine->Step();
    EXPECT_FLOAT_EQ(grid->cellSize.x, c.expectedCell.x);
    EXPECT_FLOAT_EQ(grid->cellSize.y, c.expectedCell.y);
}

// Margins: 10 + 5 + 7 = 22 across, 20 + 3 + 1 = 24 down.
INSTANTIATE_TEST_SUITE_P(Shapes, GridCells,
                         ::testing::Values(GridCase{"landscapeTwoColumns", 1920, 1080, {400.f - 22.f, 600.f - 24.f}},
                                           GridCase{"portraitTwoRows", 1080, 1920, {800.f - 22.f, 300.f - 24.f}},
                                           GridCase{"squareCountsAsPortrait", 1000, 1000, {800.f - 22.f, 300.f - 24.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParentSizing, TemplatesNameTheSizersAndTheirLayoutParts) {
    // The template below names its components by type, so the types are registered before it is
    // loaded.
    RegisterServiceTemplateTypes();
    eng::test::TempDir dir{"bm-sizing"};
    // References are paths below the root that leave out the root's own name: "Viewport/Row", not
    // "List/Viewport/Row". The first two padding numbers count across and the last two down. List
    // is the grandparent of Row and the great-grandparent of Cells, so both sizers read its 800 by
    // 600.
    eng::test::WriteFile(dir.path() / "Popups/List.json", R"({
      "name": "List", "components": [{"type": "RectTransform", "sizeDelta": [800, 600]}],
      "children": [{"name": "Viewport", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Row", "components": [
           {"type": "LayoutElement", "preferredWidth": 50},
           {"type": "AutoHeight", "layoutElementComponent": "Viewport/Row"}],
         "children": [{"name": "Cells", "components": [
           {"type": "GridLayoutGroup", "spacing": [10, 20], "padding": [5, 7, 3, 1]},
           {"type": "Calcule", "Grid": "Viewport/Row/Cells"}]}]}]}]
    })");
    eng::Resources::SetDataRoot(dir.path());
    // Drops whatever was cached under the previous data root, so the load below has to read the
    // new folder.
    eng::Resources::UnloadAll();
    const auto list = eng::Resources::Load<eng::Template>("Popups/List");
    ASSERT_NE(list, nullptr);
    eng::GameObject* copy = eng::Instantiate(*list);
    engine->Step();
    eng::GameObject* row = copy->GetChild(0)->GetChild(0);
    const auto* element = row->GetComponent<eng::LayoutElement>();
    // AutoHeight writes the height alone; the width given in the template survives.
    EXPECT_FLOAT_EQ(element->preferredWidth, 50.f);
    EXPECT_FLOAT_EQ(element->preferredHeight, 600.f);
    const auto* grid = row->GetChild(0)->GetComponent<eng::GridLayoutGroup>();
    EXPECT_FLOAT_EQ(grid->cellSize.x, 800.f - 22.f);   // the default screen is portrait
    EXPECT_FLOAT_EQ(grid->cellSize.y, 300.f - 24.f);
    // The data root is shared by the whole process, so it is pointed back at the usual test data
    // for the tests that run later.
    eng::Resources::SetDataRoot(BM_TEST_DATA_DIR);
}

}  // namespace
}  // namespace bm
