#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

namespace platform {
class GameObject;
}

// The quick chat of the battle HUD: one entry per chat item of the configuration (a sticker for a
// text that starts with ";", else the text). A press hides the panel at once and sends the item's id
// once the connection is up; the bubble over the sender's tank comes with the server's ChatSent.
class ChatPanel : public platform::Component {
public:
    static constexpr const char* chatItemPrefab = "Screens/Gameplay/ChatItem";
    static constexpr char stickerMark = ';';

    platform::Ref<platform::GameObject> chatItemsholder;

    void createChatItems();
    void chatItemClicked(int id);

    static bool isSticker(const std::string& text) { return !text.empty() && text.front() == stickerMark; }
    // The sticker's sprite path ("ChatEmoji/" + text), or nothing when there is no such picture. A
    // name that is more than one file name (a '/' in it) names none.
    static std::optional<std::string> stickerSprite(const std::string& text);

protected:
    void start() override;

private:
    bool built_ = false;
};
