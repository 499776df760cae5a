#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The daily reward's day boxes. The menu controller writes the server's status into it.
class DailyRewardManager : public platform::Component {
public:
    static platform::Ref<DailyRewardManager> instance;

    bool isDailyRewardReady() const { return isDailyRewardReady_; }
    void setDailyRewardReady(bool ready) { isDailyRewardReady_ = ready; }
    // The index of the due box, counting from 0.
    int readyDay() const { return readyDay_; }
    void setReadyDay(int day) { readyDay_ = day; }

private:
    bool isDailyRewardReady_ = false;
    int readyDay_ = 0;
};
