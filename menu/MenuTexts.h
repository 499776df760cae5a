#pragma once

#include <string>

// The menu's composed texts: the XP-factor badge, the shop's questions and the reward panel's lines.
class MenuTexts {
public:
    // A factor in its shortest decimal form: 1.5, 2.
    static std::string decimal(float value);
    // "تجربه 1.5 برابر".
    static std::string xpFactor(float factor);
    static constexpr const char* noXpFactorTitle = "تجربه چند برابر";
    static constexpr const char* noXpFactorDescription = "بسته ای فعال نیست";

    // The confirmations of a gem-to-coin and a gem-to-ticket pack.
    static std::string exchangeForCoins(int price, int coins);
    static std::string exchangeForTickets(int price, int tickets);

    // The reward panel's lines.
    static std::string gemsAdded(int gems);
    static std::string coinsAdded(int coins);
    static std::string ticketsAdded(int tickets);
    static std::string xpFactorActivated(float factor, int hours);
    // The purchase-failed panel's text when the server gave none.
    static std::string purchaseFailed(int errorCode);

    static constexpr const char* purchaseSucceeded = "خريد با موفقيت انجام شد.";
    static constexpr const char* doneSuccessfully = "با موفقیت انجام شد.";
    static constexpr const char* prizeReceived = "جایزه دریافت شد";
    static constexpr const char* prizeClaimFailed = "خطا در دریافت جایزه!";
    static constexpr const char* telegramNotInstalled = "اپلیکیشن تلگرام نصب نیست!";
    static constexpr const char* instagramNotInstalled = "اپلیکیشن اینستاگرام نصب نیست!";
};
