// The icons the screens share and the kit's sprites, each loaded through Resources and drawn headless
// on a sheet (DUNEFORGE_SCREENS_DIR/icon_sheet.png and kit_sheet.png) to be looked at.
#include "LogCapture.h"
#include "UiFixture.h"

#include "platform/core/Resources.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The fixture holds one canvas, to which place adds one image per call and save writes the result.
// The backdrop goes in during SetUp so that it is the first child; images placed later are drawn
// over it.
class IconSheetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        sheet = GameObject::create("Sheet");
        sheet->addComponent<Canvas>();
        sheet->addComponent<RectTransform>();
        // Centred at (640, 360) with size 1280 by 720, it covers x from 0 to 1280 and y from 0 to
        // 720. The empty path skips the sprite load, which leaves a plain coloured rectangle.
        auto* backdrop = place("", {640, 360}, {1280, 720});
        backdrop->color = Color{0.33f, 0.36f, 0.42f, 1};
    }

    // An image of the sprite at `path` (none for ""), centred at a screen point (y up); a sprite that
    // does not load fails the test.
    Image* place(const std::string& path, Vector2 centre, Vector2 size, Image::Type type = Image::Type::Simple) {
        GameObject* o = GameObject::create(path.empty() ? "Backdrop" : path, &sheet->transform());
        auto* rt = o->addComponent<RectTransform>();
        // Both anchors sit on the parent's bottom-left corner, so anchoredPosition counts from
        // there. Coinciding anchors add no size of their own, which makes sizeDelta the full size
        // of the image.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        auto* image = o->addComponent<Image>();
        image->type = type;
        // Only simple sprites keep their proportions. A sliced one has to fill the size it is
        // given, or the stretching of its borders would not be seen.
        image->preserveAspect = type == Image::Type::Simple;
        if (!path.empty()) {
            // EXPECT rather than ASSERT: the remaining sprites are still placed after a failure,
            // and gtest's ASSERT macros do not compile in a function that returns a value.
            EXPECT_TRUE(image->setSprite(path)) << path;
            // A failed load is already reported above, so the sprite pointer is tested before its
            // border is read. A sliced image without a border would stretch like a simple one.
            if (type == Image::Type::Sliced && image->sprite) {
                EXPECT_TRUE(image->sprite->border.any()) << path;
            }
        }
        return image;
    }

    void save(const std::string& file) {
        engine->step();
        draw();
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/" + file));
    }

    GameObject* sheet = nullptr;
};

// Every shell's menu icon, as the shell assets name them.
std::vector<std::string> shellMenuIcons() {
    std::vector<std::string> paths;
    // at() throws on a shell without "spriteInMenu", so an incomplete asset fails the test instead
    // of leaving a gap on the sheet.
    for (const auto& [name, shell] : Resources::loadAllJson("Shells"))
        paths.push_back(shell.at("spriteInMenu").get<std::string>());
    return paths;
}

// The catalogue's avatar pictures.
std::vector<std::string> avatarPictures() {
    std::ifstream in(std::string(DUNEFORGE_FIXTURES_DIR) + "/GameDetails.json");
    const auto details = nlohmann::json::parse(in);
    std::vector<std::string> paths;
    for (const auto& avatar : details.at("avatars"))
        paths.push_back("AvatarSprites/" + avatar.at("spriteName").get<std::string>());
    return paths;
}

