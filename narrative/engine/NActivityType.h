#pragma once
#include <string>

#include "framework/utils/Enumeration.h"

namespace bm {

// The kinds of narrative activity; there is no kind 2.
class NActivityType : public Enumeration {
public:
    static const NActivityType Basic, Character, Actor, Background;

    static const EnumerationType& StaticType();
    const EnumerationType* Type() const override { return &StaticType(); }
    // The kind with that id; nullptr when there is none.
    static const NActivityType* FromId(int id) { return GetMemberByID<NActivityType>(id); }

    NActivityType(int id, std::string name) : Enumeration(id, std::move(name)) {}
};

}  // namespace bm
