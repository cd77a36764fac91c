/*
 * Relays each result the cheat service reports to this section's own listeners, and shows or hides
 * the section through its game object.
 */
#include "devtools/CheatsUISection.h"

#include "devtools/CheatsManager.h"

namespace bm {

void CheatsUISection::Awake() {
    // The callback captures this, so the subscription is held in a member.
    serviceResults = CheatsManager::OnResultNotifyCheatSystem().Subscribe([this](const std::string& result) {
        NotifyResult(result);
    });
}

void CheatsUISection::Enable() {
    if (gameObject()) gameObject()->SetActive(true);
}

void CheatsUISection::Disable() {
    if (gameObject()) gameObject()->SetActive(false);
}

void CheatsUISection::NotifyResult(const std::string& result) {
    if (!onResultChanged.Empty()) onResultChanged.Invoke(result);
}

}  // namespace bm
