/*
 * Ties a variable's definition to its text in the save. Reads and writes go through the controller
 * that SaveManager hands out, keyed by the variable's GUID. A read falls back to the default text
 * when there is no controller or no stored entry; a write without a controller does nothing.
 * WriteMismatched converts a value of another type and then uses the same setter, so listeners are
 * told in both cases. Equality, hash and order look at the definition, not at the stored value.
 */
#include "framework/save/VariableBase.h"

#include <utility>

#include "framework/save/SaveController.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VariableInfo.h"
#include "platform/core/Log.h"

namespace bm {
namespace {

// The shifted seed makes the order of calls count, so GetHashCode must keep feeding its fields in
// one fixed order.
size_t Combine(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Culture order of texts: letters compare without case first, lowercase before uppercase on a tie.
int CultureCompare(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // With the common part equal apart from case, the shorter text comes first: "AB" before "abc".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        // Both texts now have the same letters and length, so the first difference in case
        // decides: "a" comes before "A".
        if (a[i] != b[i]) return (a[i] >= 'a' && a[i] <= 'z') ? -1 : 1;
    }
    return 0;
}

}  // namespace

// The GUID is parsed from the member idVariable, as the parameter has been moved from. Members are
// initialized in declaration order, so idVariable must stay declared before guidVariable.
VariableBase::VariableBase(std::string id, std::string name, std::string collection, PersistentTypeData::TypeData type,
                           std::string defaultText, VarOwner madeBy, std::string text)
    : idVariable(std::move(id)),
      nameVariable(std::move(name)),
      description(std::move(text)),
      nameCollection(std::move(collection)),
      owner(madeBy),
      idType(type),
      defaultValue(std::move(defaultText)),
      guidVariable(eng::Guid::Parse(idVariable).value_or(eng::Guid::Empty())) {}

eng::Guid VariableBase::IdVariable() const {
    // The GUID kept at construction wins. While it is empty, the text is parsed on each call,
    // which covers an idVariable filled in later.
    if (!guidVariable.IsEmpty()) return guidVariable;
    return eng::Guid::Parse(idVariable).value_or(eng::Guid::Empty());
}

bm::Collection* VariableBase::Collection() const {
    const std::shared_ptr<SaveController> controller = SaveManager::SaveScritableFile();
    if (!controller) return nullptr;
    return controller->Collections.GetCollection(nameCollection);
}

std::optional<std::string> VariableBase::StoredText() const {
    const std::shared_ptr<SaveController> controller = SaveManager::SaveScritableFile();
    if (!controller) return std::nullopt;
    return controller->GetVariableValue(IdVariable());
}

std::string VariableBase::Value() const {
    // A stored empty text still counts as stored and is returned instead of the default.
    if (std::optional<std::string> stored = StoredText()) return std::move(*stored);
    return defaultValue;
}

void VariableBase::Value(std::string text) {
    const std::shared_ptr<SaveController> controller = SaveManager::SaveScritableFile();
    if (!controller) return;
    // The value is set before the event is raised, so a listener that reads it gets the new text.
    // The old text is not compared, so writing the same text again raises the event too.
    controller->SetVariableValue(IdVariable(), std::move(text));
    if (!ChangeVariableEvent.Empty()) ChangeVariableEvent.Invoke();
}

bool VariableBase::saved() const { return StoredText().has_value(); }

bool VariableBase::Equals(const VariableBase& other) const {
    return idVariable == other.idVariable && nameVariable == other.nameVariable &&
           nameCollection == other.nameCollection && idType == other.idType && owner == other.owner &&
           defaultValue == other.defaultValue && description == other.description;
}

// The owner is compared in Equals but left out here. Equal definitions still hash alike; two that
// differ only in owner share a hash.
size_t VariableBase::GetHashCode() const {
    const std::hash<std::string> h;
    size_t seed = h(idVariable);
    seed = Combine(seed, h(nameVariable));
    seed = Combine(seed, h(nameCollection));
    seed = Combine(seed, std::hash<int32_t>()(static_cast<int32_t>(idType)));
    seed = Combine(seed, h(defaultValue));
    seed = Combine(seed, h(description));
    return seed;
}

// Only the ids are compared, so a result of 0 does not mean that Equals holds.
int VariableBase::CompareTo(const VariableBase& other) const { return CultureCompare(idVariable, other.idVariable); }

// The entry carries the default text, not what is currently stored.
VariableBase::operator UserVariableBase() const { return UserVariableBase(IdVariable().ToString(), defaultValue); }

VariableRev VariableBase::GetVariableRev() const {
    return VariableRev(nameVariable, defaultValue, idType, nameCollection, description, IdVariable());
}

void VariableBase::LogUnreadable(bool storedText, PersistentTypeData::TypeData asType) const {
    // The text itself stays out of the log: records may hold account ids.
    const std::string type = asType == PersistentTypeData::TypeData::Null ? "a record" : PersistentTypeData::TypeName(asType);
    if (storedText)
        eng::Log::Error("The stored value of " + FullPath() + " does not read as " + type + "; its default is used");
    else
        eng::Log::Error("The default value of " + FullPath() + " does not read as " + type + "; the empty value is used");
}

// A null value skips the conversion and ends in the error, with the stored value unchanged.
// Otherwise the converted text is written: the double 2.5 sent to an Int variable is stored as 2.
void VariableBase::WriteMismatched(const ValueText::Scalar* value) {
    eng::Log::Warning("The type dont match in " + nameVariable);
    std::optional<std::string> text;
    if (value) text = ValueText::Convert(*value, idType);
    if (!text) {
        eng::Log::Error("Invalid Cast in " + nameVariable + "!!!");
        return;
    }
    Value(std::move(*text));
}

}  // namespace bm
