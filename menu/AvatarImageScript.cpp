/*
 * Draws the player's current avatar on an image, and can redraw every such image after a change.
 */
#include "menu/AvatarImageScript.h"

#include "screens/AvatarPictures.h"

#include "data/PlayerPropsManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void AvatarImageScript::setAvatar() {
    auto* image = gameObject().getComponent<platform::Image>();
    if (!image) return;
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    // Until the player's data exists, avatar 0 is shown.
    AvatarPictures::show(*image, props ? props->player->avatar : 0);
}

void AvatarImageScript::refreshAll() {
    for (AvatarImageScript* script : platform::findObjectsOfType<AvatarImageScript>(true)) script->setAvatar();
}
