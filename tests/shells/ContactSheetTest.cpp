// One frame of every catalogue shell in flight, drawn headless and laid out on one contact sheet
// (written to DUNEFORGE_SCREENSHOT_DIR/shell_contact_sheet.png when that is set).
#include "KindBattleFixture.h"

#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Each tile is the 640 x 360 part of the frame around the shot's projectiles, at half size.
constexpr int cropW = 640, cropH = 360, tileScale = 2;
constexpr int columns = 6;

// The frame's part around `centre` (screen pixels, y up), halved by averaging 2 x 2 pixels.
std::vector<uint32_t> tileOf(const platform::Texture& frame, platform::Vector2 centre) {
    const int left = std::clamp(static_cast<int>(centre.x) - cropW / 2, 0, frame.width() - cropW);
    const int top = std::clamp(frame.height() - static_cast<int>(centre.y) - cropH / 2, 0, frame.height() - cropH);
    std::vector<uint32_t> tile;
    for (int y = 0; y < cropH; y += tileScale)
        for (int x = 0; x < cropW; x += tileScale) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < tileScale; ++dy)
                for (int dx = 0; dx < tileScale; ++dx) {
                    uint8_t c[4];
                    platform::Texture::unpack(frame.pixel(left + x + dx, top + y + dy), c[0], c[1], c[2], c[3]);
                    for (int k = 0; k < 4; ++k) sum[k] += c[k];
                }
            const int n = tileScale * tileScale;
            tile.push_back(platform::Texture::pack(static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                                                   static_cast<uint8_t>(sum[2] / n), 255));
        }
    return tile;
}

// How long after the shot its frame is taken: kinds that wait before they show fly later.
double frameTime(const std::string& kind) {
    static const std::map<std::string, double> later{
        {"Shell_SimpleLaser", 2.08}, {"Shell_LaserMachinegun", 2.1}, {"Shell_Mortars", 1.15}};
    const auto it = later.find(kind);
    return it == later.end() ? 0.25 : it->second;
}

class ContactSheetTest : public KindBattleFixture {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        KindBattleFixture::SetUp();
    }
};

TEST_F(ContactSheetTest, EveryCatalogueShellIsSeenInFlight) {
    auto renderer = platform::Renderer::createHeadless(1280, 720);
    ASSERT_NE(renderer, nullptr);
    startShellBattle();
    renderer->renderFrame();
    const auto empty = renderer->capture();
    ASSERT_TRUE(empty);

    const platform::Camera* cam = camera;
    std::vector<std::vector<uint32_t>> tiles;
    for (const auto& asset : resources->shells) {
        if (!std::dynamic_pointer_cast<ShellKind>(asset)) continue; // no behaviour in this build
        fire(asset->assetName, playerId, 45, 4800);
        engine->stepSeconds(frameTime(asset->kind));
        renderer->renderFrame();
        auto frame = renderer->capture();
        ASSERT_TRUE(frame) << asset->assetName;
        // Centred on the shot's projectiles (the shooter when none is left).
        platform::Vector2 centre = tank(playerId)->transform().position();
        if (const auto live = platform::findObjectsOfType<ShellScript>(); !live.empty()) {
            centre = {};
            for (ShellScript* s : live) centre += s->transform().position() / static_cast<float>(live.size());
        }
        tiles.push_back(tileOf(*frame, cam->worldToScreenPoint(centre)));
        // A kind with its own template is drawn where its projectiles are.
        if (platform::Resources::filePath(asset->prefab + ".json")) {
            EXPECT_NE(tiles.back(), tileOf(*empty, cam->worldToScreenPoint(centre)))
                << asset->assetName << " shows nothing in flight";
        }
        // Let the shot end before the next one, and clear what is left of it.
        engine->stepSeconds(12);
        for (ShellScript* s : platform::findObjectsOfType<ShellScript>(true)) platform::destroy(&s->gameObject());
        engine->step();
    }
    ASSERT_FALSE(tiles.empty());
    const int tileW = cropW / tileScale, tileH = cropH / tileScale;
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    std::vector<uint32_t> sheet(static_cast<size_t>(tileW * columns * tileH * rows), platform::Texture::pack(0, 0, 0, 255));
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int ox = static_cast<int>(i % columns) * tileW, oy = static_cast<int>(i / columns) * tileH;
        for (int y = 0; y < tileH; ++y)
            for (int x = 0; x < tileW; ++x)
                sheet[static_cast<size_t>((oy + y) * tileW * columns + ox + x)] =
                    tiles[i][static_cast<size_t>(y * tileW + x)];
    }
    if (const char* dir = std::getenv("DUNEFORGE_SCREENSHOT_DIR")) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(sheet.data(), tileW * columns, tileH * rows, 32,
                                                                  tileW * columns * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, (std::string(dir) + "/shell_contact_sheet.png").c_str()), 0);
        SDL_FreeSurface(surface);
    }
}

} // namespace
