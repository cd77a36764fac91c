#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// What the player did with the phone's share sheet.
enum class ShareResult { Undetermined, Shared, NotShared };

// One request for the share sheet: a title, a text, one attached image (its file name and bytes)
// and a link, any of them empty.
struct ShareRequest {
    std::string title;
    std::string text;
    std::string imageName;
    std::string imageBytes;
    std::string url;
};

// The phone's share sheet, headless: nothing leaves the device. The sheet keeps the attached image
// as a file of its own folder (ImageFolder), records the request, logs "[share sheet] " and the
// text, and answers on the main thread (the next frame's start while an engine runs) with the
// scripted result, Shared unless told otherwise. An image whose name is not a plain file name, or
// that cannot be written, is refused: logged, and answered NotShared. Thread-safe.
class ShareSheet {
public:
    using Callback = std::function<void(ShareResult)>;

    static void Share(ShareRequest request, Callback onResult);

    static std::filesystem::path ImageFolder();   // "ShareSheet" under the persistent data folder
    static std::vector<ShareRequest> Requests();   // the shown ones, oldest first
    static void SetAnswer(ShareResult answer);     // how the player answers the next sheets
    static void ResetForTests();
};

}  // namespace eng
