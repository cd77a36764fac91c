#include "devtools/cheatmenu/SectionRows.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Template.h"

namespace bm {

std::vector<eng::GameObject*> SectionRows::Live() const {
    std::vector<eng::GameObject*> out;
    for (const eng::Ref<eng::GameObject>& row : rows)
        if (row) out.push_back(row.Get());
    return out;
}

void SectionRows::Clear() {
    for (const eng::Ref<eng::GameObject>& row : rows)
        if (row) {
            row->SetActive(false);
            eng::Destroy(row.Get());
        }
    rows.clear();
}

eng::GameObject* SectionRows::Add(const eng::LazyTemplate& prefab, eng::GameObject* list, const char* missing) {
    const std::shared_ptr<const eng::Template> row = prefab.Get();
    if (!row || list == nullptr) {
        eng::Log::Error(missing);
        return nullptr;
    }
    eng::GameObject* made = eng::Instantiate(*row, list, false);
    rows.emplace_back(made);
    return made;
}

}  // namespace bm
