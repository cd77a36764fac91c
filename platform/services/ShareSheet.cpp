#include "platform/services/ShareSheet.h"

#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SafePath.h"
#include "platform/services/MainThread.h"

namespace eng {
namespace {

struct State {
    std::mutex lock;
    std::vector<ShareRequest> requests;
    ShareResult answer = ShareResult::Shared;
};

State& S() {
    static State state;
    return state;
}

void Answer(ShareSheet::Callback onResult, ShareResult result) {
    if (!onResult) return;
    services::AnswerOnMainThread([onResult = std::move(onResult), result] { onResult(result); });
}

// Keeps the image where the sheet's apps would read it; false, logged, when it cannot.
bool KeepImage(const ShareRequest& request) {
    if (request.imageName.empty()) return true;
    const std::filesystem::path folder = ShareSheet::ImageFolder();
    const std::optional<std::filesystem::path> file = SafePath::Resolve(folder, request.imageName);
    if (!file || file->parent_path() != folder.lexically_normal()) {
        Log::Error("[share sheet] refused the image name \"" + request.imageName + "\"");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("[share sheet] could not make " + folder.string() + ": " + ec.message());
        return false;
    }
    return SafePath::WriteFileAtomic(*file, request.imageBytes);
}

}  // namespace

std::filesystem::path ShareSheet::ImageFolder() { return Application::PersistentDataPath() / "ShareSheet"; }

void ShareSheet::Share(ShareRequest request, Callback onResult) {
    if (!KeepImage(request)) {
        Answer(std::move(onResult), ShareResult::NotShared);
        return;
    }
    Log::Info("[share sheet] " + request.text + (request.imageName.empty() ? "" : " + " + request.imageName));
    ShareResult answer;
    {
        std::lock_guard guard(S().lock);
        S().requests.push_back(std::move(request));
        answer = S().answer;
    }
    Answer(std::move(onResult), answer);
}

std::vector<ShareRequest> ShareSheet::Requests() {
    std::lock_guard guard(S().lock);
    return S().requests;
}

void ShareSheet::SetAnswer(ShareResult answer) {
    std::lock_guard guard(S().lock);
    S().answer = answer;
}

void ShareSheet::ResetForTests() {
    std::lock_guard guard(S().lock);
    S().requests.clear();
    S().answer = ShareResult::Shared;
}

}  // namespace eng
