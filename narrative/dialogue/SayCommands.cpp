/*
 * Runs the flowchart commands that speak: a plain line, a line of a staged actor, and a scripted
 * conversation. A plain line picks its dialog, prepares its text and moves the flowchart on when
 * the dialog reports the line done. An actor's line first finds and places the actor, then speaks
 * through the same SayLine from a delayed routine, and afterwards dresses the dialog with plate
 * colour, side and name. A conversation hands its whole script to a manager and continues when
 * that ends. The actor lines share one set of statics, which outlives any single command.
 */
#include "narrative/dialogue/SayCommands.h"

#include <regex>

#include "narrative/dialogue/DialogPacingConfigurator.h"
#include "narrative/dialogue/NarrativeAssets.h"
#include "narrative/dialogue/QuarnSayDialog.h"
#include "narrative/dialogue/SubstituteText.h"
#include "narrative/dialogue/QuarnCharacter.h"
#include "narrative/engine/NActivityData.h"
#include "narrative/engine/NActivityDatabase.h"
#include "narrative/engine/NActivityType.h"
#include "narrative/engine/NActorActivityController.h"
#include "narrative/engine/NSceneController.h"
#include "narrative/engine/NSceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/flowchart/Block.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/CustomTag.h"
#include "platform/flowchart/Flowchart.h"
#include "platform/ui/Text.h"
#include "services/localization/Localization.h"

