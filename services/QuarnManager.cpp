/*
 * Collects the loaded tool managers in Awake, then initialises them. The list is complete before
 * the first Init runs, so an Init can already look up another manager through GetManager.
 */
#include "services/QuarnManager.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bm {

eng::Ref<QuarnManager> QuarnManager::Instance;

QuarnManager* QuarnManager::instance() {
    if (!Instance) Instance = eng::FindObjectOfType<QuarnManager>();
    return Instance.Get();
}

void QuarnManager::Awake() {
    _managers.clear();
    for (QuarnToolManager* manager : eng::FindObjectsOfType<QuarnToolManager>()) {
        eng::Log::Info(manager->gameObject()->name, manager->gameObject()->name);
        _managers.emplace_back(manager);
    }
    // A manager's Init may create objects; the list is walked from its own copy.
    const std::vector<eng::Ref<QuarnToolManager>> managers = _managers;
    for (const auto& manager : managers)
        if (manager) manager->Init();
    eng::GameObject* root = gameObject();
    while (root->Parent() != nullptr) root = root->Parent();
    // Marking the topmost parent keeps the whole tree.
    eng::DontDestroyOnLoad(root);
}

}  // namespace bm
