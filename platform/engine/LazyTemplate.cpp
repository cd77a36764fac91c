/*
 * Loads a template when first asked for and converts its holder to and from path text, with one
 * reader serving both JSON types.
 */
#include "platform/engine/LazyTemplate.h"

#include "platform/engine/Resources.h"

namespace eng {

namespace {

template <class J>
void Read(const J& json, LazyTemplate& value) {
    if (json.is_null()) {
        // Replacing the whole holder also drops its cached template, which would otherwise keep
        // answering for the old path.
        value = LazyTemplate();
        return;
    }
    value = LazyTemplate(json.template get<std::string>());   // throws on a value that is not a text
}

}  // namespace

std::shared_ptr<const Template> LazyTemplate::Get() const {
    if (!cached && !path.empty()) cached = Resources::Load<Template>(path);
    return cached;
}

void to_json(Json& json, const LazyTemplate& value) { json = value.Path(); }
void from_json(const Json& json, LazyTemplate& value) { Read(json, value); }
void to_json(OrderedJson& json, const LazyTemplate& value) { json = value.Path(); }
void from_json(const OrderedJson& json, LazyTemplate& value) { Read(json, value); }

}  // namespace eng