namespace bm {
namespace {

// One set for all actor lines, reachable only through the functions of this source, since it sits
// in an unnamed namespace.
struct ActorSayStatics {
    std::string currentStoryName;
    eng::Event<> onActorSay;
    // The dialog last dressed by WaitTwoFrames, kept to spare a search of the scene; it is dropped
    // once its object is inactive.
    eng::Ref<QuarnSayDialog> enabledQuarnDialog;
    // Set once a parked actor has been brought back. Only ResetForTests clears it, so after that
    // first time no later line parks its actor.
    bool actorPositionSet = false;
};

ActorSayStatics& Statics() {
    static ActorSayStatics statics;
    return statics;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// does not loop: "a" to "aa" turns "aba" into "aabaa". An empty search text would match at every
// position without end, hence the early return.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

// A line with variants has no single text to show, as one is drawn only when it is spoken.
std::string Quoted(const std::string& storyText, const eng::Flowchart* owner) {
    if (storyText.rfind(QuarnSay::VariantMarker, 0) == 0) return " Random say";
    return "\"" + SubstituteText::SubstituteVariables(storyText, owner) + "\"";
}

// The value already in out is the default for a missing key and also stays when the number is
// refused. Valid numbers run from 0 to count - 1, so a count of 4 accepts 3 and fails on 4; count
// must grow with the enum.
template <class E>
void ReadEnum(eng::Properties& p, std::string_view key, E& out, int count) {
    const int value = p.Int(key, static_cast<int>(out));
    if (value < 0 || value >= count) p.Fail("the property \"" + std::string(key) + "\" is out of range");
    else out = static_cast<E>(value);
}

// A missing key quietly gives the fallback, while a value of the wrong shape also fails the load.
// The size is checked before the elements are read.
eng::Vector3 ReadVector(eng::Properties& p, std::string_view key, eng::Vector3 fallback) {
    const eng::Json* v = p.Find(key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number()) {
        p.Fail("the property \"" + std::string(key) + "\" is not three numbers");
        return fallback;
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

}  // namespace

// ---- QuarnSay ------------------------------------------------------------------------------------

void QuarnSay::Load(eng::Properties& properties) {
    eng::Say::Load(properties);
    ownSayDialog = properties.Text("sayDialog");
}

void QuarnSay::NewComponent(std::string storyText_, eng::Character* character_) {
    storyText = std::move(storyText_);
    character = eng::Ref<eng::Character>(character_);
}

// A character set on the command goes before the one FindCharacter looks up.
eng::Character* QuarnSay::SpeakingCharacter() const { return character ? character.Get() : FindCharacter(); }

// True means the line is to be passed over. With a showCount of 2, an executionCount of 1 still
// speaks and 2 does not; showAlways ignores the count.
bool QuarnSay::ValidateShowAlways() const { return !showAlways && executionCount >= showCount; }

// The command's own dialog is applied after the speaker's, so it wins when both can be had. This
// sets only the shared active dialog; the one that speaks the line is chosen in SetLocalSayDialog.
void QuarnSay::SetActiveSayDialog() {
    if (eng::Character* speaker = SpeakingCharacter())
        if (eng::SayDialog* own = speaker->GetSayDialog()) eng::SayDialog::SetActiveSayDialog(own);
    if (!ownSayDialog.empty())
        if (QuarnSayDialog* own = NarrativeAssets::GetSayDialogue(ownSayDialog)) eng::SayDialog::SetActiveSayDialog(own);
}

// The dialog is looked up by name: the speaker's sayDialogName first, then the object name of the
// dialog set on the speaker, then the default key. The result may be null, which SayLine checks.
void QuarnSay::SetLocalSayDialog() {
    std::string name = DefaultDialogKey;
    if (eng::Character* speaker = SpeakingCharacter()) {
        if (!speaker->sayDialogName.empty()) name = speaker->sayDialogName;
        else if (speaker->setSayDialog) name = speaker->setSayDialog->gameObject()->name;
    }
    sayDialog = NarrativeAssets::GetSayDialogue(name);
}

// Needs a sayDialog that is not null. The text is built in a fixed order: a variant is drawn, then
// tags are replaced, then variables, so a variant may hold both tags and variables. The result is
// kept in processedText for DoSay.
void QuarnSay::ConfigureSayDialog() {
    sayDialog->SetActive(true);
    sayDialog->SetCharacter(SpeakingCharacter());
    if (!portrait.empty()) sayDialog->SetCharacterImage(portrait);
    // One draw of the variants per line, so the pacing and the dialog see the same text.
    processedText = HandleVariables(HandleTextTags(StoryTextMatch(storyText)));
    if (auto* pacing = sayDialog->gameObject()->GetComponent<DialogPacingConfigurator>()) pacing->ConfigurePacing(processedText);
}

void QuarnSay::DoSay() { DoDialogSay(processedText); }

// A closing marker is added so that the last variant also ends in front of one. "{-}Hi" and
// "{-}Bye" on two lines give the variants "Hi" and "Bye", each still with its line break. A
// variant may span several lines, as the match grows until a marker opens the next line. Text that
// does not begin with the marker comes back unchanged.
std::string QuarnSay::StoryTextMatch(const std::string& displayText) {
    if (displayText.rfind(VariantMarker, 0) != 0) return displayText;
    const std::string text = displayText + "\n" + VariantMarker;
    static const std::regex variant("\\{-\\}((?:.*\\n)+?(?=\\{-\\}))");
    std::vector<std::string> variants;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), variant); it != std::sregex_iterator(); ++it)
        variants.push_back((*it)[1].str());
    if (variants.empty()) return displayText;
    return variants[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(variants.size())))];
}

// An opening symbol is replaced even by nothing, which removes it; a closing symbol is left in the
// text unless it has a replacement. Each tag works on the result of the tags before it.
std::string QuarnSay::HandleTextTags(std::string displayText) {
    for (const eng::CustomTag* tag : eng::CustomTag::ActiveCustomTags()) {
        ReplaceAll(displayText, tag->tagStartSymbol, tag->replaceTagStartWith);
        if (!tag->tagEndSymbol.empty() && !tag->replaceTagEndWith.empty())
            ReplaceAll(displayText, tag->tagEndSymbol, tag->replaceTagEndWith);
    }
    return displayText;
}

// Reads the flowchart member, which SayLine sets before the text is prepared.
std::string QuarnSay::HandleVariables(const std::string& displayText) const {
    return SubstituteText::SubstituteVariables(displayText, flowchart.Get());
}

