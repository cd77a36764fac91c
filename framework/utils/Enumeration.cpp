/*
 * Implements comparing, hashing, printing and member lookup for class-based enumerations. The
 * lookups walk the member list held by an EnumerationType, which an object supplies through its
 * virtual Type(). An empty name is filled in from that list when it is first asked for.
 */
#include "framework/utils/Enumeration.h"

#include <functional>
#include <typeinfo>

namespace bm {

Enumeration::Enumeration(int id, std::string name) : name(std::move(name)), id(id) {}

Enumeration::~Enumeration() = default;

bool Enumeration::Equals(const Enumeration* obj) const {
    if (obj == nullptr) return false;
    // The exact run-time types are compared, so equal ids in two different enumeration classes are
    // not equal.
    return typeid(*obj) == typeid(*this) && obj->id == id;
}

bool Enumeration::Equals(const Enumeration* a, const Enumeration* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return a->Equals(b);
}

bool operator==(const Enumeration& a, const Enumeration& b) { return Enumeration::Equals(&a, &b); }

int32_t Enumeration::GetHashCode() const {
    // Wrapping arithmetic, as the hash may overflow for large ids.
    const auto scaled = static_cast<uint32_t>(id) * 397u;
    const EnumerationType* type = Type();
    if (type == nullptr) return static_cast<int32_t>(scaled);
    // The value of std::hash may differ between library implementations, so the result should not
    // be stored or sent.
    const auto typeHash = static_cast<uint32_t>(std::hash<std::string>{}(type->Name()));
    return static_cast<int32_t>(scaled ^ typeHash);
}

std::string Enumeration::ToString() const {
    const EnumerationType* type = Type();
    return (type != nullptr ? type->Name() : std::string()) + ", ID: " + std::to_string(id) + ", Name: " + Name();
}

// Orders by id alone, without looking at the type; null sorts before any object.
int Enumeration::CompareTo(const Enumeration* other) const {
    if (other == nullptr) return 1;
    if (id < other->id) return -1;
    return id > other->id ? 1 : 0;
}

const std::string& Enumeration::Name() const {
    if (name.empty()) {
        const EnumerationType* type = Type();
        if (type != nullptr) {
            // Reads the field and not Name(): the member found may be this very object, and Name()
            // would then call itself without end.
            if (const Enumeration* member = GetMemberByID(*type, id)) name = member->name;
        }
    }
    return name;
}

std::vector<const Enumeration*> Enumeration::GetMerbersOf(const EnumerationType& type) { return type.Members(); }

// The first match in list order wins when ids repeat, and null entries are skipped.
const Enumeration* Enumeration::GetMemberByID(const EnumerationType& enumerationType, int id) {
    for (const Enumeration* member : enumerationType.Members())
        if (member != nullptr && member->id == id) return member;
    return nullptr;
}

const Enumeration* Enumeration::GetMemberByName(const EnumerationType& enumerationType, std::string_view name) {
    for (const Enumeration* member : enumerationType.Members())
        if (member != nullptr && member->Name() == name) return member;
    return nullptr;
}

std::vector<const EnumerationType*> Enumeration::GetAllDefinitions() {
    // Every enumeration of the game lives in the game's own libraries; the framework declares none.
    return {};
}

}  // namespace bm
