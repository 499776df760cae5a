/*
 * Composes the menu's Persian messages by putting numbers into fixed sentences; the functions keep
 * no state.
 */
#include "menu/MenuTexts.h"

#include <fmt/format.h>

// fmt writes the shortest text that reads back as the same float, so 1.5 stays "1.5", where
// std::to_string would give "1.500000".
std::string MenuTexts::decimal(float value) { return fmt::format("{}", value); }

std::string MenuTexts::xpFactor(float factor) { return "تجربه " + decimal(factor) + " برابر"; }

std::string MenuTexts::exchangeForCoins(int price, int coins) {
    // The price comes first in the sentence: (10, 500) asks about 10 gems for 500 coins.
    return fmt::format("در ازای {} الماس {} سکه می گیری؟", price, coins);
}

std::string MenuTexts::exchangeForTickets(int price, int tickets) {
    return fmt::format("در ازای {} الماس {} بلیط می گیری؟", price, tickets);
}

std::string MenuTexts::gemsAdded(int gems) { return std::to_string(gems) + " الماس اضافه شد."; }
std::string MenuTexts::coinsAdded(int coins) { return std::to_string(coins) + " سکه اضافه شد."; }
std::string MenuTexts::ticketsAdded(int tickets) { return std::to_string(tickets) + " بلیط اضافه شد."; }

std::string MenuTexts::xpFactorActivated(float factor, int hours) {
    return "تجربه " + decimal(factor) + " برابر به مدت " + std::to_string(hours) + " ساعت فعال شد.";
}

std::string MenuTexts::purchaseFailed(int errorCode) { return fmt::format("خطا در پرداخت.\nکد خطا: {}", errorCode); }
