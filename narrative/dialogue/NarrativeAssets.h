#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "narrative/dialogue/AssetRecords.h"
#include "platform/engine/Ref.h"

namespace bm {

class QuarnCharacter;
class QuarnFlowchart;
class QuarnMenuDialog;
class QuarnSayDialog;

// The registry that makes the narrative's flowcharts, characters and say and menu dialogs from
// their designer templates: each template is made once per key, the same instance is handed to
// every later request for the key, and CleanSceneNarrativeAssets destroys the flowcharts and
// dialogs made for the scene (characters are kept). An instance whose object went with its scene
// is made again on the next request. Main thread only.
class NarrativeAssets {
public:
    static constexpr const char* flowchartRouteOnResources = "FlowvineFlowcharts/{0}";
    static constexpr const char* flowchartRecordName = "FlowchartRecord";
    static constexpr const char* characterRouteOnResources = "FlowvineCharacters/{0}";
    static constexpr const char* characterRecordName = "CharactersRecord";
    static constexpr const char* sayDialogRouteOnResources = "SayDialogs/{0}";
    static constexpr const char* sayDialogRecordName = "SayDialogRecord";
    static constexpr const char* menuDialogRouteOnResources = "FlowvineMenuDialog/{0}";
    static constexpr const char* menuDialogRecordName = "MenuDialogRecord";
    static constexpr const char* DefaultSayDialogTemplate = "Prefabs/SayDialog";
    static constexpr const char* DefaultMenuDialogTemplate = "Prefabs/MenuDialog";
    static constexpr const char* DefaultSayDialogKey = "_DefaultSay_";

    // The route with {0} replaced by the record's name.
    static std::string RecordPath(std::string_view route, std::string_view recordName);

    // The records, each loaded on first use; none when its record file is missing.
    static FlowchartAssetRecord* Flowcharts();
    static CharactersAssetRecord* Characters();
    static SayDialogAssetRecord* Dialogs();
    static QuarnMenuAssetRecord* Menus();

    static QuarnFlowchart* GetActiveFlowchart(std::string_view key);
    static void AssignLastFlowchart(QuarnFlowchart* flowchart);
    static QuarnFlowchart* LastFlowchart();
    static void StopAllBlocksInLastFlowcharts();

    static QuarnCharacter* GetCharacter(std::string_view key);
    static QuarnSayDialog* GetSayDialogue(std::string_view key);
    static QuarnSayDialog* GetDefault(std::string_view key);
    static QuarnMenuDialog* GetMenuDialog(std::string_view key);
    static QuarnMenuDialog* GetDefaultMenuDialog(std::string_view key);
    static std::optional<std::vector<std::string>> GetDialogNames();

    static void ResetAllActiveSayDialogs();
    static void CleanSceneNarrativeAssets();

    // The instances made so far, by key (those whose objects are gone left out).
    static std::vector<std::string> ActiveFlowchartKeys();
    static std::vector<std::string> ActiveDialogKeys();
    static std::vector<std::string> ActiveMenuDialogKeys();
    static std::vector<std::string> ActiveCharacterKeys();

    static void ResetForTests();
};

// The two records that the asset tools keep, loaded on first use: the characters' and the
// flowcharts'.
struct AssetManagementHelper {
    static CharactersAssetRecord* CharacterRecord() { return NarrativeAssets::Characters(); }
    static FlowchartAssetRecord* FlowchartRecord() { return NarrativeAssets::Flowcharts(); }
};

}  // namespace bm
