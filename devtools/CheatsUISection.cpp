#include "devtools/CheatsUISection.h"

namespace bm {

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
