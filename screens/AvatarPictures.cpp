/*
 * Resolves avatar ids to sprite paths and shows them, falling back in steps when an avatar or its
 * picture is unavailable.
 */
#include "screens/AvatarPictures.h"

#include "data/GameResourcesHolder.h"
#include "platform/ui/Image.h"

// The result points into the holder's list, so don't keep it across changes to that list.
const Avatar* AvatarPictures::FindCurrentAvatarWithId(int id) {
    if (!GameResourcesHolder::instance) return nullptr;
    const auto& avatars = GameResourcesHolder::instance->gameDetails.avatars;
    for (const Avatar& a : avatars)
        if (a.id == id) return &a;
    return avatars.empty() ? nullptr : &avatars.front();
}

std::string AvatarPictures::pathOf(int id) {
    const Avatar* avatar = FindCurrentAvatarWithId(id);
    return avatar ? pathOf(*avatar) : DefaultPicture;
}

void AvatarPictures::show(platform::Image& image, int id) {
    if (const Avatar* avatar = FindCurrentAvatarWithId(id)) return show(image, *avatar);
    image.setSprite(DefaultPicture);
}

void AvatarPictures::show(platform::Image& image, const Avatar& avatar) {
    if (image.setSprite(pathOf(avatar))) return;
    // An id that matches no avatar yields the first one; -1 serves as that id.
    const Avatar* first = FindCurrentAvatarWithId(-1);
    if (first && image.setSprite(pathOf(*first))) return;
    image.setSprite(DefaultPicture);
}
