/*
 * Checks small visual components one at a time. The usual pattern is to build an object in code,
 * add the component, step the engine by chosen frame times and compare the text, scale or position
 * with a value worked out by hand. Many tests spend a first short or empty step on starting the
 * component, and that step matters wherever elapsed time is measured. Sizing rules that are static
 * functions are also called directly, so their limits can be tested without a scene.
 */
#include "RenderFixture.h"

#include "screens/BackgroundFitter.h"
#include "screens/GameObjectFollower.h"
#include "screens/GameObjectFollowerUI.h"
#include "screens/LoadingText.h"
#include "screens/Rotate.h"
#include "screens/Scale_When_Selected.h"
#include "screens/TankSizeEdit.h"
#include "screens/VersionSetter.h"
#include "screens/WheelOfFortune_Shuffle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <cmath>
#include <optional>

using platform::GameObject;
using platform::Vector2;

namespace {

class WidgetsTest : public RenderFixture {};

TEST_F(WidgetsTest, LoadingDotsStepEveryQuarterSecond) {
    GameObject* o = GameObject::create("Loading");
    auto* label = o->addComponent<platform::Text>();
    o->addComponent<LoadingText>();
    engine->step(0.01); // start
    std::vector<std::string> seen{label->text()};
    for (int i = 0; i < 5; ++i) {
        engine->step(0.25);
        seen.push_back(label->text());
    }
    // The cycle has four states, so the fourth quarter second returns to the empty text and the
    // fifth shows one dot again.
    EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", "", "."}));
}

TEST_F(WidgetsTest, TheVersionLabelSaysDebugModeWhileTheLogReachesTheConsole) {
    auto* label = GameObject::create("Version")->addComponent<platform::Text>();
    label->gameObject().addComponent<VersionSetter>();
    engine->step(); // the fixture keeps the console quiet
    EXPECT_EQ(label->text(), "1.0.4");
    platform::Log::setConsole(true);
    // The text is worked out at the time of the call, so the label made earlier does not need to
    // be redrawn.
    EXPECT_EQ(VersionSetter::versionText(), "1.0.4 debug mode");
    // The console switch is global, so it goes back to the quiet state that the fixture sets.
    platform::Log::setConsole(false);
}

TEST_F(WidgetsTest, TankSizeByScreenShape) {
    struct Row {
        float r;
        bool battleTab;
        // Empty means that the object keeps its scale.
        std::optional<float> scale;
    };
    // For the garage, 16:9 uses the factor 0.9 and gives about 1.067, while 1.8 already uses 0.8
    // and gives 0.96; a ratio of 1.5 changes nothing. On the battle tab 1.8 is still left alone,
    // and 2.0 gives 2 * 15 / 1.5 = 20.
    const std::vector<Row> rows = {
        {1280.0f / 720, false, 1280.0f / 720 * 0.9f / 1.5f}, // 16:9, r = 1.78
        {1280.0f / 720, true, std::nullopt},
        {1.5f, false, std::nullopt},
        {1.8f, false, 1.8f * 0.8f / 1.5f},
        {2.0f, false, 2.0f * 0.8f / 1.5f},
        {1.8f, true, std::nullopt},
        {2.0f, true, 2.0f * 15 / 1.5f},
        {1.33f, true, std::nullopt},
    };
    for (const Row& row : rows) {
        const auto scale = TankSizeEdit::scaleFor(row.r, row.battleTab);
        // Stops here on a mismatch, because the next lines read both optional values.
        ASSERT_EQ(scale.has_value(), row.scale.has_value()) << row.r << " " << row.battleTab;
        if (scale) {
            EXPECT_FLOAT_EQ(*scale, *row.scale) << row.r;
        }
    }

    // On a 16:9 screen the garage tank grows by 1.78 x 0.9 / 1.5 and the battle tab's stays.
    platform::Device::setHeadlessScreen({1280, 720, 160});
    auto* garage = GameObject::create("GarageTank")->addComponent<TankSizeEdit>();
    auto* battle = GameObject::create("BattleTank")->addComponent<TankSizeEdit>();
    // Must be set before the first frame, when the component applies its scale.
    battle->isBattleTab = true;
    engine->step();
    EXPECT_NEAR(garage->transform().localScale().x, 1.0667f, 1e-3);
    EXPECT_NEAR(garage->transform().localScale().y, 1.0667f, 1e-3);
    EXPECT_EQ(battle->transform().localScale().x, 1);
}

TEST_F(WidgetsTest, BackgroundCoversTheViewByTheLargerRatio) {
    // A 10 x 5 unit view (orthographic size 2.5 on 1280 x 640): a 4 x 4 sprite scales by 10 / 4 to
    // cover the width; a 20 x 2 sprite by 5 / 2 to cover the height.
    EXPECT_FLOAT_EQ(BackgroundFitter::coverScale(2.5f, 1280, 640, 4, 4), 2.5f);
    EXPECT_FLOAT_EQ(BackgroundFitter::coverScale(2.5f, 1280, 640, 20, 2), 2.5f);
    // The width needs 10 / 2 = 5 and the height 5 / 4 = 1.25; the larger one wins, so no edge
    // stays bare.
    EXPECT_FLOAT_EQ(BackgroundFitter::coverScale(2.5f, 1280, 640, 2, 4), 5.0f);
    // Sprite and view have the same shape here, so both ratios are about 1.39 and either one fits.
    EXPECT_FLOAT_EQ(BackgroundFitter::coverScale(5, 1280, 720, 12.8f, 7.2f), 2 * 5.0f / 7.2f);

    auto* camera = GameObject::create("Camera")->addComponent<platform::Camera>();
    camera->orthographicSize = 5;
    camera->setScreenSize({1280, 720});
    GameObject* bg = GameObject::create("Background");
    auto* sprite = bg->addComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(sprite->setSprite("UI/panel"));
    // An uneven scale to begin with: the fitter must replace it with an equal scale on both axes,
    // not multiply it.
    bg->transform().setLocalScale({7, 3});
    auto* fitter = bg->addComponent<BackgroundFitter>();
    fitter->resizeSpriteToScreen();
    const Vector2 size = sprite->sprite->worldSize();
    // Size 5 is half the view's height, so the view is 10 units high and 10 * 1280 / 720, about
    // 17.8, wide.
    const float expected = std::max(10.0f * 1280 / 720 / size.x, 10.0f / size.y);
    EXPECT_FLOAT_EQ(bg->transform().localScale().x, expected);
    EXPECT_FLOAT_EQ(bg->transform().localScale().y, expected);
}

TEST_F(WidgetsTest, SelectedTabGrowsByTimeWhateverTheFrameRate) {
    // Builds a fresh tab for each run, selects it, plays the given frames and returns the size it
    // has reached. The size is copied out before the tab is destroyed.
    auto sizeAfter = [&](int frames, double frameTime) {
        GameObject* tab = GameObject::create("Tab");
        tab->addComponent<platform::RectTransform>()->sizeDelta = {100, 100};
        tab->addComponent<platform::Image>();
        auto* toggle = tab->addComponent<platform::Toggle>();
        GameObject* dot = GameObject::create("RedDot", &tab->transform());
        dot->addComponent<platform::RectTransform>();
        auto* scale = tab->addComponent<Scale_When_Selected>();
        scale->selectedGraphic = platform::Sprite::load("UI/button");
        scale->normalGraphic = platform::Sprite::load("UI/panel");
        // The toggle has to change after the component has started, and a step of zero length
        // starts it without using up any of the measured time.
        engine->step(0); // start, no time passes
        toggle->setIsOn(true);
        for (int i = 0; i < frames; ++i) engine->step(frameTime);
        EXPECT_EQ(tab->getComponent<platform::Image>()->sprite, scale->selectedGraphic);
        // The red dot moves to this fixed offset while the tab is selected, whatever size the tab
        // has reached.
        EXPECT_EQ(dot->getComponent<platform::RectTransform>()->anchoredPosition.x, -20);
        EXPECT_EQ(dot->getComponent<platform::RectTransform>()->anchoredPosition.y, -24);
        const Vector2 size = tab->getComponent<platform::RectTransform>()->sizeDelta;
        platform::destroy(tab);
        return size;
    };
    // A tenth of a second at 30 and at 120 frames a second ends at the same size.
    const Vector2 at30 = sizeAfter(3, 1.0 / 30);
    const Vector2 at120 = sizeAfter(12, 1.0 / 120);
    EXPECT_NEAR(at30.x, at120.x, 1e-2);
    EXPECT_NEAR(at30.y, at120.y, 1e-2);
    const auto goal = platform::Sprite::load("UI/button");
    // The target width is the sprite's width plus 6. A tenth of a second is six 60 Hz frames, each
    // halving the distance left, so 1/64 of it remains: from 100 towards 164 the width would be
    // 163.
    EXPECT_NEAR(at30.x, goal->rect.w + 6.0f + (100 - goal->rect.w - 6.0f) / 64.0f, 1e-3) << "six half-lives";

    // Half-way per 60 Hz frame, as the tab was tuned.
    const Vector2 one = Scale_When_Selected::approach({100, 100}, {200, 50}, 1.0f / 60);
    EXPECT_FLOAT_EQ(one.x, 150);
    EXPECT_FLOAT_EQ(one.y, 75);
}

TEST_F(WidgetsTest, WheelItemsAreMixedAsTheWheelDrawsThem) {
    GameObject* wheel = GameObject::create("Wheel");
    auto* shuffle = wheel->addComponent<WheelOfFortune_Shuffle>();
    std::vector<GameObject*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(GameObject::create("Item" + std::to_string(i), &wheel->transform()));
        // The component's list and the wheel's children start in the same order, and the shuffle
        // changes both.
        shuffle->items.emplace_back(items.back());
    }
    engine->step();
    // Every item is still there once.
    std::vector<std::string> names;
    for (const auto& item : shuffle->items) names.push_back(item->name);
    // Sorting a copy reveals a lost or doubled item whatever the order, while `names` keeps the
    // shuffled order for the checks below.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Item0", "Item1", "Item2", "Item3", "Item4", "Item5"}));
    EXPECT_EQ(wheel->transform().childCount(), 6);
    EXPECT_NE(names, (std::vector<std::string>{"Item0", "Item1", "Item2", "Item3", "Item4", "Item5"}));
    // The item that landed at index 0 last took child position 0.
    EXPECT_EQ(wheel->transform().getChild(0)->gameObject().name, names[0]);
}

