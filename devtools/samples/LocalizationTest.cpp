#include "devtools/samples/LocalizationTest.h"

#include "services/localization/Localization.h"

namespace bm {

void LocalizationTest::ChangeMaterialIndex(int index) {
    LocalizeQuarnGlyphtextUGUI* text = Text.Get();
    if (text == nullptr) return;
    text->MaterialId = index;
    text->OnLocalize();
}

void LocalizationTest::GetCurrentLanguage() { Localization::Instance(); }

void LocalizationTest::Select(const char* code) {
    if (Localization::Instance() != nullptr) Localization::SelectLanguage(code);
}

}  // namespace bm
