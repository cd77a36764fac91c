/*
 * Turns JSON object trees into templates and templates into live copies. Reading first measures
 * the JSON against the size bounds, then converts it into nodes. Instantiate builds the objects
 * with the root inactive, adds every component through the type registry, applies the designer
 * values, and only then attaches and activates the root. The registry is shared by the process
 * under a mutex, and TemplateValues resolves paths within one copy.
 */
#include "platform/engine/Template.h"

#include <array>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Resources.h"

namespace eng {
namespace {

struct Registry {
    std::mutex mutex;
    // Entries are held as void because TemplateTypes::Entry is private to its class; Add and
    // Lookup cast them back. The transparent comparison lets Lookup search by string_view without
    // making a string.
    std::map<std::string, std::shared_ptr<const void>, std::less<>> entries;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The template a copy is made from: the copy's root without the "(Clone)" it takes.
std::string TemplateName(const TemplateValues& values) {
    // Relies on Instantiate having renamed the root before any component is configured:
    // "Alert(Clone)" gives "Alert", and a name without the suffix is returned whole.
    std::string name = values.AtPath("")->name;
    constexpr std::string_view clone = "(Clone)";
    if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.resize(name.size() - clone.size());
    return name;
}

// The engine's own components, known to every template.
void RegisterEngineTypes() {
    // Each Read leaves its target alone when the member is absent, so the component's own defaults
    // stand for whatever a template leaves out.
    TemplateTypes::Register<Animator>("Animator", [](Animator& a, const TemplateValues& v) {
        v.Read("speed", a.speed);
        v.Read("updateUnscaled", a.updateUnscaled);
        std::string path;
        v.Read("controller", path);
        if (!path.empty())
            a.SetController(LoadAnimatorController(
                path, "the Animator of \"" + a.gameObject()->name + "\" in the template \"" + TemplateName(v) + "\""));
    });
    TemplateTypes::Register<AudioSource>("AudioSource", [](AudioSource& s, const TemplateValues& v) {
        std::string path;
        v.Read("clip", path);
        if (!path.empty()) s.clip = LoadClip(path);
        v.Read("volume", s.volume);
        v.Read("pitch", s.pitch);
        v.Read("loop", s.loop);
        v.Read("spatialBlend", s.spatialBlend);
        v.Read("priority", s.priority);
    });
    TemplateTypes::Register<AudioListener>("AudioListener");
    TemplateTypes::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer", [](SkinnedMeshRenderer& r, const TemplateValues& v) {
        v.Read("mesh", r.mesh);
        v.Read("rootBone", r.rootBone);
        // Bones are resolved by path inside the copy, which works because all its objects exist
        // before any component is configured.
        for (GameObject* bone : v.Objects("bones")) r.bones.emplace_back(bone);
    });
}

// Answers a shared null value for a missing key, so callers can test the type without a separate
// presence check. Otherwise the reference points into json and lives no longer than it.
const Json& Member(const Json& json, const char* key) {
    static const Json none;
    const auto it = json.find(key);
    return it == json.end() ? none : *it;
}

// One node of the copy with the template node it came from.
struct Made {
    GameObject* object;
    // Points into the template being copied, which must stay in place until Instantiate is done
    // with the list.
    const TemplateNode* node;
    std::vector<Component*> components;   // in the node's order, nullptr for an unknown type
};

GameObject* Build(const TemplateNode& node, GameObject* parent, std::vector<Made>& made) {
    GameObject* go = GameObject::Create(node.name, parent);
    // Nothing of the copy wakes until it is complete: only the root is switched off here, and it
    // takes the template's own flag at the end.
    if (parent == nullptr) go->SetActive(false);
    else go->SetActive(node.active);
    go->transform().localPosition = node.localPosition;
    // Recorded before the children are built, so the list runs from parent to child and components
    // are later added and configured in that order.
    made.push_back({go, &node, {}});
    for (const auto& child : node.children) Build(child, go, made);
    return go;
}

}  // namespace

