#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTemplateTypes.h"
#include "tests/testmain/TestKit.h"

namespace bm {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// What decides where a finger lands: rectangles, graphics, groups and layouts. Every kind of button
// counts as a plain button; the rest (game behaviour) is left out.
const std::set<std::string>& Shape() {
    static const std::set<std::string> kept{"RectTransform", "Image", "RawImage", "Text", "CanvasGroup",
                                            "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
                                            "LayoutElement", "Canvas"};
    return kept;
}
bool IsButton(const std::string& type) {
    return type == "Button" || type == "QuarnButton" || type == "TuftButton" || type == "MenuDialogButton";
}

// The interface shape of a template node; false when the tree holds no button.
bool ShapeOf(const Json& node, Json& out) {
    bool buttons = false;
    out = Json::object();
    out["name"] = node.value("name", "");
    if (node.contains("active")) out["active"] = node["active"];
    out["components"] = Json::array();
    for (const Json& c : node.value("components", Json::array())) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const std::string type = c["type"].get<std::string>();
        if (IsButton(type)) {
            out["components"].push_back({{"type", "Button"}});
            buttons = true;
        } else if (Shape().contains(type)) {
            out["components"].push_back(c);
        }
    }
    out["children"] = Json::array();
    for (const Json& child : node.value("children", Json::array())) {
        if (!child.is_object()) continue;
        Json shaped;
        buttons = ShapeOf(child, shaped) || buttons;
        out["children"].push_back(shaped);
    }
    return buttons;
}

// The object's path from the template's root, named as the template names it.
std::string PathOf(const eng::GameObject& object, const eng::GameObject& root, const std::string& rootName) {
    std::string path;
    for (const eng::GameObject* o = &object; o != nullptr && o != &root; o = o->Parent()) path = "/" + o->name + path;
    return rootName + path;
}

// The cards a component piles up, front first: paths from the template's root.
std::vector<std::string> Pile(const Json& tree) {
    for (const Json& c : tree.value("components", Json::array()))
        if (c.is_object() && c.contains("cards") && c["cards"].is_array()) {
            std::vector<std::string> cards;
            for (const Json& path : c["cards"])
                if (path.is_string()) cards.push_back(path.get<std::string>());
            return cards;
        }
    return {};
}

// The node at `path` (child names joined by "/") under `root`; null when there is none.
Json* NodeAt(Json& root, const std::string& path) {
    Json* node = &root;
    size_t from = 0;
    while (node != nullptr && from <= path.size()) {
        const size_t slash = std::min(path.find('/', from), path.size());
        const std::string name = path.substr(from, slash - from);
        Json* next = nullptr;
        for (Json& child : (*node)["children"])
            if (child.value("name", "") == name) next = &child;
        node = next;
        from = slash + 1;
    }
    return node;
}

// The paths (child names joined by "/", from the template's root) of the nodes the tree holds
// hidden, outermost first.
void HiddenNodes(const Json& node, const std::string& path, std::vector<std::string>& out) {
    for (const Json& child : node["children"]) {
        const std::string at = path.empty() ? child.value("name", "") : path + "/" + child.value("name", "");
        if (!child.value("active", true)) out.push_back(at);
        HiddenNodes(child, at, out);
    }
}

// What a finger meets in one moment of the template: the tree as it shows then, and which buttons
// are asked about then (by their paths under the root).
struct Turn {
    Json shown;
    std::function<bool(const std::string&)> asks;
};

// Every shown button of the template, on a full screen canvas, that no finger reaches: named by
// its path from the template's root. What the template shows in turn is asked in its turn: the
// cards of a pile come forward each once the ones before it are gone, and a part held hidden (a
// section, a panel) is asked once shown, with what else is hidden left hidden.
std::vector<std::string> UnreachableButtons(const Json& tree) {
    Json shaped;
    if (!ShapeOf(tree, shaped)) return {};
    eng::RegisterUiTemplateTypes();
    const std::string rootName = tree.value("name", "");
    const auto under = [](const std::string& path, const std::string& node) { return path.rfind(node + "/", 0) == 0; };
    const std::vector<std::string> pile = Pile(tree);
    std::vector<Turn> turns;
    for (size_t turn = 0; turn == 0 || turn < pile.size(); ++turn) {
        Json shown = shaped;
        for (size_t gone = 0; gone < turn; ++gone)
            if (Json* card = NodeAt(shown, pile[gone])) (*card)["active"] = false;
        // A button waits for its card's turn; the rest are asked in the first.
        turns.push_back({shown, [pile, turn, under](const std::string& path) {
                             for (size_t i = 0; i < pile.size(); ++i)
                                 if (under(path, pile[i])) return i == turn;
                             return turn == 0;
                         }});
    }
    std::vector<std::string> hidden;
    HiddenNodes(shaped, "", hidden);
    for (const std::string& node : hidden) {
        Json shown = shaped;
        for (size_t slash = node.find('/'); ; slash = node.find('/', slash + 1)) {
            if (Json* shownNode = NodeAt(shown, node.substr(0, slash))) (*shownNode)["active"] = true;
            if (slash == std::string::npos) break;
        }
        turns.push_back({shown, [node, under](const std::string& path) { return under(path, node); }});
    }
    std::vector<std::string> missed;
    for (const Turn& turn : turns) {
        eng::Template asset;
        eng::from_json(turn.shown, asset);
        eng::Engine engine(eng::Engine::Options{.stepped = true, .stepSeconds = 1.0 / 30.0});
        eng::GameObject* screen = eng::GameObject::Create("Screen");
        screen->AddComponent<eng::Canvas>();
        screen->AddComponent<eng::RectTransform>()->sizeDelta = {1080.f, 1920.f};
        eng::GameObject* made = eng::Instantiate(asset, screen, false);
        engine.Step();   // layouts place their children
        std::vector<eng::GameObject*> open{made};
        while (!open.empty()) {
            eng::GameObject* object = open.back();
            open.pop_back();
            if (!object->ActiveInHierarchy()) continue;
            const std::string path = PathOf(*object, *made, "");
            const std::string named = rootName + path;
            if (object->GetComponent<eng::Button>() != nullptr && turn.asks(path.empty() ? path : path.substr(1) + "/") &&
                !eng::PointerEvents::FingerPoint(*object) && std::find(missed.begin(), missed.end(), named) == missed.end())
                missed.push_back(named);
            const std::vector<eng::GameObject*> children = object->Children();
            open.insert(open.end(), children.rbegin(), children.rend());
        }
    }
    return missed;
}

