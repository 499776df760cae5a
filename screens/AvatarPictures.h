#pragma once

#include "data/GameDetailsRecords.h"

#include <string>

namespace platform {
class Image;
}

// Avatar ids resolved against the configuration's avatars: an unknown id stands for the first avatar,
// and with no avatars configured at all every id shows the default picture.
class AvatarPictures {
public:
    static constexpr const char* Folder = "AvatarSprites/";
    static constexpr const char* DefaultPicture = "AvatarSprites/Avatar_Soldier";

    // The avatar with the id, else the first one; null when the configuration has none.
    static const Avatar* FindCurrentAvatarWithId(int id);
    // The picture's resource path of the avatar with the id (as above).
    static std::string pathOf(int id);
    // The picture's resource path of a configured avatar.
    static std::string pathOf(const Avatar& avatar) { return Folder + avatar.spriteName; }
    // Shows the avatar with the id on the image; a picture that does not load gives the first avatar's,
    // then the default picture.
    static void show(platform::Image& image, int id);
    static void show(platform::Image& image, const Avatar& avatar);
};