void from_json(const Json& json, TemplateNode& node) {
    if (!json.is_object()) throw std::invalid_argument("a template node is an object");
    // A missing name, or one that is not a string, becomes "GameObject"; it does not refuse the
    // template.
    node.name = Member(json, "name").is_string() ? Member(json, "name").get<std::string>() : "GameObject";
    if (const Json& active = Member(json, "active"); active.is_boolean()) node.active = active.get<bool>();
    // Anything but a list of three leaves the node's default position. The elements themselves are
    // converted by get, which throws on one that is not a number.
    if (const Json& p = Member(json, "localPosition"); p.is_array() && p.size() == 3)
        node.localPosition = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    // An absent or null list means no components, while any other type that is not a list refuses
    // the whole template.
    if (const Json& components = Member(json, "components"); !components.is_null()) {
        if (!components.is_array()) throw std::invalid_argument("\"components\" is a list");
        for (const Json& c : components) {
            if (!c.is_object() || !Member(c, "type").is_string())
                throw std::invalid_argument("a template component names its \"type\"");
            TemplateNode::ComponentData data;
            data.type = c["type"].get<std::string>();
            if (const Json& enabled = Member(c, "enabled"); enabled.is_boolean()) data.enabled = enabled.get<bool>();
            // The entry is stored whole, so designer values sit beside "type" and "enabled" and
            // are read by their own keys.
            data.values = c;
            node.components.push_back(std::move(data));
        }
    }
    if (const Json& children = Member(json, "children"); !children.is_null()) {
        if (!children.is_array()) throw std::invalid_argument("\"children\" is a list");
        // Calls this same function for each child, so an error at any depth refuses the whole
        // tree.
        for (const Json& child : children) node.children.push_back(child.get<TemplateNode>());
    }
}

namespace {

// Counts the objects and the values of a template's tree, stopping once past a bound, so a tree
// blown up by a mistake is refused in one pass before anything is built from it.
struct TreeSize {
    size_t objects = 0;
    size_t values = 0;
    bool Over() const { return objects > Template::MaxObjects || values > Template::MaxValues; }
};

// Every JSON value counts once, containers included, and nodes also count as objects. For {"name":
// "A", "children": [{"name": "B"}]} the root, its name, the list, the child and its name make 5
// values and 2 objects.
void Measure(const Json& json, TreeSize& size, bool isNode) {
    if (size.Over()) return;
    ++size.values;
    if (isNode) ++size.objects;
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end() && !size.Over(); ++it) {
            // Only a "children" list directly on a node holds nodes; a member of that name inside
            // a component's values counts as plain values.
            const bool children = isNode && it.key() == "children" && it->is_array();
            if (!children) {
                Measure(*it, size, false);
                continue;
            }
            ++size.values;
            // Once past a bound, each remaining call returns at once without descending.
            for (const Json& child : *it) Measure(child, size, true);
        }
    } else if (json.is_array()) {
        for (const Json& item : json) {
            if (size.Over()) return;
            Measure(item, size, false);
        }
    }
}

}  // namespace

void from_json(const Json& json, Template& asset) {
    if (!json.is_object() || !json.contains("name")) throw std::invalid_argument("a template has a named root");
    TreeSize size;
    // Runs before the conversion, so an oversized tree is refused before any node is allocated.
    // Exactly MaxObjects or MaxValues still passes.
    Measure(json, size, true);
    if (size.objects > Template::MaxObjects)
        throw std::length_error("it holds more than " + std::to_string(Template::MaxObjects) + " objects; it is refused");
    if (size.values > Template::MaxValues)
        throw std::length_error("it holds more than " + std::to_string(Template::MaxValues) + " values; it is refused");
    asset.root = json.get<TemplateNode>();
}

bool TemplateValues::Has(std::string_view key) const { return values.contains(std::string(key)); }

void TemplateValues::Read(std::string_view key, Vector2& out) const {
    // Starts from the current value, so writing the array back changes nothing when the member is
    // absent or does not convert.
    std::array<float, 2> xy{out.x, out.y};
    Read(key, xy);
    out = {xy[0], xy[1]};
}

void TemplateValues::Read(std::string_view key, Vector3& out) const {
    std::array<float, 3> xyz{out.x, out.y, out.z};
    Read(key, xyz);
    out = {xyz[0], xyz[1], xyz[2]};
}

void TemplateValues::WarnUnreadable(std::string_view key) const {
    Log::Warning("Template value \"" + std::string(key) + "\" of " + root.name + " does not read; it keeps its default");
}