// The dialog calls back when the line is done, perhaps many frames later. The captured reference
// to the flowchart is therefore tested before the command is touched, and nothing continues once
// it is empty.
void QuarnSay::DoDialogSay(const std::string& subbedText) {
    const eng::Ref<eng::Flowchart> owner = flowchart;
    sayDialog->Say(subbedText, !extendPrevious, waitForClick, fadeWhenDone, stopVoiceover, waitForVO, voiceOverClip,
                   [this, owner] {
                       if (owner) Continue();
                   });
}

// Each way out leads to Continue: at once for a line that has been shown often enough or has no
// dialog, otherwise from the callback in DoDialogSay. Without it the flowchart would stay on this
// command. A line passed over by its count is not counted again.
void QuarnSay::SayLine() {
    if (ValidateShowAlways()) {
        Continue();
        return;
    }
    UpdateExecCount();
    SetActiveSayDialog();
    SetLocalSayDialog();
    if (!sayDialog) {
        eng::Log::Warning("Flowchart " + (GetFlowchart() ? GetFlowchart()->Name() : std::string()) +
                          ": no say dialog can be had for a line; it is passed over");
        Continue();
        return;
    }
    flowchart = eng::Ref<eng::Flowchart>(GetFlowchart());
    ConfigureSayDialog();
    DoSay();
}

void QuarnSay::OnEnter() { SayLine(); }

std::string QuarnSay::GetSummary() const {
    std::string prefix = extendPrevious ? "EXTEND: " : (characterName.empty() ? std::string() : characterName + ": ");
    return prefix + Quoted(storyText, GetFlowchart());
}

// ---- QuarnActorSay -------------------------------------------------------------------------------

std::string& QuarnActorSay::CurrentStoryName() { return Statics().currentStoryName; }
eng::Event<>& QuarnActorSay::onActorSay() { return Statics().onActorSay; }
QuarnSayDialog* QuarnActorSay::EnabledQuarnDialog() { return Statics().enabledQuarnDialog.Get(); }
bool QuarnActorSay::ActorPositionSet() { return Statics().actorPositionSet; }
// The statics live as long as the process, so what one test leaves behind, subscribers included,
// would reach the next.
void QuarnActorSay::ResetForTests() {
    Statics().currentStoryName.clear();
    Statics().onActorSay.Clear();
    Statics().enabledQuarnDialog = eng::Ref<QuarnSayDialog>();
    Statics().actorPositionSet = false;
}

// An id of 0 stands for no actor and is not looked up.
NActivityData* QuarnActorSay::ActorActivity() const {
    return actorActivity != 0 ? NActivityDatabase::GetActivityById(actorActivity) : nullptr;
}

// An id the database does not know is stored as 0, that is, no actor. autoFill is switched on, so
// OnEnter takes the key from the story text and FindActor asks the localisation for the actor
// instead of using actorActivity.
void QuarnActorSay::NewComponent(int32_t actorID, std::string animationName_, std::string faceExpression_,
                                 std::string storyText_, std::string transitionAnimation_, PointerSide triggerFeeling_,
                                 ScreenAlign positionAlign_, ScreenAlign turnOrientation_, std::string customDialogName_) {
    actorActivity = NActivityDatabase::GetActivityById(actorID) ? actorID : 0;
    animationName = std::move(animationName_);
    faceExpression = std::move(faceExpression_);
    storyText = std::move(storyText_);
    transitionAnimation = std::move(transitionAnimation_);
    triggerFeeling = triggerFeeling_;
    positionAlign = positionAlign_;
    turnOrientation = turnOrientation_;
    customDialogName = std::move(customDialogName_);
    autoFill = true;
}

