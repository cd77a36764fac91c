/*
 * Runs the menu and purchase commands against a small shop and checks what is offered, what is
 * charged and how each command describes itself. SetUp writes the catalogue and texts, resets the
 * static state and builds one menu dialog. Most tests describe commands as JSON; Flowchart turns
 * that into a runnable flowchart, ExecuteBlock runs its block "Init", and the commands fill the
 * dialog, whose options the test reads back. Offer bundles this path for store menus, and Texts
 * flattens the options for comparison. Localization, the flowchart runtime and NarrativeAssets
 * keep static state, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "narrative/NarrativeCommands.h"
#include "narrative/dialogue/MenuCommands.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "platform/engine/Engine.h"
#include "platform/flowchart/FlowchartRuntime.h"
#include "platform/flowchart/FlowchartTemplate.h"
#include "services/localization/Localization.h"
#include "tests/economy/trading/TradingTestSupport.h"

namespace bm::test {
namespace {

// The trading world's catalogue ("Shop" offers products 12, 13 and 15 and services 1 to 3; the
// items hold at most 5), texts for the entries' name and description keys, and a game menu dialog
// named "Choices" with two option templates, "Plain" (0) and "Generic" (1).
class StoreMenus : public TradingWorld {
protected:
    // The data files are written before the static state is reset, so that whatever is loaded
    // afterwards reads this test's shop and texts. The engine has to exist before the dialog's
    // game object is created.
    void SetUp() override {
        TradingWorld::SetUp();
        WriteCatalogue();
        WriteTexts({{"Cake_Name", "Cake"}, {"Cake_Desc", "sweet"}, {"Tea_Name", "Tea"}, {"Tea_Desc", "hot"},
                    {"Cook_Name", "Cooking"}, {"Cook_Desc", "a meal"}, {"Leave", "Goodbye"}});
        Localization::ResetForTests();
        eng::ResetFlowchartRuntimeForTests();
        NarrativeAssets::ResetForTests();
        engine = std::make_unique<eng::Engine>();
        // Makes the command types named in the tests' JSON, such as "QuarnStoreMenu" and "TryBuy",
        // known to the template parser. It follows the runtime reset, so the reset cannot undo it.
        RegisterNarrativeCommands();
        MutableProduct(12).nameKey = "Cake_Name";
        MutableProduct(12).descriptionKey = "Cake_Desc";
        MutableProduct(15).nameKey = "Tea_Name";
        MutableProduct(15).descriptionKey = "Tea_Desc";
        // The catalogue hands out services as const, so the cast is what lets the test give one
        // its text keys; for products MutableProduct does the same.
        const_cast<ServiceObject*>(Catalogue()->GetService(1))->nameKey = "Cook_Name";
        const_cast<ServiceObject*>(Catalogue()->GetService(1))->descriptionKey = "Cook_Desc";
        menu = eng::GameObject::Create("Choices")->AddComponent<QuarnMenuDialog>();
        // Store menu commands number these templates from 1 and use 0 for "none given": a
        // genericDialogPrefab of 2 selects index 1, "Generic". Texts prints the index, not that
        // number.
        menu->optionTemplates = {"Plain", "Generic"};
    }
    // Undoes SetUp in reverse: the engine goes first, while the state its objects may still use
    // exists, and the base world goes last.
    void TearDown() override {
        engine.reset();
        NarrativeAssets::ResetForTests();
        eng::ResetFlowchartRuntimeForTests();
        Localization::ResetForTests();
        TradingWorld::TearDown();
    }
    // Keys and texts are stored in two files and matched by position only: "Cake_Desc" is the
    // second key in the index file, so its text "sweet" must be the second value in the language
    // file. Filling both arrays in one loop keeps them aligned.
    void WriteTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
        nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
        for (const auto& [key, text] : rows) {
            keys.push_back(key);
            values.push_back(text);
        }
        const nlohmann::json language = {{"languageCode", "en"}, {"languageHeader", "English"}, {"languageEnName", "English"},
                                         {"languageOrig", "English"}, {"languageDirection", "ltr"}, {"fontTTF", ""}, {"fontGtx", ""}};
        WriteData("Localization", {{"indexLanguage", {{"Keys", keys}, {"Language", {language}}}},
                                   {"fallbackLanguageObject", "Lingrove/language_en"}, {"supportedLanguages", nlohmann::json::array()},
                                   {"selectedLanguage", 0}, {"fallbackLanguage", 0}});
        WriteData("Lingrove/language_en", {{"index", 0}, {"languageCode", "en"}, {"languageHeader", "en"}, {"language", "en"},
                                           {"languageOrig", "en"}, {"languageDirection", "ltr"}, {"fontTTF", ""}, {"fontGtx", ""},
                                           {"Values", values}});
    }
    // A game flowchart whose block "Init" holds the given commands, with the blocks "A" and "B".
    QuarnFlowchart* Flowchart(const nlohmann::json& commands, const nlohmann::json& variables = nlohmann::json::array()) {
        // A braced list becomes a JSON object when each of its elements is a pair starting with a
        // string, and an array otherwise. So {{"name", "A"}} is one block, while the list around
        // the three blocks is an array. Blocks "A" and "B" have no commands and serve as targets.
        const nlohmann::json record = {{"name", "Talk"}, {"variables", variables},
                                       {"blocks", {{{"name", "Init"}, {"commands", commands}}, {{"name", "A"}}, {{"name", "B"}}}}};
        auto made = eng::FlowchartTemplate::Parse(record, "Talk");
        // A record that does not parse fails the test with its full text. Null is then returned,
        // so a caller can stop before running anything.
        EXPECT_NE(made, nullptr) << record.dump();
        return made ? made->Instantiate<QuarnFlowchart>() : nullptr;
    }
    // Runs a store menu over `options` (the command's own fields besides) and hands back the options shown.
    std::vector<eng::MenuDialog::Option> Offer(nlohmann::json command) {
        // The command is a copy taken by value, so the fields shared by the store menu tests can
        // be added without touching the caller's data.
        command["type"] = "QuarnStoreMenu";
        command["Store"] = "Shop";
        command["setMenuDialog"] = "Choices";
        // The explicit array matters: braces around a single json value may be read as a copy of
        // that value instead of a list holding it.
        QuarnFlowchart* flowchart = Flowchart(nlohmann::json::array({command}));
        if (flowchart == nullptr) return {};
        flowchart->ExecuteBlock("Init");
        return menu->Options();
    }
    // Joins text and template index, so one comparison covers the wording, the template, the order
    // and the number of options. "Tea" on template 0 becomes "Tea @0".
    static std::vector<std::string> Texts(const std::vector<eng::MenuDialog::Option>& options) {
        std::vector<std::string> out;
        for (const auto& o : options) out.push_back(o.text + " @" + std::to_string(o.templateIndex));
        return out;
    }

    std::unique_ptr<eng::Engine> engine;
    // Owned by its game object, not by the fixture, so it must not be used once that object is
    // destroyed.
    QuarnMenuDialog* menu = nullptr;
};

// Product 12 costs 30, product 13 has a price of two amounts shown as "30 5", and service 1 costs
// 2. The price is appended in its own tag, even where the option's text has no placeholder for it,
// as in "Second".
TEST_F(StoreMenus, ProductsBelowTheirTopShowNameDescriptionAndPriceAndServicesAlwaysTheirPrice) {
    const auto options = Offer({{"itemIds", {{{"itemIds", 12}, {"text", "<Name> - <Description>"}, {"block", "A"}},
                                             {{"itemIds", 13}, {"text", "Second"}}}},
                                {"servicesIds", {{{"itemIds", 1}, {"text", "<Name>: <Description>"}, {"block", "B"}}}}});
    EXPECT_EQ(Texts(options), (std::vector<std::string>{"Cake - sweet<price>30</price> @0", "Second<price>30 5</price> @0",
                                                          "Cooking: a meal<price>2</price> @0"}));
    // Stops here on a wrong count, because the lines below index into the list. Option 1 was given
    // no block, so its target is not looked at.
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].targetBlock->BlockName(), "A");
    EXPECT_EQ(options[2].targetBlock->BlockName(), "B");
}

// The option's number is the catalogue index of what it sells, for its name as for its price:
// "Shop" lists 12, 13, 15, and 15 is not its third entry's position.
TEST_F(StoreMenus, AnOptionsNumberNamesTheCatalogueEntryForItsNameAsForItsPrice) {
    // Number 2 is also the zero-based position of product 15 in the shop's list. A lookup by
    // position would therefore show "Tea" a second time instead of dropping the option.
    const auto options = Offer({{"itemIds", {{{"itemIds", 15}, {"text", "<Name>"}}, {{"itemIds", 2}, {"text", "<Name>"}}}}});
    EXPECT_EQ(Texts(options), (std::vector<std::string>{"Tea<price>19</price> @0"}));
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "the product option 2 names no catalogue product"), 1) << "left out, logged";
}

// One row of the ownership table: how much of product 12's item is held, the switches and
// templates set on the menu, and the option texts expected, in the form Texts gives them.
struct OwnedCase {
    const char* name;
    int owned;            // of 5 at most
    // showIfUnlocked belongs to the single product option, adBehave to the whole menu command.
    bool showIfUnlocked, adBehave;
    // Numbered from 1, with 0 for none. The first is set on the option, the other two on the
    // command.
    int dialogPrefab, premiumDialogPrefab, genericDialogPrefab;
    // Empty when the option is expected to be left out.
    std::vector<std::string> shown;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of a dump of its bytes.
void PrintTo(const OwnedCase& c, std::ostream* os) { *os << c.name; }
class OwnedProducts : public StoreMenus, public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(OwnedProducts, AreListedByTheirAmountAndTemplates) {
    const OwnedCase& c = GetParam();
    // Entry 2 is the item that product 12 sells. The amount is set before the menu runs, because
    // the command decides then what to list.
    Entry(2)->SetAmount(c.owned);
    const auto options = Offer({{"itemIds", {{{"itemIds", 12}, {"text", "<Name>"}, {"showIfUnlocked", c.showIfUnlocked},
                                              {"dialogPrefab", c.dialogPrefab}}}},
                                {"adBehave", c.adBehave},
                                {"premiumDialogPrefab", c.premiumDialogPrefab},
                                {"genericDialogPrefab", c.genericDialogPrefab}});
    EXPECT_EQ(Texts(options), c.shown);
}

// The price is shown while less than 5 are owned and dropped at 5, where the option itself
// disappears unless showIfUnlocked is set. The template is the option's own, else the premium one,
// else index 0: own 1 with premium 2 gives @0, and premium 2 alone gives @1. With showIfUnlocked
// the generic template takes over, so 2 owned and generic 2 give @1. With adBehave as well, an
// option with nothing owned keeps its template, and with generic 0 there is nothing to switch to,
// so @0 stays.
INSTANTIATE_TEST_SUITE_P(
    Table, OwnedProducts,
    ::testing::Values(OwnedCase{"BelowTopDefaultTemplate", 0, false, false, 0, 0, 2, {"Cake<price>30</price> @0"}},
                      OwnedCase{"BelowTopPremiumTemplate", 4, false, false, 0, 2, 1, {"Cake<price>30</price> @1"}},
                      OwnedCase{"OwnTemplateBeatsPremium", 1, false, false, 1, 2, 2, {"Cake<price>30</price> @0"}},
                      OwnedCase{"AtTopLeftOut", 5, false, false, 0, 0, 2, {}},
                      OwnedCase{"AtTopShownWithoutPriceAsGeneric", 5, true, false, 0, 0, 2, {"Cake @1"}},
                      OwnedCase{"AtTopWithAdsGenericWhenUnlocked", 5, true, true, 0, 0, 2, {"Cake @1"}},
                      OwnedCase{"BelowTopShowIfUnlockedGoesGeneric", 2, true, false, 0, 0, 2, {"Cake<price>30</price> @1"}},
                      OwnedCase{"WithAdsNotOwnedKeepsItsTemplate", 0, true, true, 0, 0, 2, {"Cake<price>30</price> @0"}},
                      OwnedCase{"NoGenericTemplateKeepsItsOwn", 5, true, false, 0, 0, 0, {"Cake @0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreMenus, UnavailableEntriesAreLeftOutAndFreeOptionsAnnounceThemselvesEach) {
    MutableProduct(12).available = false;
    const_cast<ServiceObject*>(Catalogue()->GetService(1))->available = false;
    int announced = 0;
    const eng::Subscription heard = QuarnStoreMenu::onEnableMultiMenu().Subscribe([&announced] { ++announced; });
    // Both shop entries are unavailable, so only the two free options remain. The first has no
    // template of its own and takes the generic 2, index 1; the second names template 1, index 0.
    const auto options = Offer({{"itemIds", {{{"itemIds", 12}, {"text", "<Name>"}}}},
                                {"servicesIds", {{{"itemIds", 1}, {"text", "<Name>"}}}},
                                {"genericOptions", {{{"text", "{%Leave}"}, {"block", "B"}}, {{"text", "<Name>"}, {"dialogPrefab", 1}}}},
                                {"genericDialogPrefab", 2}});
    // A free option's "<Name>" stands for the text of its own text taken as a key.
    EXPECT_EQ(Texts(options), (std::vector<std::string>{"Goodbye @1", "[<Name>] @0"}));
    // One announcement for each free option shown; the two entries left out add none.
    EXPECT_EQ(announced, 2);
}

TEST_F(StoreMenus, AVisitedBlockAndAFlagVariableHideTheirOptions) {
    // Three ways to hold an option back: "Again" is hidden once its block has run, "Hidden" by the
    // variable "secret" being true, while "Locked" is still listed but cannot be chosen because
    // "open" is false.
    QuarnFlowchart* flowchart = Flowchart(
        {{{"type", "QuarnStoreMenu"}, {"Store", "Shop"}, {"setMenuDialog", "Choices"}, {"menuTitle", "Pick, {$who}"},
          {"genericOptions", {{{"text", "Again"}, {"block", "A"}, {"hideIfVisited", true}},
                              {{"text", "Hidden"}, {"block", "B"}, {"hideThisOption", {{"variable", "secret"}}}},
                              {{"text", "Locked"}, {"block", "B"}, {"interactable", {{"variable", "open"}}}}}}}},
        {{{"key", "secret"}, {"type", "bool"}, {"value", true}}, {{"key", "open"}, {"type", "bool"}, {"value", false}},
         {{"key", "who"}, {"type", "string"}, {"value", "Pip"}}});
    ASSERT_NE(flowchart, nullptr);
    // Must come before "Init", since the visit is checked when the menu is built. The block is
    // empty and exists only to be counted as visited.
    flowchart->ExecuteBlock("A");   // visited once
    flowchart->ExecuteBlock("Init");
    ASSERT_EQ(menu->Options().size(), 1u);
    EXPECT_EQ(menu->Options()[0].text, "Locked");
    EXPECT_FALSE(menu->Options()[0].interactable);
    EXPECT_EQ(menu->Title(), "Pick, Pip");
    EXPECT_TRUE(menu->gameObject()->ActiveSelf());
}

// A purchase goes through the store's checked purchase, one unit per run.
TEST_F(StoreMenus, TryBuyBuysOneUnitPerRunAndBranchesOnTheOutcome) {
    // TryBuy opens a conditional section like an If: the commands up to Else run after a purchase,
    // those between Else and End after a refusal. The two counters record which branch each run
    // took.
    QuarnFlowchart* flowchart = Flowchart(
        {{{"type", "TryBuy"}, {"Store", "Shop"}, {"itemIds", 12}, {"product", true}},
         {{"type", "SetVariable"}, {"variable", "bought"}, {"operator", "+="}, {"value", 1}},
         {{"type", "Else"}},
         {{"type", "SetVariable"}, {"variable", "refused"}, {"operator", "+="}, {"value", 1}},
         {{"type", "End"}}},
        {{{"key", "bought"}, {"type", "int"}}, {{"key", "refused"}, {"type", "int"}}});
    ASSERT_NE(flowchart, nullptr);
    // With a top of 1 the first purchase fills the item, so the second run has to be refused.
    Entry(2)->SetTopAmount(1, false);   // a one-of item
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(Entry(2)->GetAmount(), 1);
    EXPECT_EQ(Entry(0)->GetAmount(), 1000 - 30);
    flowchart->ExecuteBlock("Init");   // owned now: the second run buys nothing and charges nothing
    EXPECT_EQ(Entry(2)->GetAmount(), 1);
    EXPECT_EQ(Entry(0)->GetAmount(), 1000 - 30);
    // Two runs, one in each branch: the first bought, the second was refused.
    EXPECT_EQ(flowchart->GetValue<int32_t>("bought"), 1);
    EXPECT_EQ(flowchart->GetValue<int32_t>("refused"), 1);

    Entry(3)->SetAmount(0);
    QuarnFlowchart* renewable = Flowchart({{{"type", "TryBuy"}, {"Store", "Shop"}, {"itemIds", 15}, {"product", true}}, {{"type", "End"}}});
    renewable->ExecuteBlock("Init");
    renewable->ExecuteBlock("Init");
    EXPECT_EQ(Entry(5)->GetAmount(), 2) << "one unit for each run";
    // 1000 - 30 for the one cake, less 2 * 19 for two units of product 15, leaves 932.
    EXPECT_EQ(Entry(0)->GetAmount(), 1000 - 30 - 2 * 19);
}

// A TryBuy command given as JSON, whether evaluating it should buy, and the summary expected for
// it.
struct TryBuyCase {
    const char* name;
    nlohmann::json command;
    bool bought;
    const char* summary;
};
void PrintTo(const TryBuyCase& c, std::ostream* os) { *os << c.name; }
class Purchases : public StoreMenus, public ::testing::WithParamInterface<TryBuyCase> {};

TEST_P(Purchases, AreAttemptedOnlyWithAStoreAndANumber) {
    const TryBuyCase& c = GetParam();
    // The command is loaded straight from its properties, without a flowchart or block, so only
    // its own checks are exercised.
    eng::Properties properties(c.command, "test");
    TryBuy command;
    command.Load(properties);
    // Read before EvaluateCondition, because evaluating the condition is what carries out the
    // purchase.
    const int before = Entry(1)->GetAmount() + Entry(0)->GetAmount();
    EXPECT_EQ(command.EvaluateCondition(), c.bought);
    if (!c.bought) {
        EXPECT_EQ(Entry(1)->GetAmount() + Entry(0)->GetAmount(), before) << "nothing is charged";
    }
    EXPECT_EQ(command.GetSummary(), c.summary);
}

// An unknown store is reported like a missing one. Number 40 is no product at all, while 14 has a
// name in the catalogue but is not among the shop's 12, 13 and 15: its summary is complete and
// only the purchase is refused. The last row leaves out "product", which then counts as false, so
// 9 is looked up as a service.
INSTANTIATE_TEST_SUITE_P(
    Table, Purchases,
    ::testing::Values(TryBuyCase{"NoNumber", {{"Store", "Shop"}, {"product", true}}, false, "Error: No product/service selected"},
                      TryBuyCase{"NoStore", {{"itemIds", 12}, {"product", true}}, false, "Error: No store selected"},
                      TryBuyCase{"UnknownStore", {{"Store", "Nowhere"}, {"itemIds", 12}, {"product", true}}, false,
                                 "Error: No store selected"},
                      TryBuyCase{"NoSuchProduct", {{"Store", "Shop"}, {"itemIds", 40}, {"product", true}}, false, "Shop(Invalid Product ID)"},
                      TryBuyCase{"NotInThisStore", {{"Store", "Shop"}, {"itemIds", 14}, {"product", true}}, false,
                                 "Store: \"Shop\" Product: \"Entry4\""},
                      TryBuyCase{"AService", {{"Store", "Shop"}, {"itemIds", 1}, {"product", false}}, true,
                                 "Store: \"Shop\" Service: \"Cooking\""},
                      TryBuyCase{"NoSuchService", {{"Store", "Shop"}, {"itemIds", 9}}, false, "Shop(Invalid Service ID)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreMenus, TheMenuCommandAddsAChoiceFromItsTemplateToTheDialogItNames) {
    // Here menuButton is the template index itself, so 1 gives @1, unlike the store menu's
    // numbers, which start at 1. The second command hides its option with a plain true, where
    // other tests use a variable.
    QuarnFlowchart* flowchart = Flowchart({{{"type", "QuarnMenu"}, {"text", "Go to {$place}"}, {"targetBlock", "A"},
                                            {"setMenuDialog", "Choices"}, {"menuTitle", "Where?"}, {"menuButton", 1}},
                                           {{"type", "QuarnMenu"}, {"text", "Stay"}, {"targetBlock", "B"}, {"setMenuDialog", "Choices"},
                                            {"hideThisOption", true}}},
                                          {{{"key", "place"}, {"type", "string"}, {"value", "the pond"}}});
    ASSERT_NE(flowchart, nullptr);
    flowchart->ExecuteBlock("Init");
    EXPECT_EQ(Texts(menu->Options()), (std::vector<std::string>{"Go to the pond @1"}));
    EXPECT_EQ(menu->Title(), "Where?");
    EXPECT_EQ(eng::MenuDialog::ActiveMenuDialog(), menu);
    EXPECT_FALSE(flowchart->HasExecutingBlocks()) << "the command goes on at once";

    // A dialog of its own that is not there, and no other: nothing to add to, and the block still goes on.
    QuarnFlowchart* lost = Flowchart({{{"type", "QuarnMenu"}, {"text", "Lost"}, {"targetBlock", "A"}, {"setMenuDialog", "Gone"}}});
    // The active dialog is cleared and the only one there is gets destroyed, so nothing can stand
    // in for "Gone". The step lets the destruction take effect before the command runs; menu must
    // not be used after it.
    eng::MenuDialog::SetActiveMenuDialog(nullptr);
    menu->gameObject()->SetActive(false);
    eng::Destroy(menu->gameObject());
    engine->Step();
    lost->ExecuteBlock("Init");
    EXPECT_FALSE(lost->HasExecutingBlocks());
    EXPECT_EQ(log->Count(eng::LogLevel::Error, "there is no menu dialog"), 1);
}

// A command as JSON and the one-line summary expected from it.
struct SummaryCase {
    const char* name;
    nlohmann::json command;
    const char* summary;
};
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }
class MenuSummaries : public StoreMenus, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(MenuSummaries, SayWhatTheCommandOffers) {
    const SummaryCase& c = GetParam();
    // The block is never run: the summary comes from the parsed command alone.
    QuarnFlowchart* flowchart = Flowchart(nlohmann::json::array({c.command}));
    ASSERT_NE(flowchart, nullptr);
    EXPECT_EQ(flowchart->FindBlock("Init")->CommandList().front()->GetSummary(), c.summary);
}

// The menu text is localised in the summary, so "{%Leave}" appears as "Goodbye". For a store menu
// the options are counted by kind, and a kind without entries is not mentioned.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuSummaries,
    ::testing::Values(SummaryCase{"MenuWithoutTarget", {{"type", "QuarnMenu"}, {"text", "Hi"}}, "Error: No target block selected"},
                      SummaryCase{"MenuWithoutText", {{"type", "QuarnMenu"}, {"targetBlock", "A"}}, "Error: No button text selected"},
                      SummaryCase{"Menu", {{"type", "QuarnMenu"}, {"text", "{%Leave}"}, {"targetBlock", "A"}}, "\"Goodbye\" : A"},
                      SummaryCase{"StoreMenuWithoutStore", {{"type", "QuarnStoreMenu"}}, "Error: No store selected"},
                      SummaryCase{"StoreMenu",
                                  {{"type", "QuarnStoreMenu"}, {"Store", "Shop"}, {"itemIds", {{{"itemIds", 12}}, {{"itemIds", 13}}}},
                                   {"genericOptions", {{{"text", "Leave"}}}}},
                                  "Store: \"Shop\" (2 Items) (1 Generic options)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreMenus, TheStoreMenuIsLocalisedUnderItsFlowchartsIdAndListsItsBlocks) {
    QuarnFlowchart* flowchart = Flowchart({{{"type", "QuarnStoreMenu"}, {"Store", "Shop"}, {"menuTitle", "Buy?"}, {"itemId", 4},
                                            {"itemIds", {{{"itemIds", 12}, {"block", "A"}}}},
                                            {"servicesIds", {{{"itemIds", 1}, {"block", "B"}}}},
                                            {"genericOptions", {{{"text", "x"}, {"block", "A"}}}}}});
    ASSERT_NE(flowchart, nullptr);
    // The command list holds base pointers, and the string id, the text methods and the option
    // lists belong to the concrete command.
    auto* command = dynamic_cast<QuarnStoreMenu*>(flowchart->FindBlock("Init")->CommandList().front().get());
    ASSERT_NE(command, nullptr);
    // Built from the flowchart's name "Talk" and the command's itemId 4. Changing either gives
    // another id, under which existing translations would not be found.
    EXPECT_EQ(command->GetStringId(), "MENU.Talk.4");
    EXPECT_EQ(command->GetStandardText(), "Buy?");
    // The standard text is the menu title, so replacing it also changes the description.
    command->SetStandardText("Kaufen?");
    EXPECT_EQ(command->GetDescription(), "Kaufen?");
    std::vector<eng::Block*> blocks;
    // Blocks are gathered from products, then services, then free options, and repeats are kept:
    // "A" is the target of two options and appears twice.
    command->GetConnectedBlocks(blocks);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0]->BlockName(), "A");
    EXPECT_EQ(blocks[1]->BlockName(), "B");
    EXPECT_EQ(blocks[2]->BlockName(), "A");
    // getIndex gives the position in the command's own list, not the catalogue number, and -1 for
    // a number that is not listed.
    EXPECT_EQ(command->itemIds.getIndex(12), 0);
    EXPECT_EQ(command->itemIds.getIndex(13), -1);
    EXPECT_TRUE(command->servicesIds.containsId(1));
}

}  // namespace
}  // namespace bm::test
