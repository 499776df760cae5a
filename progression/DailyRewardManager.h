#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The daily reward's state as the server last told it. The menu controller writes it from each status
// reply; the day boxes and the daily-reward badge read it. Long-lived: the first copy registers itself
// and survives scene loads; a later copy stays unregistered and ends with its scene.
class DailyRewardManager : public platform::Component {
public:
    static platform::Ref<DailyRewardManager> instance;

    bool isDailyRewardReady() const { return isDailyRewardReady_; }
    void setDailyRewardReady(bool ready) { isDailyRewardReady_ = ready; }
    // The index of the due box, counting from 0.
    int readyDay() const { return readyDay_; }
    void setReadyDay(int day) { readyDay_ = day; }

    // The player was rewarded now.
    static void editDailyRewardHelper();
    // The registered manager, made on an object of its own when there is none yet.
    static DailyRewardManager& ensure();

protected:
    void awake() override;

private:
    bool isDailyRewardReady_ = false;
    int readyDay_ = 0;
};
