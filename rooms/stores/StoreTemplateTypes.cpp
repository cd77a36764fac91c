/*
 * Registers the two store popups under the names templates use, each with a function that fills
 * the popup's fields from template values. The interface, service, shell popup and widget types
 * are registered in the same pass, so one call covers them all.
 */
#include "rooms/stores/StoreTemplateTypes.h"

#include <mutex>

#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTemplateTypes.h"
#include "rooms/stores/SliderStoreBuyPopup.h"
#include "rooms/stores/StoreSliderReloadPopup.h"
#include "services/ServiceTemplateTypes.h"
#include "shell/popups/ShellPopupTypes.h"
#include "shell/widgets/TuftButton.h"

namespace bm {
namespace {

void RegisterAll() {
    eng::RegisterUiTemplateTypes();
    RegisterServiceTemplateTypes();
    RegisterShellPopupTypes();
    RegisterWidgetTemplateTypes();
    eng::TemplateTypes::Register<SliderStoreBuyPopup>("SliderStoreBuyPopup", [](SliderStoreBuyPopup& p,
                                                                                 const eng::TemplateValues& v) {
        ReadProjectPopup(p, v);
        p.thumbnail = v.Find<eng::Image>("thumbnail");
        p.purchaseMessageGtx = v.Find<eng::Text>("purchaseMessageGtx");
        p.buttonPriceText = v.Find<eng::Text>("buttonPriceText");
        p.buyButton = v.Find<TuftButton>("buyButton");
        p.adsButton = v.Find<TuftButton>("adsButton");
    });
    // The registered name puts Slider before Store, unlike the class, so templates must use this
    // string and not the class name.
    eng::TemplateTypes::Register<StoreSliderReloadPopup>(
        "SliderStoreReloadPopup", [](StoreSliderReloadPopup& p, const eng::TemplateValues& v) {
            ReadProjectPopup(p, v);
            p.adsButton = v.Find<TuftButton>("adsButton");
        });
}

}  // namespace

void RegisterStoreTemplateTypes() {
    static std::once_flag once;
    // Concurrent callers wait for the first one to finish, so the types are registered by the time
    // any call returns.
    std::call_once(once, RegisterAll);
}

}  // namespace bm
