/*
 * Ties the command names used in flowchart data to the C++ classes that carry them out, through
 * the engine's static command registry. Each call pairs one class, given as the template argument,
 * with the text it is known by. The registry is shared state, so this has to run before a
 * flowchart that uses these names is loaded. The scene components for the tutorial commands are
 * registered in the same pass, so one call sets up both.
 */
#include "narrative/NarrativeCommands.h"

#include "narrative/conversations/ConversationCommands.h"
#include "narrative/dialogue/ActivityCommands.h"
#include "narrative/dialogue/CommandSceneComponents.h"
#include "narrative/dialogue/MenuCommands.h"
#include "narrative/dialogue/PlayAdvertisement.h"
#include "narrative/dialogue/SayCommands.h"
#include "narrative/dialogue/UtilityCommands.h"
#include "platform/flowchart/CommandRegistry.h"

namespace bm {

// A new command class needs its own line here as well as its header above; deriving from the
// command base does not register it.
void RegisterNarrativeCommands() {
    using eng::CommandRegistry;
    // The text is the key that stored flowchart records carry, so it must stay letter for letter
    // the same even if the class is renamed. In this list each text equals its class name.
    CommandRegistry::Register<QuarnSay>("QuarnSay");
    CommandRegistry::Register<QuarnActorSay>("QuarnActorSay");
    CommandRegistry::Register<QuarnConversation>("QuarnConversation");
    CommandRegistry::Register<CallWaitActivity>("CallWaitActivity");
    CommandRegistry::Register<CheckActivityInScene>("CheckActivityInScene");
    CommandRegistry::Register<CheckIfExistActivity>("CheckIfExistActivity");
    CommandRegistry::Register<GetActivityStartAppearDate>("GetActivityStartAppearDate");
    CommandRegistry::Register<GetActivityEndAppearDate>("GetActivityEndAppearDate");
    CommandRegistry::Register<SetActivityStartAppearDate>("SetActivityStartAppearDate");
    CommandRegistry::Register<SetActivityEndAppearDate>("SetActivityEndAppearDate");
    CommandRegistry::Register<ResetAppearDate>("ResetAppearDate");
    CommandRegistry::Register<ResetOverwrittenWaitActivity>("ResetOverwrittenWaitActivity");
    CommandRegistry::Register<HideActivity>("HideActivity");
    CommandRegistry::Register<ChangeToScene>("ChangeToScene");
    CommandRegistry::Register<CallTutorialBlockFunction>("CallTutorialBlockFunction");
    CommandRegistry::Register<SetTutorialBlockState>("SetTutorialBlockState");
    CommandRegistry::Register<PlayAdvertisement>("PlayAdvertisement");
    CommandRegistry::Register<QuarnMenu>("QuarnMenu");
    CommandRegistry::Register<QuarnStoreMenu>("QuarnStoreMenu");
    CommandRegistry::Register<TryBuy>("TryBuy");
    CommandRegistry::Register<SendFirebaseAnalitics>("SendFirebaseAnalitics");
    CommandRegistry::Register<SendVantorAnalitic>("SendVantorAnalitic");
    CommandRegistry::Register<SendAdjustAnalitics>("SendAdjustAnalitics");
    CommandRegistry::Register<QuarnSetLanguage>("QuarnSetLanguage");
    CommandRegistry::Register<QuarnDebugLog>("QuarnDebugLog");
    CommandRegistry::Register<QuarnStopBlockAndResetActiveDialog>("QuarnStopBlockAndResetActiveDialog");
    CommandRegistry::Register<QuarnSavePersistetData>("QuarnSavePersistetData");
    // The commands from here to TriggerConversationFlowchartEnd derive from ConversationCommand
    // and reach the conversation scene through their flowchart.
    CommandRegistry::Register<AddConversationChoice>("AddConversationChoice");
    CommandRegistry::Register<GetConversationChoice>("GetConversationChoice");
    CommandRegistry::Register<GetConvesationDay>("GetConvesationDay");
    CommandRegistry::Register<UpdateConversationDay>("UpdateConversationDay");
    CommandRegistry::Register<SendConversationsAnalytic>("SendConversationsAnalytic");
    CommandRegistry::Register<TriggerConversationLinesTransition>("TriggerConversationLinesTransition");
    CommandRegistry::Register<TriggerConversationFlowchartEnd>("TriggerConversationFlowchartEnd");
    // Derives straight from eng::Command and needs no conversation scene, so it suits other
    // flowcharts too.
    CommandRegistry::Register<SetDateTimeToCurrentTime>("SetDateTimeToCurrentTime");
    // The scene components the tutorial commands may call by name.
    RegisterTutorialComponents();
}

}  // namespace bm
