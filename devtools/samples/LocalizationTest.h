#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/localization/LocalizedTextComponents.h"

namespace bm {

// A developer's panel that switches the interface language and the font material of one text.
class LocalizationTest : public eng::Component {
public:
    eng::Ref<LocalizeQuarnGlyphtextUGUI> Text;

    void ChangeMaterialIndex(int index);
    void GetCurrentLanguage();
    void ChangeToEnglish() { Select("en"); }
    void ChangeToSpanish() { Select("es"); }
    void ChangeToFrench() { Select("fr"); }
    void ChangeToGerman() { Select("de"); }
    void ChangeToPortuguese() { Select("pt"); }
    void ChangeToRussian() { Select("ru"); }
    void ChangeToJapanese() { Select("ja"); }
    void ChangeToKorean() { Select("ko"); }
    void ChangeToChineseSim() { Select("zh-Hans"); }
    void ChangeToChineseTrad() { Select("zh-Hant"); }
    void ChangeToMalay() { Select("ms"); }

private:
    static void Select(const char* code);
};

}  // namespace bm
