/*
 * Fills the quick chat with one button per configured item and sends the pressed item's id.
 * Entries are built once, each showing either its sticker or its label. A press goes through the
 * battle connection, which runs the send when it is connected.
 */
#include "battle_ui/ChatPanel.h"

#include "battle/BattleConnection.h"
#include "battle/GameplayManager.h"
#include "battle_ui/HudParts.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

std::optional<std::string> ChatPanel::stickerSprite(const std::string& text) {
    if (!GameResourcesHolder::instance || text.find('/') != std::string::npos) return std::nullopt;
    return GameResourcesHolder::instance->findChatItemSprite(text);
}

void ChatPanel::start() { createChatItems(); }

void ChatPanel::createChatItems() {
    // The flag is set only once the holder and the configuration exist, so a call that comes too
    // early can be repeated.
    if (built_ || !chatItemsholder || !GameResourcesHolder::instance) return;
    built_ = true;
    for (const ChatItem& item : GameResourcesHolder::instance->gameDetails.chatItems) {
        platform::GameObject* entry = platform::UiLayout::load(chatItemPrefab, &chatItemsholder->transform());
        if (!entry) return;
        platform::Transform* sticker = entry->transform().getChild(0);
        platform::Transform* label = entry->transform().getChild(1);
        if (isSticker(item.text)) {
            // A sticker without a picture keeps both children as the prefab has them, yet its
            // button is still wired below.
            if (const auto sprite = stickerSprite(item.text); sprite && sticker && label) {
                label->gameObject().setActive(false);
                sticker->gameObject().setActive(true);
                if (auto* image = sticker->gameObject().getComponent<platform::Image>()) image->setSprite(*sprite);
            }
        } else if (sticker && label) {
            sticker->gameObject().setActive(false);
            label->gameObject().setActive(true);
            if (auto* text = label->gameObject().getComponent<platform::Text>()) text->setText(item.text);
        }
        if (auto* button = entry->getComponent<platform::Button>()) {
            button->onClick.removeAllListeners();
            // The id is copied into the listener because item is only a reference into the loop.
            button->onClick.addListener([this, id = item.id] { chatItemClicked(id); });
        }
    }
}

void ChatPanel::chatItemClicked(int id) {
    gameObject().setActive(false);
    BattleConnection* link = GameplayManager::connection;
    if (!link) return;
    // The callback may run later, so it captures the link and the id but not the panel, and asks
    // for the network service only when it runs.
    link->doSomeThingAfterConnected([link, id] {
        if (Holmgate::NewNetworkService* s = link->networkService()) s->SendChat(id);
        if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->designEvent("Other:Chat:" + std::to_string(id));
    });
}
