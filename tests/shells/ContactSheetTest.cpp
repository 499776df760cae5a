// One frame of every catalogue shell in flight, drawn headless and laid out on one contact sheet
// (written to DUNEFORGE_SCREENSHOT_DIR/shell_contact_sheet.png when that is set).
#include "KindBattleFixture.h"

#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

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

// The moments after the shot at which a frame is looked at: the one where most of the shot is on
// screen is the kind's tile (a strike's vehicle or a sky effect comes later than a plain flight).
constexpr double firstLook = 0.25, lookEvery = 0.4;
constexpr int looks = 21;
// A power that lands most kinds between the tanks, so strikes and sky effects come on screen.
constexpr int sheetShotPower = 3400;
// A tank's own change (its cannon turned to the aim, the muzzle flash, its settling on a new crater)
// is not the shot.
constexpr float tankRadius = 1.2f;
// A tile's label strip under the picture.
constexpr int labelH = 22, labelSize = 15;

struct Look {
    int changed = 0;            // sky pixels of the frame before the shot drawn over, away from the tanks
    platform::Vector2 centre{}; // their mean, in screen pixels (y up)
};

// What the shot draws in the sky (a crater's change of the ground does not count): the frame before the
// shot gives the sky's pixels, its top-left corner the sky's colour.
Look lookAt(const platform::Texture& frame, const platform::Texture& before, const std::vector<platform::Vector2>& tanks,
           float unitPx) {
    Look look;
    const uint32_t sky = before.pixel(0, 0);
    double sx = 0, sy = 0;
    for (int y = 0; y < frame.height(); y += 2)
        for (int x = 0; x < frame.width(); x += 2) {
            if (before.pixel(x, y) != sky || frame.pixel(x, y) == sky) continue;
            const platform::Vector2 at{static_cast<float>(x), static_cast<float>(frame.height() - y)};
            bool nearTank = false;
            for (platform::Vector2 t : tanks) nearTank = nearTank || platform::Vector2::distance(at, t) < tankRadius * unitPx;
            if (nearTank) continue;
            ++look.changed;
            sx += at.x;
            sy += at.y;
        }
    if (look.changed) look.centre = {static_cast<float>(sx / look.changed), static_cast<float>(sy / look.changed)};
    return look;
}

// The kind's name in white on the label strip under its tile.
void label(std::vector<uint32_t>& sheet, int sheetW, int ox, int oy, const std::string& name) {
    TTF_Font* font = platform::Font::get("", labelSize);
    ASSERT_NE(font, nullptr);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(text, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(text);
    ASSERT_NE(rgba, nullptr);
    const int tileW = cropW / tileScale;
    const int left = ox + std::max(0, (tileW - rgba->w) / 2);
    for (int y = 0; y < std::min(rgba->h, labelH); ++y)
        for (int x = 0; x < rgba->w && left + x < ox + tileW; ++x) {
            const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            const uint8_t v = static_cast<uint8_t>(p[3] * p[0] / 255);
            if (v) sheet[static_cast<size_t>((oy + y) * sheetW + left + x)] = platform::Texture::pack(v, v, v, 255);
        }
    SDL_FreeSurface(rgba);
}

class ContactSheetTest : public KindBattleFixture {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        KindBattleFixture::SetUp();
    }
    // Starts the battle and takes its frame before any shot.
    void startDrawnBattle() {
        renderer = platform::Renderer::createHeadless(1280, 720);
        ASSERT_NE(renderer, nullptr);
        startShellBattle();
        renderer->renderFrame();
        empty = renderer->capture();
        ASSERT_TRUE(empty);
        unitPx = camera->worldToScreenPoint({1, 0}).x - camera->worldToScreenPoint({0, 0}).x;
    }
    std::unique_ptr<platform::Renderer> renderer;
    std::shared_ptr<platform::Texture> empty;
    float unitPx = 0; // screen pixels a world unit
};

