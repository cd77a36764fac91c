#pragma once
#include <cstdint>
#include <string>

#include "devtools/CheatMethods.h"

namespace bm {

// Remote cheats that record and replay input. They reach the game only through the cheat gate
// (a signed bundle, a typed code) or the menu on the QA device. Main thread only.
class ReplaySystemCheats : public CheatDefinition {
public:
    static constexpr const char* PlayingToast = "The Macro {0} is Playing...";
    static constexpr const char* UploadedTitle = "Server Message";

    static void ExecuteMacro(std::string macro);
    // The macro is read and checked whole before its first touch.
    static void DownloadAndExecuteMacro(int32_t idMacro);
    static void StartRecordingInputs();
    // Stops the recording and uploads what it kept; nothing recorded: "Macro is Empty", nothing sent.
    static void StopRecordingAndUpload();
    static void CancelRecording();

    static std::string PlayingText(int32_t idMacro);
    static std::string UploadedText(int32_t idMacro);   // "The Uploaded Macro ID is: 7"
    static const CheatClass& Class();
};

}  // namespace bm
