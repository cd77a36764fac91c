/*
 * Turns remote cheats into calls on the scene's macro recorder, macro keeper and macro player, and
 * on the server through CheatsManager. A recording runs from StartRecordingInputs to either
 * StopRecordingAndUpload, which sends the kept text, or CancelRecording, which sends nothing.
 * Playback hands a macro's text to the player, directly or once a download arrives. The class
 * holds no state: recorder, keeper and player are looked up on every call.
 */
#include "devtools/replay/ReplaySystemCheats.h"

#include "devtools/CheatsManager.h"
#include "devtools/replay/InputMacro.h"
#include "devtools/replay/ReadReplayInputs.h"
#include "devtools/replay/WriteReplayInputs.h"
#include "platform/core/Log.h"
#include "platform/engine/NativeUi.h"

namespace bm {

// The wording is spelled out here and again in PlayingToast, so a change to one needs the same
// change to the other.
std::string ReplaySystemCheats::PlayingText(int32_t idMacro) { return "The Macro " + std::to_string(idMacro) + " is Playing..."; }
std::string ReplaySystemCheats::UploadedText(int32_t idMacro) { return "The Uploaded Macro ID is: " + std::to_string(idMacro); }

void ReplaySystemCheats::ExecuteMacro(std::string macro) {
    ReadReplayInputs* player = ReadReplayInputs::Instance();
    if (player == nullptr) {
        eng::Log::Error("ExecuteMacro: there is no macro player in the scene");
        return;
    }
    player->StartReadingFile(macro);
}

void ReplaySystemCheats::DownloadAndExecuteMacro(int32_t idMacro) {
    // The callback captures the id by value and looks the player up only when the macro arrives,
    // because the scene may have changed since the request.
    CheatsManager::DownloadMacro(idMacro, [idMacro](const CheatsManager::Macro& macro) {
        ReadReplayInputs* player = ReadReplayInputs::Instance();
        if (player == nullptr) {
            eng::Log::Error("DownloadAndExecuteMacro: there is no macro player in the scene");
            return;
        }
        // A macro that cannot be played says why instead (the player's own toast).
        if (InputMacro::Check(macro.macro).Ok()) eng::NativeUi::Current()->Toast(PlayingText(idMacro), true);
        // Called even when the check above failed, since it is the player that reports the reason.
        player->StartReadingFile(macro.macro);
    });
}

void ReplaySystemCheats::StartRecordingInputs() {
    if (WriteReplayInputs* recorder = WriteReplayInputs::Instance()) recorder->StartRecording();
    else eng::Log::Error("StartRecordingInputs: there is no recorder in the scene");
}

void ReplaySystemCheats::StopRecordingAndUpload() {
    if (WriteReplayInputs* recorder = WriteReplayInputs::Instance()) recorder->StopRecordingAndUpload();
    const SaveReplayInputs* kept = SaveReplayInputs::Instance();
    const auto macro = kept ? kept->GetCurrentMacro() : std::nullopt;
    // Covers both a scene without a keeper and a keeper with no text. Past this point kept cannot
    // be null, because a null keeper gives no macro.
    if (!macro) {
        eng::NativeUi::Current()->Toast(InputMacro::EmptyMacroError, false);
        return;
    }
    // The time sent is the one the keeper was given when the recording began, not the time of the
    // upload.
    CheatsManager::UploadMacro("StopRecordingAndUpload", "", macro, kept->dateTimeNow, [](int32_t id) {
        eng::NativeUi::Current()->Dialog({UploadedTitle, UploadedText(id), {"Ok"}}, [](int) {});
    });
}

void ReplaySystemCheats::CancelRecording() {
    // This also drops a start that is still waiting out its delay.
    if (WriteReplayInputs* recorder = WriteReplayInputs::Instance()) recorder->StopRecording();
}

const CheatClass& ReplaySystemCheats::Class() {
    // Built once, on the first call, and shared by later ones. A cheat added to this class needs
    // its own entry in this table too.
    static const CheatClass cheatClass{
        "ReplaySystemCheats",
        {"EF1E027B-DC41-47D2-9BFA-88DC03D79D99", "Contains the cheats for any Rirezururizedi based game / CRUD Replay System"},
        {MakeCheatMethod("ExecuteMacro", {"6DFD97FE-C2CF-4DFB-9D6D-D72707B4BE42", "ExecuteMacro: Execute macro from Text File", true},
                         &ExecuteMacro, {CheatParameterName("macro")}),
         MakeCheatMethod("DownloadAndExecuteMacro",
                         {"CBD7ADBA-6FBA-435E-ABA7-11B40752F233", "DownloadAndExecuteMacro: Execute macro from Text File", true},
                         &DownloadAndExecuteMacro, {CheatParameterName("idMacro")}),
         MakeCheatMethod("StartRecordingInputs",
                         {"00D14622-AEF0-4316-97C3-564EC40B1314", "StartRecordingInputs: Start Record and Write inputs to Text File", true},
                         &StartRecordingInputs),
         MakeCheatMethod("StopRecordingAndUpload",
                         {"D11F0346-152B-4C7E-9C9F-AA34A68C7BB5", "StopRecordingAndUpload: Stop Recording inputs and Upload to server", true},
                         &StopRecordingAndUpload),
         MakeCheatMethod("CancelRecording", {"CEFBB076-D615-4917-B9EC-137FA313D6AA", "CancelRecording: Cancel Recording", true},
                         &CancelRecording)}};
    return cheatClass;
}

}  // namespace bm
