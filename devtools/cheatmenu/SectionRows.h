#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/LazyTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace bm {

// The rows a list section of the cheat menu has made from its row templates, in order. Main thread.
class SectionRows {
public:
    std::vector<eng::GameObject*> Live() const;   // the rows still standing, in order
    // Gone from the list at once; the objects themselves at the end of the frame.
    void Clear();
    // A row from the template, under the list; without either, nothing, and `missing` is logged.
    eng::GameObject* Add(const eng::LazyTemplate& prefab, eng::GameObject* list, const char* missing);
    // A row that opens an entry of the list: its first child shows the name, its button opens it.
    eng::GameObject* AddEntry(const eng::LazyTemplate& prefab, eng::GameObject* list, const char* missing,
                              const std::string& name, std::function<void()> open);

private:
    std::vector<eng::Ref<eng::GameObject>> rows;
};

// What the list sections share beside their rows.
eng::Text* ChildLabel(const eng::GameObject& object, int index);   // the child's text, or nothing
// The return button's label (its first child) and whether it takes presses.
void SetReturnButton(eng::Button* button, const std::string& text, bool interactable);
// Empties the filter field, raising its change when it held text, and hides its clear button.
void ClearFilter(eng::InputField* filter, eng::Button* clear);

}  // namespace bm
