#pragma once

#include "screens/IRedDotNotif.h"

#include "net/Subscription.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform
namespace common::duneforge {
class GetPlayerFriendsRes;
}
class RedDotNotifScript;

// The friends tab's dot: asks the server for the friends list every `getFriendsRate` seconds and shows
// while the last list had an online friend, a friend request or a missed friendly battle; the label in
// the dot's first child counts them all ("+99" from 100 on).
class RedDotNotif_FriendsButton : public IRedDotNotif {
public:
    static constexpr const char* ManyText = "+99";
    static constexpr int ManyFrom = 100;
    // The shortest poll: a configured rate of 0 or less would ask every frame.
    static constexpr float MinimumRate = 1;

    explicit RedDotNotif_FriendsButton(RedDotNotifScript& script);

    bool showOrHideRedDotNotif() override;
    void onRedDotDestroy() override;
    void OnGetPlayerFriendsDataReady(const common::duneforge::GetPlayerFriendsRes& res);

    bool show = false;
    platform::Ref<RedDotNotifScript> redDotNotifScript;
    platform::Ref<platform::Text> textField;
    platform::Ref<platform::GameObject> textFieldObject;

private:
    void sendRequest();

    Subscription friendsList_;
};
