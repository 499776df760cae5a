/*
 * Builds sprites from asset images with optional JSON settings and shares each loaded one while
 * somebody holds it. The cache has only weak pointers, so it keeps no sprite alive. Load looks
 * there first, then checks the path, reads the image and settings, and stores the result; create
 * makes a sprite that is not cached.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <map>

namespace platform {

namespace {
// std::less<> lets find take a string_view without building a string first.
std::map<std::string, std::weak_ptr<Sprite>, std::less<>>& cache() {
    static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites;
    return sprites;
}
} // namespace

std::shared_ptr<Sprite> Sprite::load(std::string_view path) {
    auto& sprites = cache();
    if (auto it = sprites.find(path); it != sprites.end())
        if (auto live = it->second.lock()) return live;
    if (!Resources::isSafePath(path)) {
        Log::errorf("Sprite: refused path '{}'", path);
        return nullptr;
    }
    const std::string base(path);
    // Without a matching .png the path is tried as given, so it may carry its own extension.
    auto texture = Resources::filePath(base + ".png") ? Texture::load(base + ".png") : Texture::load(base);
    if (!texture) return nullptr;
    auto sprite = create(texture, {0, 0, texture->width(), texture->height()});
    // "UI/button" gives "button". Without a slash, rfind returns npos, which plus 1 wraps to 0 and
    // keeps the whole path.
    sprite->name = base.substr(base.rfind('/') + 1);
    if (Resources::filePath(base + ".sprite.json")) {
        if (auto settings = Resources::loadJson(base + ".sprite")) {
            try {
                sprite->pixelsPerUnit = settings->value("pixelsPerUnit", 100.0f);
                if (settings->contains("pivot"))
                    sprite->pivot = {(*settings)["pivot"][0].get<float>(), (*settings)["pivot"][1].get<float>()};
                if (settings->contains("border")) {
                    const auto& b = (*settings)["border"];
                    sprite->border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
                }
            } catch (const std::exception& e) {
                // Bad settings do not fail the load: values read before the error stay, the others
                // keep their defaults.
                Log::errorf("Sprite: bad settings for '{}': {}", path, e.what());
            }
            // worldSize divides by this value, so it must stay above zero.
            if (sprite->pixelsPerUnit <= 0) sprite->pixelsPerUnit = 100;
        }
    }
    sprites[base] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return sprite;
}

} // namespace platform
