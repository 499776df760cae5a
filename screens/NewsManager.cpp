/*
 * Asks the server for the news of this version code and opens one panel for each message in the
 * reply. The reply is heard only while the component is enabled.
 */
#include "screens/NewsManager.h"

#include "screens/NewsPanel.h"
#include "screens/ScreenNetwork.h"

#include "data/Constants.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"

void NewsManager::onEnable() {
    if (auto* s = ScreenNetwork::service()) news_ = s->OnGetNewsDataReady.listen(this, &NewsManager::NetworkService_OnGetNewsDataReady);
}

void NewsManager::onDisable() { news_.reset(); }

void NewsManager::start() {
    if (auto* s = ScreenNetwork::service()) s->SendGetNews(Constants::versionCode);
}

void NewsManager::NetworkService_OnGetNewsDataReady(const common::duneforge::GetNewsRes& data) {
    if (!data.Messages) return;
    platform::Transform& parent = newsParent ? newsParent->transform() : transform();
    // A message without text still gets a panel, with an empty text.
    for (const auto& message : *data.Messages) NewsPanel::create(parent, message.value_or(""));
}
