#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "shell/items/SellablePartnerItemData.h"

namespace bm {

// Authoring tools that rewrite the ownable item records' resource paths. They carry their settings
// in the scene data; nothing of them runs in the game.
class DressUpBundleUpdater : public eng::Component {
public:
    std::string scriptablePath = "ScriptableObjectsRuntime/";
    std::vector<std::shared_ptr<SellablePartnerItemData>> ItemDataList;
};

class ResourcePathsUpdater : public eng::Component {
public:
    std::string scriptablePath = "ScriptableObjectsRuntime/";
    std::vector<std::shared_ptr<SellablePartnerItemData>> ItemDataList;
};

}  // namespace bm