// The last argument of ReadEnum is the number of values accepted and must follow the enum. Missing
// keys leave the actor enabled, the wait for the dialog on, the scale override off and the offset
// at zero.
void QuarnActorSay::Load(eng::Properties& p) {
    QuarnSay::Load(p);
    ReadEnum(p, "callActorMode", callActorMode, 2);
    actorIdVariable = p.Text("actorIdVariable");
    actorActivity = p.Int("actorActivity", 0);
    ReadEnum(p, "animType", animType, 2);
    animationName = p.Text("animationName");
    animationTrigger = p.Text("animationTrigger");
    faceExpression = p.Text("faceExpression");
    faceExpressionTrigger = p.Text("faceExpressionTrigger");
    ReadEnum(p, "transitionCallType", transitionCallType, 2);
    transitionAnimation = p.Text("transitionAnimation");
    ReadEnum(p, "triggerFeeling", triggerFeeling, 4);
    waitForChange = p.Bool("waitForChange", true);
    ReadEnum(p, "turnOrientation", turnOrientation, 4);
    ReadEnum(p, "positionAlign", positionAlign, 4);
    textWaitTime = p.Float("textWaitTime", 0.f);
    hideOther = p.Bool("hideOther", false);
    enableActor = p.Bool("enableActor", true);
    scaleOverride = ReadVector(p, "scaleOverride", eng::Vector3::one());
    positionOffset = ReadVector(p, "positionOffset", eng::Vector3::zero());
    useScaleOverride = p.Bool("useScaleOverride", false);
    customDialogName = p.Text("customDialogName");
    autoFill = p.Bool("autoFill", false);
    defaultNameVariable = p.Text("defaultNameVariable");
    userNameVariable = p.Text("userNameVariable");
}

// Names the variables this command reads by key, leaving out the unset ones, so that they are
// known to the flowchart's references.
void QuarnActorSay::GetReferences(eng::FlowchartReferences& references) const {
    for (const std::string* key : {&actorIdVariable, &defaultNameVariable, &userNameVariable})
        if (!key->empty()) references.variables.push_back(*key);
}

// A custom dialog that cannot be had falls back to the choice by speaker.
void QuarnActorSay::SetLocalSayDialog() {
    if (!customDialogName.empty())
        if ((sayDialog = NarrativeAssets::GetSayDialogue(customDialogName))) return;
    QuarnSay::SetLocalSayDialog();
}

// With autoFill the id comes from the localisation's "ActorID" for the line's key, and
// actorActivity is not consulted; without it, actorActivity is used. The variable is the last
// resort for both. The result is null when there is no scene or no id, and the line is then spoken
// without staging.
NActivityController* QuarnActorSay::FindActor() {
    if (callActorMode != CallActorMode::ManualId) return nullptr;
    NSceneController* scene = NSceneManager::CurrentScene();
    if (!scene) return nullptr;
    std::optional<int32_t> id;
    if (autoFill) {
        if (const std::optional<std::string> text = Localization::GetCommand(varCommand, "ActorID")) {
            try {
                size_t used = 0;
                const int value = std::stoi(*text, &used);
                // The whole text must be the number: "12a" parses as 12 but uses 2 of 3 characters
                // and is refused. Text that is no number, or too large for an int, throws and
                // likewise leaves the id unset.
                if (used == text->size() && NActivityDatabase::GetActivityById(value)) id = value;
            } catch (const std::exception&) {
            }
        }
    } else if (NActivityData* activity = ActorActivity()) {
        id = activity->id;
    }
    if (!id && !actorIdVariable.empty())
        if (const std::optional<int32_t> value = GetFlowchart()->GetValue<int32_t>(actorIdVariable)) id = *value;
    return id ? scene->GetGeneratedActivityControllerById(*id) : nullptr;
}

