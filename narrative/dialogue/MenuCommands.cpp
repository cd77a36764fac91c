/*
 * Puts choices into the active menu dialog for flowchart commands, and buys from stores as a
 * flowchart condition. Both menu commands first settle on a dialog through ChooseMenuDialog, then
 * show it with Prepare and add options whose texts have had their variables substituted. The store
 * menu also asks the trading catalogue for names, prices and availability, and passes over entries
 * that cannot be offered. When a store, dialog or catalogue entry is missing, the menu commands
 * log it and let the flowchart carry on.
 */
#include "narrative/dialogue/MenuCommands.h"

#include "economy/trading/NStoreObject.h"
#include "economy/trading/TradingManager.h"
#include "framework/clock/NTimeManager.h"
#include "framework/inventory/InventoryItemData.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnFlowchart.h"
#include "narrative/dialogue/QuarnMenuDialog.h"
#include "narrative/dialogue/SubstituteText.h"
#include "platform/core/NumberText.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/flowchart/MenuDialog.h"
#include "platform/ui/Canvas.h"
#include "services/localization/Localization.h"

namespace bm {
namespace {

std::string OwnerName(const eng::Command& command) {
    const eng::Flowchart* f = command.GetFlowchart();
    return f != nullptr ? f->Name() : std::string();
}

void Complain(const eng::Command& command, const std::string& what) {
    const eng::Block* block = command.ParentBlock();
    eng::Log::Error("Flowchart " + OwnerName(command) + ", block " + (block ? block->BlockName() : std::string()) + ", " +
                        command.TypeName() + ": " + what,
                    OwnerName(command));
}

eng::Block* FindBlock(const eng::Command& command, const std::string& name) {
    const eng::Flowchart* flowchart = command.GetFlowchart();
    return flowchart != nullptr && !name.empty() ? flowchart->FindBlock(name) : nullptr;
}

// An option is hidden once its block has run when it hides if visited; else by its own flag.
bool Hidden(bool hideIfVisited, const eng::Block* block, const BooleanData& hideThisOption, const eng::Flowchart* flowchart) {
    // With hideIfVisited set, a block that has run once hides the option whatever its own flag
    // says. An option without a block can't count as visited and falls through to hideThisOption.
    if (hideIfVisited && block != nullptr && block->GetExecutionCount() > 0) return true;
    return hideThisOption.Value(flowchart);
}

// The dialog faces the main camera and shows, with the menu's title when it has one.
void Prepare(eng::MenuDialog& dialog, const std::string& menuTitle, const eng::Flowchart* flowchart) {
    if (auto* quarn = dynamic_cast<QuarnMenuDialog*>(&dialog))
        if (eng::Canvas* canvas = quarn->Canvas()) canvas->worldCamera = eng::Camera::main();
    dialog.SetActive(true);
    // An empty title leaves the dialog's present title as it was, so a command without one doesn't
    // blank what an earlier command set.
    if (!menuTitle.empty()) dialog.SetTitle(SubstituteText::SubstituteVariables(menuTitle, flowchart));
}

// The search resumes behind the inserted text, so a replacement that itself contains the token is
// not replaced again and can't loop for ever. `what` must not be empty, since an empty pattern
// matches at every position.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
}

std::string Localized(const std::string& key) { return Localization::Get(key); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Appends the options under `key` to the list. An absent or null property is no error and adds
// nothing; a wrong type fails the load. An entry that is not an object ends the reading, while the
// entries before it stay in the list.
void ReadOptions(eng::Properties& p, std::string_view key, MasterList& list) {
    const eng::Json* json = p.Find(key);
    if (json == nullptr || json->is_null()) return;
    if (!json->is_array()) {
        p.Fail("the property \"" + std::string(key) + "\" must be a list of options");
        return;
    }
    for (const eng::Json& entry : *json) {
        if (!entry.is_object()) {
            p.Fail("every option of \"" + std::string(key) + "\" must be an object");
            return;
        }
        eng::Properties option(entry, p.Context() + ", " + std::string(key));
        ListContainer made(option.Int("itemIds"), option.Text("text"));
        made.description = option.Text("description");
        made.block = option.Text("block");
        made.hideIfVisited = option.Bool("hideIfVisited");
        made.interactable = BooleanData::Read(option, "interactable", true);
        made.hideThisOption = BooleanData::Read(option, "hideThisOption", false);
        made.setMenuDialog = option.Text("setMenuDialog");
        made.dialogPrefab = option.Int("dialogPrefab");
        made.showIfUnlocked = option.Bool("showIfUnlocked");
        // The entry's own Ok() is checked so that a bad field also fails the outer load; the
        // option is appended either way.
        if (!option.Ok()) p.Fail("an option of \"" + std::string(key) + "\" does not read");
        list.arrayOptions.push_back(std::move(made));
    }
}

void OptionReferences(const MasterList& list, eng::FlowchartReferences& references) {
    for (const ListContainer& option : list.arrayOptions) {
        if (!option.block.empty()) references.blocks.push_back({{}, option.block});
        option.interactable.AddReference(references);
        option.hideThisOption.AddReference(references);
    }
}

// An option template number from 1 as an index from 0; `fallback` when it is not above 0.
int TemplateIndex(int number, int fallback) { return number > 0 ? number - 1 : fallback; }

}  // namespace

// Names are compared with every menu dialog object found, and the last match wins when several
// share the name. If none matches, an error is logged and selectedDialog is tried next. With
// neither name in force the active dialog isn't changed here, and GetMenuDialog alone decides the
// result.
eng::MenuDialog* ChooseMenuDialog(const std::string& ownDialog, const std::string& selectedDialog) {
    eng::MenuDialog* own = nullptr;
    if (!ownDialog.empty()) {
        for (eng::MenuDialog* dialog : eng::GameObject::FindObjectsOfType<eng::MenuDialog>(true))
            if (dialog->gameObject()->name == ownDialog) own = dialog;
        if (own == nullptr) eng::Log::Error("There is no menu dialog named " + ownDialog + "; the selected one is used");
    }
    if (own != nullptr) eng::MenuDialog::SetActiveMenuDialog(own);
    else if (!selectedDialog.empty()) eng::MenuDialog::SetActiveMenuDialog(NarrativeAssets::GetMenuDialog(selectedDialog));
    return eng::MenuDialog::GetMenuDialog();
}

// ---- QuarnMenu -----------------------------------------------------------------------------------

void QuarnMenu::Load(eng::Properties& p) {
    text = p.Text("text");
    targetBlock = p.Text("targetBlock");
    hideIfVisited = p.Bool("hideIfVisited");
    interactable = BooleanData::Read(p, "interactable", true);
    hideThisOption = BooleanData::Read(p, "hideThisOption", false);
    setMenuDialog = p.Text("setMenuDialog");
    menuTitle = p.Text("menuTitle");
    selectedDialog = p.Text("selectedDialog");
    // Counts from 0 and goes to AddOption unchanged, unlike the store menu's template numbers,
    // which start at 1.
    menuButton = p.Int("menuButton");
    if (menuButton < 0) p.Fail("the property \"menuButton\" must not be negative");
}

void QuarnMenu::GetReferences(eng::FlowchartReferences& references) const {
    if (!targetBlock.empty()) references.blocks.push_back({{}, targetBlock});
    interactable.AddReference(references);
    hideThisOption.AddReference(references);
}

void QuarnMenu::OnEnter() {
    const eng::Flowchart* owner = GetFlowchart();
    eng::MenuDialog* dialog = ChooseMenuDialog(setMenuDialog, selectedDialog);
    eng::Block* target = FindBlock(*this, targetBlock);
    // A hidden option is still added, with its hide flag set, so how to treat it is left to the
    // dialog.
    const bool hide = Hidden(hideIfVisited, target, hideThisOption, owner);
    if (dialog != nullptr) {
        Prepare(*dialog, menuTitle, owner);
        dialog->AddOption(SubstituteText::SubstituteVariables(text, owner), interactable.Value(owner), hide, target, menuButton);
    } else {
        Complain(*this, "there is no menu dialog; the option is left out");
    }
    // Runs on both paths, so a missing dialog costs the option but doesn't stop the block.
    Continue();
}

std::string QuarnMenu::GetSummary() const {
    if (targetBlock.empty()) return "Error: No target block selected";
    if (text.empty()) return "Error: No button text selected";
    return Quoted(SubstituteText::SubstituteVariables(text, GetFlowchart())) + " : " + targetBlock;
}

// ---- MasterList ----------------------------------------------------------------------------------

int MasterList::getIndex(int item) const {
    // Walks backwards so that the last duplicate is found: with ids 5, 7, 5, looking for 5 gives
    // index 2. The signed counter lets the loop end below 0 and skip an empty list.
    for (int i = static_cast<int>(arrayOptions.size()) - 1; i >= 0; --i)
        if (arrayOptions[static_cast<size_t>(i)].itemIds == item) return i;
    return -1;
}

bool MasterList::containsId(int item) const { return getIndex(item) >= 0; }

// ---- QuarnStoreMenu ------------------------------------------------------------------------------

eng::Event<>& QuarnStoreMenu::onEnableMultiMenu() {
    static eng::Event<> event;
    return event;
}

void QuarnStoreMenu::Load(eng::Properties& p) {
    Store = p.Text("Store");
    menuTitle = p.Text("menuTitle");
    ReadOptions(p, "itemIds", itemIds);
    ReadOptions(p, "servicesIds", servicesIds);
    ReadOptions(p, "genericOptions", genericOptions);
    selectedDialog = p.Text("selectedDialog");
    adBehave = p.Bool("adBehave");
    genericDialogPrefab = p.Int("genericDialogPrefab");
    premiumDialogPrefab = p.Int("premiumDialogPrefab");
    setMenuDialog = p.Text("setMenuDialog");
    generalText = p.Text("generalText", generalText);
    itemId = p.Int("itemId");
}

void QuarnStoreMenu::GetReferences(eng::FlowchartReferences& references) const {
    OptionReferences(itemIds, references);
    OptionReferences(servicesIds, references);
    OptionReferences(genericOptions, references);
}

NStoreObject* QuarnStoreMenu::FindStore() const { return Store.empty() ? nullptr : TradingManager::GetStore(Store); }

std::string QuarnStoreMenu::PriceText(const std::vector<double>& price) {
    std::string out;
    for (double amount : price) {
        // Written as a negated test so that NaN is left out as well as zero and negative amounts.
        // Amounts 0, 250 and 3 give the texts of 250 and 3 with a space between; 0 and 0 give "0".
        if (!(amount > 0.0)) continue;
        if (!out.empty()) out += " ";
        out += eng::NumberText::FormatDouble(amount);
    }
    return out.empty() ? "0" : out;
}

void QuarnStoreMenu::OnEnter() {
    const eng::Flowchart* owner = GetFlowchart();
    // The dialog is chosen before the store is checked, so the active menu dialog may change even
    // when nothing is offered.
    eng::MenuDialog* dialog = ChooseMenuDialog(setMenuDialog, selectedDialog);
    NStoreObject* store = FindStore();
    if (store == nullptr) {
        Complain(*this, "there is no store named \"" + Store + "\"; nothing is offered");
        Continue();
        return;
    }
    if (dialog == nullptr) {
        Complain(*this, "there is no menu dialog; nothing is offered");
        Continue();
        return;
    }
    // One time is taken for the whole menu, so the prices and availability of its options agree on
    // the same moment.
    const eng::DateTime now = NTimeManager::CurrentTime();
    const auto offer = [&](const ListContainer& option, const std::string& text, int templateIndex) {
        eng::Block* block = FindBlock(*this, option.block);
        dialog->AddOption(text, option.interactable.Value(owner), Hidden(option.hideIfVisited, block, option.hideThisOption, owner),
                          block, templateIndex);
    };

    for (const ListContainer& option : itemIds.arrayOptions) {
        // Runs for each option before its checks, so the dialog is shown even if this one is then
        // passed over; a command with three empty lists doesn't show it at all.
        Prepare(*dialog, menuTitle, owner);
        const ProductObject* product = store->GetProduct(option.itemIds);
        const std::shared_ptr<InventoryItemData> item = product != nullptr ? store->GetInventoryItem(option.itemIds) : nullptr;
        if (product == nullptr || !item) {
            Complain(*this, "the product option " + std::to_string(option.itemIds) +
                                (product == nullptr ? " names no catalogue product" : " names a product without an inventory item") +
                                "; it is not offered");
            continue;
        }
        // Variables are substituted before the name and description go in, so variable marks
        // inside a localised catalogue text stay as they are.
        std::string text = SubstituteText::SubstituteVariables(option.text, owner);
        ReplaceAll(text, "<Name>", Localized(product->nameKey));
        ReplaceAll(text, "<Description>", Localized(product->descriptionKey));
        // Room for more units decides the price tag. Holding 2 with a top amount of 5 adds the
        // price; holding 5 of 5 adds none, and the option is then offered only with
        // showIfUnlocked.
        const bool belowTop = item->HasUnlimitedAmount() || item->GetAmount() < item->TopAmount();
        if (belowTop) text += "<price>" + PriceText(store->getPrice(option.itemIds, now, true)) + "</price>";
        const bool available = store->IsAvailable(option.itemIds, now, true);
        if (!available || (!belowTop && !option.showIfUnlocked)) continue;
        eng::Log::Info("Store menu product " + std::to_string(option.itemIds) + " available: True");
        // The option's own number comes first, then the premium default, then the first template:
        // numbers 3 and 2 give index 2, 0 and 2 give 1, 0 and 0 give 0. The generic template may
        // then replace this for options with showIfUnlocked; with adBehave set it does so only for
        // an unlocked item.
        int templateIndex = TemplateIndex(option.dialogPrefab, TemplateIndex(premiumDialogPrefab, 0));
        // Without a generic template number there is none to switch to: the option keeps its own.
        if (option.showIfUnlocked && genericDialogPrefab > 0 && (!adBehave || item->IsUnlocked()))
            templateIndex = genericDialogPrefab - 1;
        offer(option, text, templateIndex);
    }

    // No inventory item is looked up for services, so there is no top amount to check and each one
    // offered shows its price.
    for (const ListContainer& option : servicesIds.arrayOptions) {
        Prepare(*dialog, menuTitle, owner);
        const ServiceObject* service = store->GetService(option.itemIds);
        if (service == nullptr) {
            Complain(*this, "the service option " + std::to_string(option.itemIds) + " names no catalogue service; it is not offered");
            continue;
        }
        std::string text = SubstituteText::SubstituteVariables(option.text, owner);
        ReplaceAll(text, "<Name>", Localized(service->nameKey));
        ReplaceAll(text, "<Description>", Localized(service->descriptionKey));
        text += "<price>" + PriceText(store->getPrice(option.itemIds, now, false)) + "</price>";
        if (!store->IsAvailable(option.itemIds, now, false)) continue;
        eng::Log::Info("Store menu service " + std::to_string(option.itemIds) + " available: True");
        offer(option, text, TemplateIndex(option.dialogPrefab, TemplateIndex(premiumDialogPrefab, 0)));
    }

    // Free options need no catalogue entry or availability check, and take the generic template
    // number as their default instead of the premium one. The event is raised after the option has
    // gone to the dialog, and for a hidden option too.
    for (const ListContainer& option : genericOptions.arrayOptions) {
        Prepare(*dialog, menuTitle, owner);
        std::string text = SubstituteText::SubstituteVariables(option.text, owner);
        ReplaceAll(text, "<Name>", Localized(option.text));
        offer(option, text, TemplateIndex(option.dialogPrefab, TemplateIndex(genericDialogPrefab, 0)));
        onEnableMultiMenu().Invoke();
    }
    Continue();
}

// Gives one entry per option in menu order. An option without a block name puts a null pointer in
// the list, so callers must check the entries.
void QuarnStoreMenu::GetConnectedBlocks(std::vector<eng::Block*>& list) const {
    for (const MasterList* options : {&itemIds, &servicesIds, &genericOptions})
        for (const ListContainer& option : options->arrayOptions) list.push_back(FindBlock(*this, option.block));
}

// For example "MENU.Intro.12" for itemId 12 in a flowchart whose localisation id is "Intro". Other
// flowchart kinds use their name; without a flowchart the middle part is empty.
std::string QuarnStoreMenu::GetStringId() const {
    const auto* quarn = dynamic_cast<const QuarnFlowchart*>(GetFlowchart());
    const std::string id = quarn != nullptr ? quarn->LocalizationId() : OwnerName(*this);
    return "MENU." + id + "." + std::to_string(itemId);
}

std::string QuarnStoreMenu::GetSummary() const {
    if (Store.empty()) return "Error: No store selected";
    std::string out = "Store: " + Quoted(Store);
    if (!itemIds.arrayOptions.empty()) out += " (" + std::to_string(itemIds.arrayOptions.size()) + " Items)";
    if (!servicesIds.arrayOptions.empty()) out += " (" + std::to_string(servicesIds.arrayOptions.size()) + " Services)";
    if (!genericOptions.arrayOptions.empty()) out += " (" + std::to_string(genericOptions.arrayOptions.size()) + " Generic options)";
    return out;
}

// ---- TryBuy --------------------------------------------------------------------------------------

void TryBuy::Load(eng::Properties& p) {
    Store = p.Text("Store");
    // Defaults to -1, which EvaluateCondition takes as nothing chosen and answers with false
    // before any purchase.
    itemIds = p.Int("itemIds", -1);
    product = p.Bool("product");
}

// One unit per evaluation, through the store's checked purchase.
bool TryBuy::EvaluateCondition() {
    // Evaluating has a side effect: testing the condition twice tries to buy two units.
    NStoreObject* store = Store.empty() ? nullptr : TradingManager::GetStore(Store);
    if (store == nullptr || itemIds == -1) return false;
    return product ? store->buyProduct(itemIds, 1) : store->buyService(itemIds, 1);
}

std::string TryBuy::GetSummary() const {
    const NStoreObject* store = Store.empty() ? nullptr : TradingManager::GetStore(Store);
    if (store == nullptr) return "Error: No store selected";
    if (itemIds == -1) return "Error: No product/service selected";
    if (product) {
        const ProductObject* entry = store->GetProduct(itemIds);
        if (entry == nullptr) return store->storeName + "(Invalid Product ID)";
        return "Store: " + Quoted(store->storeName) + " Product: " + Quoted(entry->name());
    }
    const ServiceObject* entry = store->GetService(itemIds);
    if (entry == nullptr) return store->storeName + "(Invalid Service ID)";
    return "Store: " + Quoted(store->storeName) + " Service: " + Quoted(entry->name);
}

}  // namespace bm
