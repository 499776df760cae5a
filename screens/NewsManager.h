#pragma once

#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/AccountMessages.h"

namespace platform {
class GameObject;
}

// The menu's news: asks the server for them when the scene starts and shows each text of the reply
// in a news panel of its own under `newsParent`, later ones over earlier ones.
class NewsManager : public platform::Component {
public:
    platform::Ref<platform::GameObject> newsParent;

    void NetworkService_OnGetNewsDataReady(const common::duneforge::GetNewsRes& data);

protected:
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    Subscription news_;
};
