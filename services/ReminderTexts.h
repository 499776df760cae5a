#pragma once

#include <string>

// The reminder texts of the game configuration, with the client's defaults until one arrives.
struct ReminderTexts {
    std::string upgradeIsReadyBody = "فرمانده ارتقا دادن تانک تموم شد. بریم باهاش دشمن رو نابود کنیم.";
    std::string chestIsReadyBody = "صندوق جایزه مهمات آماده باز شدنه فرمانده!";
    std::string dailyRewardIsReadyBody = "تسلیحات روزانه رسیدن و آماده انتقال به اسلحهخانه هستن!";
    std::string notShowingUp1Body = "تانکهای دشمن محاصرهمون کردن فرمانده! منتظر فرمان شما هستیم برای حمله.";
    std::string notShowingUp2Body = "سربازها بدون فرمانده نمیتونن بجنگن! بهت نیاز داریم فرمانده! برگرد و نیروهامون رو رهبری کن.";

    // The texts of the current configuration.
    static const ReminderTexts& current();
};