// The key must be known before FindActor, which looks up the actor by it; for "{%greet%}" the
// match gives "greet%" and the mark is cut to "greet". The controller of an earlier run is cleared
// first, so WaitTwoFrames cannot colour the plate after a former actor. Staging comes before the
// text routine is started.
void QuarnActorSay::OnEnter() {
    ctrl = eng::Ref<NActivityController>();
    if (autoFill) {
        static const std::regex key("\\{%(.*)\\}");
        std::smatch match;
        varCommand = std::regex_search(storyText, match, key) ? match[1].str() : std::string();
        // The key is written {%key} or {%key%}; the closing mark is not part of it.
        if (!varCommand.empty() && varCommand.back() == '%') varCommand.pop_back();
    }
    NActivityController* found = FindActor();
    ctrl = eng::Ref<NActivityController>(found);
    if (auto* actor = dynamic_cast<NActorActivityController*>(found)) Stage(*actor);
    textRoutine = GetFlowchart()->StartRoutine(DefaultText(this, textWaitTime));
    onActorSay().Invoke();
}

// Stops the routine so that a line still waiting is not spoken after the command has stopped. The
// routine of FaceExpressionDelayed is not held here and runs on, so a parked actor still comes
// back.
void QuarnActorSay::OnStopExecuting() {
    if (textRoutine.IsValid() && GetFlowchart()) GetFlowchart()->StopRoutine(textRoutine);
    textRoutine = {};
}

// The order matters: stage point, turn, scale, offset, and only then Animate, which may park the
// actor relative to its final position. The actor's character becomes the speaker here, ahead of
// SayLine, which picks the dialog by it.
void QuarnActorSay::Stage(NActorActivityController& actor) {
    actor.gameObject()->SetActive(enableActor);
    if (!transitionAnimation.empty()) {
        const eng::Block* block = ParentBlock();
        actor.DoFadeAnimation(transitionAnimation, GetFlowchart()->Name() + ":" + (block ? block->BlockName() : std::string()) +
                                                       "-CharacterEnter");
    }
    if (actor.Character()) character = eng::Ref<eng::Character>(actor.Character());
    eng::Transform& t = actor.transform();
    NStageController* stage = NGameManager::StageController();
    if (positionAlign != ScreenAlign::None) {
        if (stage && stage->HasPoint(positionAlign)) t.SetPosition(stage->GetStagePosition(positionAlign));
        else
            eng::Log::Warning("The actor " + actor.gameObject()->name + " has no stage point " +
                              std::to_string(static_cast<int>(positionAlign)) + " to stand on; it keeps its place");
    }
    // The turn starts from the original scale and not the current one, so two lines turned right
    // in a row do not flip the actor back. Right mirrors it by a negative x.
    const eng::Vector3 original = actor.OriginalScale();
    if (turnOrientation == ScreenAlign::Left) t.localScale = {original.x, original.y, 1.f};
    else if (turnOrientation == ScreenAlign::Right) t.localScale = {-original.x, original.y, 1.f};
    if (useScaleOverride) {
        t.localScale = scaleOverride;
    } else {
        // A stage point's scale either replaces the scale, turn included, or multiplies it. An
        // original of (2, 2, 1) turned right is (-2, 2, 1), and a point scale of (0.5, 0.5, 1)
        // makes it (-1, 1, 1).
        const eng::Vector3 s = stage ? stage->GetStagePositionScale(positionAlign) : eng::Vector3::one();
        if (stage && stage->IsPointUsingAbsoluteScale(positionAlign)) t.localScale = s;
        else t.localScale = {t.localScale.x * s.x, t.localScale.y * s.y, t.localScale.z * s.z};
    }
    // Offsets shorter than 0.00001 count as none, as the test is on the squared length.
    if (eng::Vector3::Dot(positionOffset, positionOffset) >= 1e-10f) t.SetPosition(t.position() + positionOffset);
    Animate(actor);
    if (hideOther)
        if (NSceneController* scene = NSceneManager::CurrentScene())
            for (NActivityController* other : scene->GeneratedActivityControllers()) {
                // Compared by id, so the speaker is not hidden. Below, controllers of other types
                // than Actor keep their state.
                if (!other || other->Id() == actor.Id()) continue;
                auto* otherActor = dynamic_cast<NActorActivityController*>(other);
                if (otherActor && other->Data() && &other->Data()->Type() == &NActivityType::Actor)
                    other->gameObject()->SetActive(false);
            }
}

