#pragma once
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Json.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {

class Component;
class GameObject;

// A designer-made object tree loaded by resource path (Resources::Load<Template>("Popups/Alert")):
//   {"name": "Alert", "active": true,
//    "components": [{"type": "Button", ...designer values...}],
//    "children": [{"name": "Title", "components": [...], "children": [...]}]}
// A component's values may name other objects of the same tree by their path from the root
// ("" is the root, "Panel/Title" a grandchild); each copy resolves them to its own objects.
struct TemplateNode {
    struct ComponentData {
        std::string type;
        bool enabled = true;
        Json values;   // the whole component entry
    };

    std::string name;
    bool active = true;
    Vector3 localPosition;
    std::vector<ComponentData> components;
    std::vector<TemplateNode> children;
};

struct Template {
    // Bounds of one template, far past any the designers make: a tree past them is refused as it
    // reads (Resources::Load then answers nothing, with one error line naming the file).
    static constexpr size_t MaxObjects = 20000;
    static constexpr size_t MaxValues = 250000;

    TemplateNode root;
};

// Reading a template throws on a tree of another shape, so Resources::Load<Template> answers nothing.
void from_json(const Json& json, TemplateNode& node);
void from_json(const Json& json, Template& asset);

// The designer values of one component of a copy, with its references resolved inside that copy.
class TemplateValues {
public:
    TemplateValues(const Json& values, GameObject& copyRoot) : values(values), root(copyRoot) {}

    const Json& Raw() const { return values; }
    bool Has(std::string_view key) const;

    // The member converted to T; `out` keeps its value when the member is absent, and also, with a
    // warning, when it does not convert.
    template <class T>
    void Read(std::string_view key, T& out) const;
    // A vector member given as a list of numbers ([x, y] or [x, y, z]); kept, with a warning, when it is not one.
    void Read(std::string_view key, Vector2& out) const;
    void Read(std::string_view key, Vector3& out) const;

    // The object at the path held by the member; nullptr when absent, null or not in the copy.
    GameObject* Object(std::string_view key) const;
    // The objects at the paths of an array member, skipping those not found.
    std::vector<GameObject*> Objects(std::string_view key) const;
    template <class C>
    C* Find(std::string_view key) const;

    // The object at `path` inside the copy.
    GameObject* AtPath(std::string_view path) const;

private:
    void WarnUnreadable(std::string_view key) const;
    const Json& values;
    GameObject& root;
};

// Component types a template may name, each with how its designer values are applied.
class TemplateTypes {
public:
    template <class T>
    using Configure = std::function<void(T&, const TemplateValues&)>;

    // Registers a type under `name`. One place registers each name: calling that place again
    // replaces its entry, while a registration of the name from anywhere else is refused with an
    // error, so that no copy's components depend on which registration happened to come first.
    template <class T>
    static void Register(std::string name, Configure<T> configure = {},
                         std::source_location where = std::source_location::current());
    static bool IsRegistered(std::string_view name);

private:
    struct Entry {
        std::function<Component*(GameObject&)> add;
        std::function<void(Component&, const TemplateValues&)> configure;
        std::string site;   // "file:line" of the registration
    };
    static void Add(std::string name, Entry entry);
    friend GameObject* Instantiate(const Template&, GameObject*, bool);
    static std::shared_ptr<const Entry> Lookup(std::string_view name);
};

// A copy of the template named after its root with "(Clone)" appended, placed under `parent` (a
// root of the active scene when null). The whole tree is made and its values applied before any of
// its components wakes, as the copy becomes active.
GameObject* Instantiate(const Template& asset, GameObject* parent = nullptr, bool worldPositionStays = true);

}  // namespace eng

#include "platform/engine/GameObject.h"

namespace eng {

template <class T>
void TemplateValues::Read(std::string_view key, T& out) const {
    const auto it = values.find(std::string(key));
    if (it == values.end()) return;
    try {
        out = it->template get<T>();
    } catch (const std::exception&) {
        WarnUnreadable(key);
    }
}

template <class C>
C* TemplateValues::Find(std::string_view key) const {
    GameObject* go = Object(key);
    return go != nullptr ? go->GetComponent<C>() : nullptr;
}

template <class T>
void TemplateTypes::Register(std::string name, Configure<T> configure, std::source_location where) {
    Entry entry;
    entry.site = std::string(where.file_name()) + ":" + std::to_string(where.line());
    entry.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    if (configure)
        entry.configure = [configure = std::move(configure)](Component& c, const TemplateValues& v) {
            configure(static_cast<T&>(c), v);
        };
    Add(std::move(name), std::move(entry));
}

}  // namespace eng
