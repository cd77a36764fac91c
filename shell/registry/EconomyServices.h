#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace eng {
class GameObject;
}

namespace bm {

// What the game shell asks of the currencies, the currency bar and the HUD, which belong to the
// economy above it. They implement these; the registry and the global canvas hold them.

enum class CurrencyTypes { Soft = 0, Hard = 1, Ticket = 2 };

// "Soft", "Hard" or "Ticket": the names placements and analytics use.
inline std::string CurrencyTypeName(CurrencyTypes type) {
    switch (type) {
        case CurrencyTypes::Soft: return "Soft";
        case CurrencyTypes::Hard: return "Hard";
        case CurrencyTypes::Ticket: return "Ticket";
    }
    return "Soft";
}

// The currency amounts, written without sound or flying icons (the amount-changed events fire).
class CurrencyService {
public:
    virtual ~CurrencyService() = default;
    virtual int SoftCurrency() const = 0;
    virtual int TicketCurrency() const = 0;
    virtual void SoftCurrency(int value) = 0;
    virtual void TicketCurrency(int value) = 0;
};

// The currency bar: its icons, and the payment of an amount earned by a video, flying from `icon`.
class CurrencyUIService : public eng::Component {
public:
    std::string softCurrencySprite;
    std::string ticketCurrencySprite;
    std::string softCurrencyOutlineSprite;
    std::string ticketCurrencyOutlineSprite;
    virtual void OnAdSuccess(int reward, CurrencyTypes currencyType, eng::GameObject* icon) = 0;
};

// The level table, as far as the onboarding reads it: the first row's soft currency.
class LevelsTable {
public:
    virtual ~LevelsTable() = default;
    virtual int FirstLevelSoftCurrency() const = 0;
};

// The HUD: shows the partner's saved name (through PartnerName::ForRichText, so a name is shown
// as typed and never read as markup).
class HUDService : public eng::Component {
public:
    virtual void RefreshName() = 0;
};

}  // namespace bm
