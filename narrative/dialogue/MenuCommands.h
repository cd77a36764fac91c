#pragma once
#include <string>
#include <vector>

#include "narrative/dialogue/VariableData.h"
#include "platform/core/Event.h"
#include "platform/flowchart/BuiltinCommands.h"
#include "platform/flowchart/Command.h"

namespace eng {
class Block;
class MenuDialog;
}  // namespace eng

namespace bm {

class NStoreObject;

// The menu dialog the menu commands use: the command's own dialog (a menu dialog object by name)
// when it names one, else the narrative assets' dialog of `selectedDialog` when that is given; the
// one taken becomes the package's active menu dialog, which is the one used (none when there is
// none).
eng::MenuDialog* ChooseMenuDialog(const std::string& ownDialog, const std::string& selectedDialog);

// Adds one choice to a menu dialog chosen by name, with its title and option template.
class QuarnMenu : public eng::Command {
public:
    std::string text;
    std::string targetBlock;
    bool hideIfVisited = false;
    BooleanData interactable{true, {}};
    BooleanData hideThisOption{false, {}};
    std::string setMenuDialog;   // the command's own menu dialog, by object name
    std::string menuTitle;
    std::string selectedDialog;
    int menuButton = 0;

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
    std::string GetSummary() const override;
};

// One option of a store menu.
struct ListContainer {
    int itemIds = 0;   // the catalogue index of the product or service (not read for free options)
    std::string text;
    std::string description;
    std::string block;   // run when the option is chosen
    bool hideIfVisited = false;
    BooleanData interactable{true, {}};
    BooleanData hideThisOption{false, {}};
    std::string setMenuDialog;   // not read by the store menu
    int dialogPrefab = 0;        // option template number from 1; 0 or less: the command's default
    bool showIfUnlocked = false;

    ListContainer() = default;
    ListContainer(int itemIds_, std::string text_) : itemIds(itemIds_), text(std::move(text_)) {}
};

struct MasterList {
    std::vector<ListContainer> arrayOptions;
    // The last entry for that number, or -1.
    int getIndex(int item) const;
    bool containsId(int item) const;
};

// Fills a menu dialog with the products and services of a store, each with its price between
// "<price>" and "</price>", then free options. An option's number is the catalogue index of the
// entry it offers, for its name and description as for its price, availability and purchase.
class QuarnStoreMenu : public eng::Command {
public:
    std::string Store;   // the store's name in the trading catalogue
    std::string menuTitle;
    MasterList itemIds;
    MasterList servicesIds;
    MasterList genericOptions;
    std::string selectedDialog;
    bool adBehave = false;
    int genericDialogPrefab = 0;   // option template numbers from 1 (0: not set)
    int premiumDialogPrefab = 0;
    std::string setMenuDialog;
    std::string generalText = "<Name> - <Description>";   // not read by the command
    int itemId = 0;   // the command's id in its flowchart, for its localisation

    // Raised once for every free option offered.
    static eng::Event<>& onEnableMultiMenu();

    void Load(eng::Properties& properties) override;
    void GetReferences(eng::FlowchartReferences& references) const override;
    void OnEnter() override;
    std::string GetSummary() const override;

    // The blocks of the product, then the service, then the free options.
    void GetConnectedBlocks(std::vector<eng::Block*>& list) const;
    const std::string& GetStandardText() const { return menuTitle; }
    void SetStandardText(std::string standardText) { menuTitle = std::move(standardText); }
    const std::string& GetDescription() const { return menuTitle; }
    std::string GetStringId() const;

    // A price (one amount per currency) as the option's text shows it: the amounts above 0 in
    // currency order, "0" when nothing is to pay.
    static std::string PriceText(const std::vector<double>& price);

private:
    NStoreObject* FindStore() const;
};

// A condition that buys one unit of a product or service when it is evaluated: true when paid.
class TryBuy : public eng::Condition {
public:
    std::string Store;
    int itemIds = -1;   // the catalogue index; -1: none
    bool product = false;

    void Load(eng::Properties& properties) override;
    bool EvaluateCondition() override;
    bool HasNeededProperties() const { return !Store.empty() && itemIds != -1; }
    std::string GetSummary() const override;
};

}  // namespace bm
