#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/ui/UiTemplateTypes.h"

namespace widgetstest {

// A template from its JSON tree, the toolkit's component types registered.
inline std::shared_ptr<const eng::Template> TemplateOf(std::string_view json) {
    eng::RegisterUiTemplateTypes();
    auto made = std::make_shared<eng::Template>();
    eng::from_json(eng::Json::parse(json), *made);
    return made;
}

}  // namespace widgetstest
