#include "devtools/DevtoolsTemplateTypes.h"

#include <mutex>

#include "devtools/TimeCheatsUISection.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "services/ServiceTemplateTypes.h"
#include "services/popups/ButtonBinding.h"

namespace bm {
namespace {

void RegisterAll() {
    RegisterServiceTemplateTypes();
    eng::TemplateTypes::Register<TimeCheatsUISection>(
        "TimeCheatsUISection", [](TimeCheatsUISection& section, const eng::TemplateValues& v) {
            v.Read("name", section.name);
            if (eng::Button* overwrite = v.Find<eng::Button>("overwriteButton"))
                BindClick<TimeCheatsUISection, &TimeCheatsUISection::OnOverwriteHoursButtonClick>(*overwrite, &section);
            if (eng::Button* reset = v.Find<eng::Button>("resetButton"))
                BindClick<TimeCheatsUISection, &TimeCheatsUISection::OnResetTimeButtonClick>(*reset, &section);
        });
}

}  // namespace

void RegisterDevtoolsTemplateTypes() {
    static std::once_flag once;
    std::call_once(once, RegisterAll);
}

}  // namespace bm
