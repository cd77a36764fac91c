#pragma once

namespace bm {

// The game's three currencies.
enum class CurrencyTypes { Soft = 0, Hard = 1, Ticket = 2 };

}  // namespace bm