// The plain kinds fly with pictures of their own: a shell's length across, not a dot.
TEST_F(ContactSheetTest, ThePlainKindsFlyAsShellsOfTheirOwn) {
    ASSERT_NO_FATAL_FAILURE(startDrawnBattle());
    const platform::Camera* cam = camera;
    constexpr float shortestShell = 0.3f; // units, nose to fins
    for (const char* name : {"Simple", "HeavyShot", "Sniper", "Nuke"}) {
        platform::Ref<ShellScript> shell = drop(name, {0, 1.5f}, {3, 0});
        engine->step();
        ASSERT_TRUE(shell) << name;
        renderer->renderFrame();
        const auto frame = renderer->capture();
        ASSERT_TRUE(frame);
        const platform::Vector2 at = cam->worldToScreenPoint(shell->position());
        const int reach = static_cast<int>(unitPx * 0.5f);
        int left = frame->width(), right = -1, count = 0;
        for (int y = frame->height() - static_cast<int>(at.y) - reach; y <= frame->height() - static_cast<int>(at.y) + reach; ++y)
            for (int x = static_cast<int>(at.x) - reach; x <= static_cast<int>(at.x) + reach; ++x) {
                if (frame->pixel(x, y) == empty->pixel(x, y)) continue;
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        EXPECT_GE(static_cast<float>(right - left + 1), shortestShell * unitPx) << name << " is drawn " << count << " pixels";
        platform::destroy(&shell->gameObject());
        engine->step();
    }
}

TEST_F(ContactSheetTest, EveryCatalogueShellIsSeenInFlight) {
    ASSERT_NO_FATAL_FAILURE(startDrawnBattle());
    const platform::Camera* cam = camera;
    std::vector<std::vector<uint32_t>> tiles;
    std::vector<std::string> names;
    for (const auto& asset : resources->shells) {
        if (!std::dynamic_pointer_cast<ShellKind>(asset)) continue; // no behaviour in this build
        const platform::Vector2 shooter = cam->worldToScreenPoint(tank(playerId)->transform().position());
        renderer->renderFrame();
        const auto before = renderer->capture();
        ASSERT_TRUE(before);
        fire(asset->assetName, playerId, 45, sheetShotPower);
        engine->stepSeconds(firstLook);
        Look best;
        std::vector<uint32_t> bestTile;
        for (int i = 0; i < looks; ++i) {
            if (i) engine->stepSeconds(lookEvery);
            renderer->renderFrame();
            auto frame = renderer->capture();
            ASSERT_TRUE(frame) << asset->assetName;
            std::vector<platform::Vector2> tanks;
            for (TankController* t : manager->getAllTanks()) tanks.push_back(cam->worldToScreenPoint(t->transform().position()));
            const Look look = lookAt(*frame, *before, tanks, unitPx);
            if (i == 0 || look.changed > best.changed) {
                best = look;
                bestTile = tileOf(*frame, look.changed ? look.centre : shooter);
            }
        }
        // Every kind is seen: its projectile, its vehicle or its effect.
        EXPECT_GT(best.changed, 0) << asset->assetName << " shows nothing of its shot";
        tiles.push_back(std::move(bestTile));
        names.push_back(asset->assetName);
        // Let the shot end before the next one, and clear what is left of it.
        engine->stepSeconds(12);
        for (ShellScript* s : platform::findObjectsOfType<ShellScript>(true)) platform::destroy(&s->gameObject());
        engine->step();
    }
    ASSERT_FALSE(tiles.empty());
    const int tileW = cropW / tileScale, tileH = cropH / tileScale, cellH = tileH + labelH;
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    const int sheetW = tileW * columns;
    std::vector<uint32_t> sheet(static_cast<size_t>(sheetW * cellH * rows), platform::Texture::pack(0, 0, 0, 255));
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int ox = static_cast<int>(i % columns) * tileW, oy = static_cast<int>(i / columns) * cellH;
        for (int y = 0; y < tileH; ++y)
            for (int x = 0; x < tileW; ++x)
                sheet[static_cast<size_t>((oy + y) * sheetW + ox + x)] = tiles[i][static_cast<size_t>(y * tileW + x)];
        label(sheet, sheetW, ox, oy + tileH, names[i]);
    }
    if (const char* dir = std::getenv("DUNEFORGE_SCREENSHOT_DIR")) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(sheet.data(), sheetW, cellH * rows, 32, sheetW * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, (std::string(dir) + "/shell_contact_sheet.png").c_str()), 0);
        SDL_FreeSurface(surface);
    }
}

} // namespace
