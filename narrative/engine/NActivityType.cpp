/*
 * Defines the four activity kinds as constants and builds, on the first request, the single
 * enumeration type that is given their addresses.
 */
#include "narrative/engine/NActivityType.h"

namespace bm {

const NActivityType NActivityType::Basic{0, "Basic"};
const NActivityType NActivityType::Character{1, "Character"};
const NActivityType NActivityType::Actor{3, "Actor"};
const NActivityType NActivityType::Background{4, "Background"};

const EnumerationType& NActivityType::StaticType() {
    static const EnumerationType type("NActivityType", {&Basic, &Character, &Actor, &Background});
    return type;
}

}  // namespace bm
