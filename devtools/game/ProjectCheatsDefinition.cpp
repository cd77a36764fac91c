/*
 * Implements the cheats that give soft currency, give tickets and raise the level, and describes
 * them in the table that the cheat registry receives. Each command finds its manager when called
 * and only logs a warning if there is none. Levelling up does not set a level: it adds up the
 * experience of the levels in between and grants it in one boost.
 */
#include "devtools/game/ProjectCheatsDefinition.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "economy/currencies/CurrencyManager.h"
#include "economy/levels/LevelManager.h"
#include "platform/core/Log.h"
#include "shell/global/GlobalGameStateManager.h"
#include "shell/registry/ProjectReferencesManager.h"

namespace bm {
namespace {

CurrencyManager* Currencies() {
    ProjectReferencesManager* references = GlobalGameStateManager::References();
    // The cast yields null both for a missing manager and for one of another type, so the warning
    // covers either case.
    auto* currencies = references != nullptr ? dynamic_cast<CurrencyManager*>(references->currencyManager) : nullptr;
    if (currencies == nullptr) eng::Log::Warning("Cheat: no currency manager in the game");
    return currencies;
}

LevelManager* Levels() {
    ProjectReferencesManager* references = GlobalGameStateManager::References();
    auto* levels = references != nullptr ? dynamic_cast<LevelManager*>(references->levelManager) : nullptr;
    if (levels == nullptr) eng::Log::Warning("Cheat: no level manager in the game");
    return levels;
}

}  // namespace

void ProjectCheatsDefinition::GiveSoftCurrency(int32_t amount) {
    if (CurrencyManager* currencies = Currencies()) currencies->AddSoftCurrencyFromCanvas({0, 0, 0}, amount);
}

void ProjectCheatsDefinition::GiveTickets(int32_t amount) {
    if (CurrencyManager* currencies = Currencies()) currencies->AddTicketCurrencyFromCanvas({0, 0, 0}, amount);
}

void ProjectCheatsDefinition::LevelUpToLevel(int32_t level) {
    LevelManager* levels = Levels();
    if (levels == nullptr) return;
    const int current = levels->Level();
    // The target must be strictly higher; asking for the current level is refused as well.
    if (current >= level) {
        eng::Log::Error("You can't level up to a lower level.");
        eng::Log::Info("Cunrrent level: " + std::to_string(current));
        eng::Log::Info("Cunrrent level: " + std::to_string(current));
        return;
    }
    eng::Log::Info(std::to_string(level - current));
    int64_t sum = 0;
    // Starts one above the current level and includes the target: from 3 to 5 it adds the amounts
    // for 4 and 5. If the table ends early, the levels summed so far still count, so aiming for 12
    // from 9 with a table up to 10 grants only level 10's amount.
    for (int next = current + 1; next <= level; ++next) {
        const int needed = levels->GetLevelUpExperience(next);
        // A level the table lacks has no experience to give: counting it as -1 would take some away.
        if (needed < 0) {
            eng::Log::Warning("The level table ends before level " + std::to_string(next));
            break;
        }
        sum += needed;
    }
    // The sum is kept in 64 bits so that many levels cannot overflow it, then capped to what an
    // int holds.
    const int added = static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
    levels->BoostExperience(added, {0, 0, 0}, ParticlesOrigin::Canvas);
    eng::Log::Info("Added experience: " + std::to_string(added));
}

const CheatClass& ProjectCheatsDefinition::Class() {
    // Built once and kept for the whole run, so the returned reference stays valid. Each entry's
    // parameter names must match its function's parameters in number and order.
    static const CheatClass cheatClass{
        "ProjectCheatsDefinition",
        {"39a0fae8-dce4-4be3-bd17-97a45e174383", "Tuftling Cheats Class"},
        {MakeCheatMethod("GiveSoftCurrency", {"8cf3c1ed-6e9a-48ca-8e21-0739d4830afb", "Give Soft Currency", false},
                         &GiveSoftCurrency, {CheatParameterName("amount")}),
         MakeCheatMethod("GiveTickets", {"472f215e-1d41-406a-9b17-e994a5337011", "Give Tickets", false}, &GiveTickets,
                         {CheatParameterName("amount")}),
         MakeCheatMethod("LevelUpToLevel", {"6abeef53-d716-460e-bed7-ee9759d3492e", "Level Up to Level", false},
                         &LevelUpToLevel, {CheatParameterName("level")})}};
    return cheatClass;
}

}  // namespace bm
