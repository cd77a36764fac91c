#pragma once
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/LazyTemplate.h"
#include "platform/engine/Ref.h"

namespace bm {

// The rows a list section of the cheat menu has made from its row templates, in order. Main thread.
class SectionRows {
public:
    std::vector<eng::GameObject*> Live() const;   // the rows still standing, in order
    // Gone from the list at once; the objects themselves at the end of the frame.
    void Clear();
    // A row from the template, under the list; without either, nothing, and `missing` is logged.
    eng::GameObject* Add(const eng::LazyTemplate& prefab, eng::GameObject* list, const char* missing);

private:
    std::vector<eng::Ref<eng::GameObject>> rows;
};

}  // namespace bm
