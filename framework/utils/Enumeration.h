#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/utils/EnumerationType.h"

namespace bm {

// Base of the class-based enumerations: named constants of their class with an id and a name,
// compared by run-time type and id. A subclass declares its members as static constants and
// lists them, in declaration order, in its type:
//
//   class Fruit : public bm::Enumeration {
//   public:
//       static const Fruit Apple, Pear;
//       static const bm::EnumerationType& StaticType();   // {"Fruit", {&Apple, &Pear}}
//       const bm::EnumerationType* Type() const override { return &StaticType(); }
//       Fruit(int id, std::string name) : Enumeration(id, std::move(name)) {}
//   };
class Enumeration {
public:
    virtual ~Enumeration();

    // Same run-time type and same id; names are not compared.
    virtual bool Equals(const Enumeration* obj) const;
    virtual int32_t GetHashCode() const;
    virtual std::string ToString() const;   // "{type}, ID: {id}, Name: {name}"
    virtual int CompareTo(const Enumeration* other) const;
    virtual const EnumerationType* Type() const = 0;

    // Both the same object or both none: true; exactly one none: false; else a.Equals(b).
    static bool Equals(const Enumeration* a, const Enumeration* b);

    // An empty name is looked up once among the members of the same type by id.
    const std::string& Name() const;
    void SetName(std::string value) { name = std::move(value); }
    int ID() const { return id; }
    void SetID(int value) { id = value; }

    static std::vector<const Enumeration*> GetMerbersOf(const EnumerationType& type);
    template <class T>
    static std::vector<const T*> GetMerbersOf();

    static const Enumeration* GetMemberByID(const EnumerationType& enumerationType, int id);
    template <class T>
    static const T* GetMemberByID(int id);

    static const Enumeration* GetMemberByName(const EnumerationType& enumerationType, std::string_view name);
    template <class T>
    static const T* GetMemberByName(std::string_view name);

    // The enumeration types the framework itself declares.
    static std::vector<const EnumerationType*> GetAllDefinitions();

protected:
    Enumeration(int id, std::string name);
    Enumeration(const Enumeration&) = default;
    Enumeration& operator=(const Enumeration&) = default;

private:
    mutable std::string name;
    int id = 0;
};

bool operator==(const Enumeration& a, const Enumeration& b);

template <class T>
std::vector<const T*> Enumeration::GetMerbersOf() {
    std::vector<const T*> result;
    for (const Enumeration* member : T::StaticType().Members()) result.push_back(static_cast<const T*>(member));
    return result;
}

template <class T>
const T* Enumeration::GetMemberByID(int id) {
    return static_cast<const T*>(GetMemberByID(T::StaticType(), id));
}

template <class T>
const T* Enumeration::GetMemberByName(std::string_view name) {
    return static_cast<const T*>(GetMemberByName(T::StaticType(), name));
}

}  // namespace bm
