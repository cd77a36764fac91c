/*
 * Plays a text script as a conversation, one line at a time. Parse splits it into items with an
 * optional speaker, and DoConversation says each in a dialog and waits until it is done.
 */
#include "platform/flowchart/ConversationManager.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/flowchart/Character.h"
#include "platform/flowchart/SayDialog.h"

namespace eng {
namespace {

std::string Trim(std::string_view text) {
    // The carriage return is trimmed too, so scripts with Windows line ends read the same.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<ConversationManager::Item> ConversationManager::Parse(std::string_view script) {
    std::vector<Item> items;
    size_t start = 0;
    while (start <= script.size()) {
        const size_t end = script.find('\n', start);
        const std::string line = Trim(script.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty()) {
            Item item;
            const size_t colon = line.find(':');
            // Text before a colon is a speaker only if an active character has that name. Without
            // a character called Note, "Note: bring water" is said whole.
            if (colon != std::string::npos && colon > 0 && Character::Find(Trim(std::string_view(line).substr(0, colon))) != nullptr) {
                item.speaker = Trim(std::string_view(line).substr(0, colon));
                item.text = Trim(std::string_view(line).substr(colon + 1));
            } else {
                item.text = line;
            }
            items.push_back(std::move(item));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return items;
}

Routine ConversationManager::DoConversation(std::string script) {
    Character* speaker = nullptr;
    for (const Item& item : Parse(script)) {
        // A line without a speaker keeps the previous one.
        if (!item.speaker.empty()) speaker = Character::Find(item.speaker);
        SayDialog* dialog = speaker != nullptr ? speaker->GetSayDialog() : nullptr;
        if (dialog != nullptr) SayDialog::SetActiveSayDialog(dialog);
        else dialog = SayDialog::GetSayDialog();
        if (dialog == nullptr) {
            Log::Error("A conversation line has no say dialog to be said in; the conversation ends");
            co_return;
        }
        dialog->SetActive(true);
        dialog->SetCharacter(speaker);
        // Shared with the callback, so the flag stays valid even if the routine ends first.
        const auto said = std::make_shared<bool>(false);
        dialog->Say(item.text, clearPrevious, waitForInput, fadeWhenDone, true, false, "", [said] { *said = true; });
        const auto lineSaid = [said] { return *said; };
        // A line written at once still gets its frame before the next one starts.
        if (*said) co_await NextFrame{};
        else co_await WaitUntil{lineSaid};
        // An extra pause after each line, the last one included.
        if (waitForSeconds > 0.f) co_await WaitForSeconds{waitForSeconds};
    }
}

}  // namespace eng