// Walks one name per step: "Panel/Title" looks for a child "Panel" of the root, then for "Title"
// under it. The root's own name is not part of a path, and an empty path gives the root itself.
GameObject* TemplateValues::AtPath(std::string_view path) const {
    GameObject* go = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts and "." stay on the same object, so "./Panel//Title" reaches the same place
        // as "Panel/Title".
        if (part.empty() || part == ".") continue;
        GameObject* next = nullptr;
        // Where siblings share a name, the first one in child order is taken.
        for (GameObject* child : go->Children())
            if (child->name == part) {
                next = child;
                break;
            }
        if (next == nullptr) return nullptr;
        go = next;
    }
    return go;
}

GameObject* TemplateValues::Object(std::string_view key) const {
    const auto it = values.find(std::string(key));
    // An absent member or one that is not a string gives nullptr silently; only a path that leads
    // nowhere is warned about.
    if (it == values.end() || !it->is_string()) return nullptr;
    GameObject* found = AtPath(it->get<std::string>());
    if (found == nullptr) WarnUnreadable(key);
    return found;
}

std::vector<GameObject*> TemplateValues::Objects(std::string_view key) const {
    std::vector<GameObject*> out;
    const auto it = values.find(std::string(key));
    if (it == values.end() || !it->is_array()) return out;
    // Entries that are not strings or are not found are skipped without a warning, so the result
    // can be shorter than the list.
    for (const Json& path : *it)
        if (path.is_string())
            if (GameObject* go = AtPath(path.get<std::string>())) out.push_back(go);
    return out;
}

void TemplateTypes::Add(std::string name, Entry entry) {
    Registry& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    const auto it = r.entries.find(name);
    if (it != r.entries.end()) {
        const auto& held = *std::static_pointer_cast<const Entry>(it->second);
        // The same site may register again and falls through to replace its entry; a different
        // site is refused.
        if (held.site != entry.site) {
            // Copied while the lock is held, since the entry may be replaced by another thread
            // once it is released. The error is then logged without holding the registry.
            const std::string first = held.site;
            lock.unlock();
            Log::Error("Template type \"" + name + "\" is registered again at " + entry.site +
                       "; the registration at " + first + " stays");
            return;
        }
    }
    // A fresh entry is stored and the old one is left untouched, so a caller still holding it from
    // Lookup can go on using it.
    r.entries[std::move(name)] = std::make_shared<const Entry>(std::move(entry));
}

std::shared_ptr<const TemplateTypes::Entry> TemplateTypes::Lookup(std::string_view name) {
    // The first lookup registers the engine's types, once even with several threads. It must
    // happen before the lock below, because Add takes the same mutex and would deadlock.
    static const bool engineTypes = (RegisterEngineTypes(), true);
    (void)engineTypes;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    const auto it = r.entries.find(name);
    return it == r.entries.end() ? nullptr : std::static_pointer_cast<const Entry>(it->second);
}

bool TemplateTypes::IsRegistered(std::string_view name) { return Lookup(name) != nullptr; }

GameObject* Instantiate(const Template& asset, GameObject* parent, bool worldPositionStays) {
    std::vector<Made> made;
    GameObject* root = Build(asset.root, nullptr, made);
    root->name = asset.root.name + "(Clone)";

    // Every component first, so values can name any object or component of the copy.
    for (Made& m : made) {
        for (const auto& data : m.node->components) {
            const auto entry = TemplateTypes::Lookup(data.type);
            if (entry == nullptr) {
                Log::Error("Template " + asset.root.name + ": unknown component type \"" + data.type + "\" on " + m.object->name);
                // The empty place keeps this list in step with the node's components, as the next
                // pass uses one index for both.
                m.components.push_back(nullptr);
                continue;
            }
            m.components.push_back(entry->add(*m.object));
        }
    }
    for (Made& m : made) {
        for (size_t i = 0; i < m.components.size(); ++i) {
            Component* c = m.components[i];
            if (c == nullptr) continue;
            const auto& data = m.node->components[i];
            // A type registered without a configure function keeps the values it was made with.
            if (const auto entry = TemplateTypes::Lookup(data.type); entry && entry->configure)
                entry->configure(*c, TemplateValues(data.values, *root));
            // Applied after the designer values, so a disabled component is still fully
            // configured.
            if (!data.enabled) c->SetEnabled(false);
        }
    }
    // Attached while the root is still inactive, so an active parent does not wake the copy early.
    if (parent != nullptr) root->SetParent(parent, worldPositionStays);
    // The template's own flag, which Build left out for the root, is applied last. A template
    // saved inactive gives a copy that stays asleep until something activates it.
    root->SetActive(asset.root.active);
    return root;
}

}  // namespace eng
