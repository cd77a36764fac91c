#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/QuarnToolManager.h"

namespace bm {

// Registry of the root services: at its creation it finds every loaded tool manager, initialises
// each and keeps the list for lookups by type. Its object survives scene loads.
class QuarnManager : public eng::Component {
public:
    std::vector<eng::Ref<QuarnToolManager>> _managers;

    static QuarnManager* instance();

    // The first registered manager that is a T (a subclass counts); nothing when none is.
    template <class T>
    static T* GetManager() {
        QuarnManager* registry = instance();
        if (registry == nullptr) return nullptr;
        for (const auto& m : registry->_managers)
            if (T* found = dynamic_cast<T*>(m.Get())) return found;
        return nullptr;
    }

protected:
    void Awake() override;

private:
    static eng::Ref<QuarnManager> Instance;
};

}  // namespace bm
