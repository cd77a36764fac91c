#pragma once
#include <cstdint>

#include "devtools/CheatMethods.h"

namespace bm {

// The game's own remote cheats: soft currency, tickets and experience. Main thread only.
class ProjectCheatsDefinition : public CheatDefinition {
public:
    static void GiveSoftCurrency(int32_t amount);
    static void GiveTickets(int32_t amount);
    // Adds the experience that finishes every level above the current one up to `level`; the level
    // itself rises when the player taps the badge. Levels past the end of the table add nothing.
    static void LevelUpToLevel(int32_t level);

    static const CheatClass& Class();
};

}  // namespace bm