Json Parse(const std::string& text) { return Json::parse(text, nullptr, false); }

TEST(ShippedButtons, EveryShownButtonOfEveryShippedTemplateIsReachedByAFingerAtItsPlace) {
    std::vector<std::string> faults;
    int templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(BM_TEST_DATA_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const Json tree = Parse(eng::test::ReadFile(entry.path()));
        if (!tree.is_object() || !tree.contains("components") || !tree["components"].is_array()) continue;
        ++templates;
        for (const std::string& button : UnreachableButtons(tree))
            faults.push_back(fs::relative(entry.path(), BM_TEST_DATA_DIR).string() + ": " + button);
    }
    EXPECT_GT(templates, 20) << "the data's templates are found";
    std::string list;
    for (const std::string& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << "buttons that a finger at their place misses:" << list;
}

// The check itself, on small trees: what a finger misses, and what it still reaches.
struct ButtonCase {
    const char* name;
    const char* tree;
    std::vector<std::string> missed;
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
class ShippedButtonsCheck : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ShippedButtonsCheck, NamesTheButtonsAFingerMisses) {
    EXPECT_EQ(UnreachableButtons(Parse(GetParam().tree)), GetParam().missed);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ShippedButtonsCheck,
    ::testing::Values(
        ButtonCase{"ButtonWithItsGraphic",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"QuarnButton"}]}]})",
                   {}},
        ButtonCase{"ButtonWithoutAGraphic",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Button"}]}]})",
                   {"P/Ok"}},
        ButtonCase{"GraphicThatTakesNoHits",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image","raycastTarget":false},{"type":"Button"}]}]})",
                   {"P/Ok"}},
        ButtonCase{"LabelHandsTheFingerOn",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}],"children":[
                          {"name":"Label","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},{"type":"Text","text":"Ok"}]}]}]})",
                   {}},
        ButtonCase{"CoveredByTheNextButtonsLabel",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]},
                        {"name":"Close","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}],"children":[
                          {"name":"Label","components":[{"type":"RectTransform"},{"type":"Text","text":"X"}]}]}]})",
                   {"P/Ok"}},
        ButtonCase{"SideBySide",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Ok","components":[{"type":"RectTransform","anchoredPosition":[-150,0]},{"type":"Image"},{"type":"Button"}]},
                        {"name":"Close","components":[{"type":"RectTransform","anchoredPosition":[150,0]},{"type":"Image"},{"type":"Button"}]}]})",
                   {}},
        // A pile drawn with its front card on top: each card's button is reached once those before it are gone.
        ButtonCase{"PileWithItsFrontOnTop",
                   R"({"name":"P","components":[{"type":"RectTransform"},{"type":"Pile","cards":["Cards/A","Cards/B"]}],"children":[
                        {"name":"Cards","components":[{"type":"RectTransform"}],"children":[
                          {"name":"B","components":[{"type":"RectTransform"}],"children":[
                            {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]}]},
                          {"name":"A","components":[{"type":"RectTransform"}],"children":[
                            {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]}]}]}]})",
                   {}},
        // The card behind drawn over the front one hides the front card's button in its own turn.
        ButtonCase{"PileWithItsFrontBehind",
                   R"({"name":"P","components":[{"type":"RectTransform"},{"type":"Pile","cards":["Cards/A","Cards/B"]}],"children":[
                        {"name":"Cards","components":[{"type":"RectTransform"}],"children":[
                          {"name":"A","components":[{"type":"RectTransform"}],"children":[
                            {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]}]},
                          {"name":"B","components":[{"type":"RectTransform"}],"children":[
                            {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]}]}]}]})",
                   {"P/Cards/A/Ok"}},
        // What is hidden at first is asked once shown.
        ButtonCase{"HiddenButtonIsAskedOnceShown",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Ok","active":false,"components":[{"type":"RectTransform"},{"type":"Button"}]}]})",
                   {"P/Ok"}},
        ButtonCase{"HiddenSectionWhoseButtonsCoverEachOther",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Shown","components":[{"type":"RectTransform","anchoredPosition":[0,500]},{"type":"Image"},{"type":"Button"}]},
                        {"name":"Section","active":false,"components":[{"type":"RectTransform"}],"children":[
                          {"name":"Add","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]},
                          {"name":"Take","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]}]}]})",
                   {"P/Section/Add"}},
        // A hidden panel shown over the rest covers it while it shows; what is under it was asked before.
        ButtonCase{"HiddenPanelOverAShownButton",
                   R"({"name":"P","components":[{"type":"RectTransform"}],"children":[
                        {"name":"Ok","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]},
                        {"name":"Notice","active":false,"components":[{"type":"RectTransform","sizeDelta":[600,400]},{"type":"Image"}],"children":[
                          {"name":"Yes","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"Button"}]}]}]})",
                   {}}));

}  // namespace
}  // namespace bm
