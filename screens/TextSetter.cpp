/*
 * Maps a field name to account text and writes it into the label on the same object. textFor reads
 * the player data at each call and nothing is cached, so a label changes only when setText or
 * refreshAll runs again.
 */
#include "screens/TextSetter.h"

#include "data/PlayerPropsManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

const char* const yourInviteCodeLabel = "کد معرفی شما:   ";

} // namespace

std::string TextSetter::textFor(const std::string& fieldName) {
    if (fieldName == "nickname" || fieldName == "username") return PlayerPropsManager::getUsername().value_or("");
    if (fieldName == "email") return PlayerPropsManager::getEmail().value_or("");
    // The name and email above come from static getters and need no instance; the fields below
    // read the live player and show empty text until the manager exists.
    if (!PlayerPropsManager::instance) return "";
    const PlayerPropsManager& props = *PlayerPropsManager::instance;
    const Player& player = *props.player;
    if (fieldName == "level") return std::to_string(props.getPlayerLevel());
    if (fieldName == "xp") return player.playerXp.ToString();
    if (fieldName == "coin") return player.coin.ToString();
    if (fieldName == "gem") return player.gem.ToString();
    if (fieldName == "ticket") return player.tickets.ToString();
    // A player without an invite code gives an empty text here, and the bare label in the next
    // case.
    if (fieldName == "inviteCode") return player.inviteCode.value_or("");
    if (fieldName == "yourInviteCode") return yourInviteCodeLabel + player.inviteCode.value_or("");
    return "";
}

void TextSetter::setText() {
    if (auto* label = getComponent<platform::Text>()) label->setText(textFor(fieldName));
}

void TextSetter::refreshAll() {
    for (TextSetter* setter : platform::findObjectsOfType<TextSetter>()) setter->setText();
}
