/*
 * Instantiates the rows of a list from a template, remembers a reference to each, and takes them
 * down together. AddEntry builds on Add and wires the new row's label and button; the free
 * functions serve the return button and filter field beside such a list. References are tested
 * before use, because a row's object can be gone while its entry remains.
 */
#include "devtools/cheatmenu/SectionRows.h"

#include <memory>
#include <utility>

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
            // Without this the old rows would stay visible beside their replacements until the
            // frame ends.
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

eng::GameObject* SectionRows::AddEntry(const eng::LazyTemplate& prefab, eng::GameObject* list, const char* missing,
                                       const std::string& name, std::function<void()> open) {
    eng::GameObject* row = Add(prefab, list, missing);
    // Add has already logged the reason.
    if (row == nullptr) return nullptr;
    if (eng::Text* label = ChildLabel(*row, 0)) label->SetText(name);
    // A row without a button is still returned; it shows its name but opens nothing.
    if (eng::Button* button = row->GetComponent<eng::Button>()) button->onClick.Add(std::move(open));
    return row;
}

eng::Text* ChildLabel(const eng::GameObject& object, int index) {
    eng::GameObject* child = object.GetChild(index);
    return child != nullptr ? child->GetComponent<eng::Text>() : nullptr;
}

void SetReturnButton(eng::Button* button, const std::string& text, bool interactable) {
    if (button == nullptr) return;
    if (eng::Text* label = ChildLabel(*button->gameObject(), 0)) label->SetText(text);
    button->SetInteractable(interactable);
}

void ClearFilter(eng::InputField* filter, eng::Button* clear) {
    if (filter != nullptr && !filter->text.empty()) filter->SetText("");
    if (clear != nullptr) clear->gameObject()->SetActive(false);
}

}  // namespace bm
