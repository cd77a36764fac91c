#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Template.h"

namespace bm {

// Gives each record a pool of `count` world objects made from the record's template, set up for
// the controller and put back by `enqueue`; a record whose template is missing or makes no such
// object is logged under `tag` and left out. Answers the records that got a pool, in order.
template <class Object, class Record, class Controller, class Enqueue>
std::vector<std::shared_ptr<Record>> FillConsumablePools(const std::vector<std::shared_ptr<Record>>& records,
                                                         std::map<std::shared_ptr<Record>, eng::ObjectPool<Object>>& pools, int count,
                                                         eng::GameObject& parent, Controller& controller, Enqueue enqueue, const char* tag) {
    std::vector<std::shared_ptr<Record>> offered;
    for (const std::shared_ptr<Record>& record : records) {
        if (!record) continue;
        const std::shared_ptr<const eng::Template> prefab = record->InstanceablePrefab();
        if (!prefab) {
            eng::Log::Error(std::string(tag) + "<color=red>No object template for </color>[" + record->name + "]");
            continue;
        }
        eng::ObjectPool<Object>& pool = pools[record];
        for (int i = 0; i < count; ++i) {
            eng::GameObject* copy = eng::Instantiate(*prefab, &parent, false);
            auto* object = copy != nullptr ? copy->GetComponent<Object>() : nullptr;
            if (object == nullptr) {
                eng::Log::Error(std::string(tag) + "<color=red>The template of </color>[" + record->name + "]<color=red> makes no object to offer</color>");
                if (copy != nullptr) eng::Destroy(copy);
                break;
            }
            object->Init(controller, record);
            enqueue(*object);
        }
        if (pool.Empty()) pools.erase(record);
        else offered.push_back(record);
    }
    return offered;
}

}  // namespace bm