// An actor with an entering transition, one whose name lacks "Out", is moved ParkDistance away on
// each axis until the end of the frame, so it is not seen in place before its pose has begun.
// actorHasOffset records the move for FaceExpressionDelayed and prevents a second one.
void QuarnActorSay::Animate(NActorActivityController& actor) {
    eng::Animator* animator = actor.CharacterAnimator();
    if (!animator) return;
    const eng::Vector3 park{ParkDistance, ParkDistance, ParkDistance};
    if (!transitionAnimation.empty() && transitionAnimation.find("Out") == std::string::npos && !actorHasOffset &&
        !Statics().actorPositionSet) {
        actorHasOffset = true;
        actor.transform().SetPosition(actor.transform().position() + park);
    }
    // Layers 1 and 2 are muted while the new states start; FaceExpressionDelayed gives them full
    // weight at the end of the frame.
    animator->SetLayerWeight(1, 0.f);
    animator->SetLayerWeight(2, 0.f);
    if (animType == ActorAnimPlayType::ByTriggerName) {
        if (!animationTrigger.empty()) animator->SetTrigger(animationTrigger);
        if (!faceExpressionTrigger.empty()) animator->SetTrigger(faceExpressionTrigger);
    } else {
        // What the localisation holds for the line's key goes before the command's own animation
        // names. An empty string means nothing was given and lets those names through.
        auto fromKey = [this](const char* parameter) {
            if (!autoFill) return std::string();
            return Localization::GetCommand(varCommand, parameter).value_or(std::string());
        };
        const std::string pose = fromKey("POSE");
        if (!pose.empty()) animator->Play(pose);
        else if (!animationName.empty()) animator->Play(animationName);
        const std::string emotion = fromKey("EMOTION");
        if (!emotion.empty()) animator->Play(emotion);
        else if (!faceExpression.empty()) animator->Play(faceExpression);
    }
    GetFlowchart()->StartRoutine(FaceExpressionDelayed(this, eng::Ref<NActorActivityController>(&actor)));
}

// The actor may be gone by the end of the frame, so it is held by reference and fetched again
// after the wait. The park distance is subtracted from the current position instead of restoring a
// saved one, which keeps any move made in between.
eng::Routine QuarnActorSay::FaceExpressionDelayed(QuarnActorSay* command, eng::Ref<NActorActivityController> actor) {
    co_await eng::WaitForEndOfFrame{};
    NActorActivityController* alive = actor.Get();
    if (!alive) co_return;
    if (eng::Animator* animator = alive->CharacterAnimator()) {
        animator->SetLayerWeight(1, 1.f);
        animator->SetLayerWeight(2, 1.f);
    }
    if (command->actorHasOffset) {
        command->actorHasOffset = false;
        alive->transform().SetPosition(alive->transform().position() -
                                       eng::Vector3{ParkDistance, ParkDistance, ParkDistance});
        Statics().actorPositionSet = true;
    }
}

// The active dialog is read before any wait, because SayLine changes it. After a dialog whose
// object name contains "Narrator" the half second is added to the line's own wait: a waitTime of
// 0.25 then makes 0.75 seconds.
eng::Routine QuarnActorSay::DefaultText(QuarnActorSay* command, float waitTime) {
    const eng::SayDialog* before = eng::SayDialog::ActiveSayDialog();
    if (before && before->gameObject()->name.find("Narrator") != std::string::npos) co_await eng::WaitForSeconds{0.5f};
    co_await eng::WaitForSeconds{waitTime};
    command->SayLine();
    co_await WaitTwoFrames(command);
}