TEST_F(WidgetsTest, RotateTurnsAboutTheUpAxisAtAHundredDegreesASecond) {
    GameObject* o = GameObject::create("Chest");
    o->transform().setLocalScale({2, 3});
    auto* rotate = o->addComponent<Rotate>();
    engine->step(0.01); // start
    engine->step(0.6);
    // The start frame counts too: 0.61 s at 100 degrees a second is 61 degrees.
    EXPECT_NEAR(rotate->yAngle(), 61, 1e-3);
    // The turn is shown by narrowing the width: the original x scale of 2 times cos 61°, about
    // 0.97. The height keeps its 3.
    EXPECT_NEAR(o->transform().localScale().x, 2 * std::cos(61 * 3.14159265f / 180), 1e-4);
    EXPECT_EQ(o->transform().localScale().y, 3);
}

TEST_F(WidgetsTest, FollowersKeepTheirPlaceOverAMovingObject) {
    GameObject* target = GameObject::create("Tank");
    auto* world = GameObject::create("Marker")->addComponent<GameObjectFollower>();
    world->followingGameObject = target;
    world->offset = {0, 1};

    auto* camera = GameObject::create("Camera")->addComponent<platform::Camera>();
    // Half the view's height, so 7.2 units cover 720 pixels, or 100 pixels to a unit.
    camera->orthographicSize = 3.6f;
    GameObject* canvasObject = GameObject::create("Canvas");
    canvasObject->addComponent<platform::RectTransform>();
    auto* canvas = canvasObject->addComponent<platform::Canvas>();
    canvas->setScreenSize({1280, 720});
    GameObject* bar = GameObject::create("HealthBar", &canvasObject->transform());
    bar->addComponent<platform::RectTransform>();
    auto* ui = bar->addComponent<GameObjectFollowerUI>();
    ui->followingGameObject = target;
    ui->offset = {0, 40};
    // The two offsets are added together, which gives the {-5, 40} expected below.
    ui->otherOffset = {-5, 0};

    for (Vector2 p : {Vector2{0, 0}, Vector2{2, -1}, Vector2{-3, 2}}) {
        target->transform().setPosition(p);
        // A single step must be enough: both followers catch up in the same frame in which the
        // target has moved.
        engine->step();
        EXPECT_EQ(world->transform().position().x, p.x);
        EXPECT_EQ(world->transform().position().y, p.y + 1);
        const Vector2 expected = platform::worldToUISpace(*canvas, p) + Vector2{-5, 40};
        EXPECT_NEAR(bar->transform().position().x, expected.x, 1e-3);
        EXPECT_NEAR(bar->transform().position().y, expected.y, 1e-3);
    }
    // Once the object is gone the element stays where it was.
    const Vector2 last = bar->transform().position();
    // The followers still refer to the target after this, so they must notice that it is gone
    // before they read its position.
    platform::destroy(target);
    engine->step();
    engine->step();
    EXPECT_EQ(bar->transform().position().x, last.x);
}

} // namespace