TEST_F(IconSheetTest, EveryIconLoadsAndIsDrawnOnTheIconSheet) {
    // Declared before the first icon is placed, so that errors logged while loading and drawing
    // are there for the last check.
    LogCapture log;
    std::vector<std::string> rows[4] = {
        {"Icons/Coin", "Icons/Gem", "Icons/Ticket", "Icons/Xp", "Effects/ReceiveCoin", "Effects/ReceiveGem",
         "Effects/ReceiveTicket", "Icons/Tabs/Battle", "Icons/Tabs/Armory", "Icons/Tabs/Garage", "Icons/Tabs/Shop",
         "Icons/Tabs/Friends", "Icons/Tabs/Leaderboard"},
        {},
        avatarPictures(),
        shellMenuIcons(),
    };
    // Row 1 is left empty in the list and filled here with 31 paths, Badge0 to Badge30.
    for (int i = 0; i <= 30; ++i) rows[1].push_back("Badges/Badge" + std::to_string(i));
    // A short list would still draw without an error, so the sizes are checked first: exactly 12
    // avatars and at least 41 shells.
    ASSERT_EQ(rows[2].size(), 12u);
    ASSERT_GE(rows[3].size(), 41u);

    // 16 icons a line, each group starting on a new line, from the top.
    constexpr int columns = 16;
    // Sixteen cells of 78 plus the left margin of 24 end at x 1272, inside the 1280 wide backdrop.
    // Downwards, eight lines of 84 from y 704 end at 32; a ninth would run off the bottom.
    constexpr float cellW = 78, cellH = 84, icon = 70;
    int line = 0;
    for (const auto& group : rows) {
        for (size_t i = 0; i < group.size(); ++i) {
            // Badge20 has i = 20 and line = 1, so it falls in column 4 of the group's second line:
            // x = 24 + 78 * 4.5 = 375 and y = 704 - 84 * 2.5 = 494.
            const Vector2 centre{24 + cellW * (0.5f + static_cast<float>(i % columns)),
                                 704 - cellH * (0.5f + static_cast<float>(line + static_cast<int>(i / columns)))};
            // The burst has to be placed before its icon to lie behind it. "Effects/Receive" is 15
            // characters long, so substr(15) turns "Effects/ReceiveCoin" into "Coin" and the icon
            // path into "Icons/Coin".
            place(group[i], centre, {icon, icon});
            // A receive burst is drawn behind its flying icon.
            if (group[i].starts_with("Effects/Receive")) place("Icons/" + group[i].substr(15), centre, {36, 36});
        }
        // Rounds up to whole lines: 13 icons take (13 + 15) / 16 = 1 line and 31 badges take 46 /
        // 16 = 2.
        line += static_cast<int>((group.size() + columns - 1) / columns);
    }
    save("icon_sheet.png");
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(IconSheetTest, KitSpritesLoadAndAreDrawnOnTheKitSheet) {
    LogCapture log;
    using Type = Image::Type;
    // A rate panel: the frame stretched to a panel, its header, close button, illustration, stars and buttons.
    place("UI/Kit/PanelFrame", {240, 430}, {440, 520}, Type::Sliced);
    // The frame's top edge is at 430 + 260 = 690, so the header, from 648 to 712, straddles it.
    // Header and button come after the frame to be drawn over it.
    place("UI/Kit/PanelHeader", {240, 680}, {320, 64}, Type::Sliced);
    place("UI/Kit/CloseButton", {448, 676}, {60, 60});
    place("UI/Kit/RateIllustration", {240, 540}, {256, 192});
    // Star centres run from x 120 to 360 in steps of 60, symmetric about the panel's centre at
    // 240; the first three are filled.
    for (int i = 0; i < 5; ++i)
        place(i < 3 ? "UI/Kit/Star" : "UI/Kit/StarEmpty", {120 + 60 * static_cast<float>(i), 390}, {56, 56});
    place("UI/Kit/ButtonGreen", {140, 260}, {180, 72}, Type::Sliced);
    place("UI/Kit/ButtonRed", {340, 260}, {180, 72}, Type::Sliced);
    place("UI/Kit/RedDot", {222, 288}, {30, 30});

    // Two lines of three: "Quit" is index 4, so it lands at x = 620 + 270 = 890 and y = 590 - 210
    // = 380.
    const char* illustrations[] = {"News", "Privacy", "Support", "Exit", "Quit", "Rate"};
    for (int i = 0; i < 6; ++i)
        place(std::string("UI/Kit/") + illustrations[i] + "Illustration",
              {620 + 270 * static_cast<float>(i % 3), 590 - 210 * static_cast<float>(i / 3)}, {256, 192});

    // Sliced sprites again at other proportions, such as ButtonGreen at 120 by 96 here against 180
    // by 72 above, so a wrong border shows as distorted corners.
    place("UI/Kit/ButtonBlue", {130, 90}, {200, 64}, Type::Sliced);
    place("UI/Kit/ButtonGreen", {330, 90}, {120, 96}, Type::Sliced);
    place("UI/Kit/PanelFrame", {560, 90}, {240, 120}, Type::Sliced);
    place("UI/Kit/PanelHeader", {560, 132}, {200, 48}, Type::Sliced);
    place("UI/Kit/LoadingSpinner", {780, 90}, {96, 96});
    place("UI/Kit/Star", {900, 90}, {64, 64});
    place("UI/Kit/StarEmpty", {980, 90}, {64, 64});
    place("UI/Kit/RedDot", {1060, 90}, {32, 32});
    place("UI/Kit/CloseButton", {1140, 90}, {64, 64});
    save("kit_sheet.png");
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

} // namespace