// Runs after SayLine, so the name and colour set here replace those from SetCharacter. A kept
// dialog that has become inactive is dropped first, and the search for another comes after the two
// frames.
eng::Routine QuarnActorSay::WaitTwoFrames(QuarnActorSay* command) {
    ActorSayStatics& statics = Statics();
    if (statics.enabledQuarnDialog && !statics.enabledQuarnDialog->gameObject()->ActiveInHierarchy())
        statics.enabledQuarnDialog = eng::Ref<QuarnSayDialog>();
    if (command->waitForChange) {
        co_await eng::NextFrame{};
        co_await eng::NextFrame{};
    }
    if (!statics.enabledQuarnDialog)
        statics.enabledQuarnDialog = eng::Ref<QuarnSayDialog>(eng::GameObject::FindObjectOfType<QuarnSayDialog>());
    QuarnSayDialog* dialog = statics.enabledQuarnDialog.Get();
    if (!dialog) co_return;
    // Without an actor the cast gives null, which returns the plate to its own colour.
    dialog->SetNameBackgroundColor(dynamic_cast<NActorActivityController*>(command->ctrl.Get()));
    const bool left = command->triggerFeeling == PointerSide::left;
    const bool right = command->triggerFeeling == PointerSide::right;
    dialog->SetBool("CharRight", right);
    dialog->SetBool("CharLeft", left);
    const eng::Flowchart* owner = command->GetFlowchart();
    std::optional<std::string> name;
    // The user's name wins if it is not empty, then the default name variable. If neither gives a
    // value, the name already on the dialog stays.
    if (owner && !command->userNameVariable.empty()) {
        const std::optional<std::string> user = owner->GetValue<std::string>(command->userNameVariable);
        if (user && !user->empty()) name = *user;
    }
    if (!name && owner && !command->defaultNameVariable.empty()) name = owner->GetValue<std::string>(command->defaultNameVariable);
    if (name) dialog->SetCharacterName(*name, dialog->nameText ? dialog->nameText->color : eng::Color::white());
    co_await eng::NextFrame{};
}

std::string QuarnActorSay::GetSummary() const {
    std::string prefix = extendPrevious ? "EXTEND: " : (characterName.empty() ? std::string() : characterName + ": ");
    return (autoFill ? "Auto " : "") + prefix + Quoted(storyText, GetFlowchart());
}

// ---- QuarnConversation ---------------------------------------------------------------------------

void QuarnConversation::Load(eng::Properties& p) {
    conversationsTexts = p.Text("conversationsTexts");
    clearPrevious = p.Bool("clearPrevious", true);
    waitForInput = p.Bool("waitForInput", true);
    waitForSeconds = p.Float("waitForSeconds", 0.f);
    fadeWhenDone = p.Bool("fadeWhenDone", true);
}

// Variables are replaced once, before the routine starts, so the script passed on holds their
// values of that moment.
void QuarnConversation::OnEnter() {
    running = GetFlowchart()->StartRoutine(Run(this, SubstituteText::SubstituteVariables(conversationsTexts, GetFlowchart())));
}

// Ending the routine here also keeps its closing Continue from running for a stopped command.
void QuarnConversation::OnStopExecuting() {
    if (running.IsValid() && GetFlowchart()) GetFlowchart()->StopRoutine(running);
    running = {};
}

// The script is taken by value, so the routine owns it across its waits. The options are copied to
// the manager on each run, before the conversation begins, and the flowchart moves on only when it
// has ended.
eng::Routine QuarnConversation::Run(QuarnConversation* command, std::string script) {
    command->manager.clearPrevious = command->clearPrevious;
    command->manager.waitForInput = command->waitForInput;
    command->manager.fadeWhenDone = command->fadeWhenDone;
    command->manager.waitForSeconds = command->waitForSeconds;
    co_await command->manager.DoConversation(std::move(script));
    command->Continue();
}

std::string QuarnConversation::GetSummary() const {
    return "\"" + SubstituteText::SubstituteVariables(conversationsTexts, GetFlowchart()) + "\"";
}

}  // namespace bm
