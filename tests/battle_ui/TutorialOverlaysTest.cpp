// The tutorial panels' overlays on the stepped clock: the spotlight closing in and opening out, the
// speech box sliding in from beyond the right edge and out beyond the left one, and the dimmer fading.
#include "RenderFixture.h"

#include "battle_ui/BattleUiComponents.h"
#include "battle_ui/TutorialBlackBackground.h"
#include "battle_ui/TutorialDialogueBox.h"
#include "battle_ui/TutorialHole.h"
#include "screens/ScreenComponents.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiLayout.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A HUD-like canvas (1920 x 1080 reference) on the 1280 x 720 headless screen.
class TutorialOverlaysTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Registered once for the whole program, with the screen kit's (the HUD's layout names both).
        if (!platform::UiComponents::isRegistered("MatchResultPanel")) {
            ScreenComponents::registerAll();
            BattleUiComponents::registerAll();
        }
        auto* root = platform::GameObject::create("Canvas");
        canvas = root->addComponent<platform::Canvas>();
        canvas->referenceResolution = {1920, 1080};
        canvas->setScreenSize({1280, 720});
        canvas->layout();
    }
    platform::GameObject& overlay(const char* type, json extra = json::object(), bool onCanvas = true) {
        json node = {{"name", type}, {"components", json::array({{{"type", type}}})}};
        node.update(extra);
        platform::GameObject* o = platform::UiLayout::build(node, onCanvas ? &canvas->transform() : nullptr);
        if (!o) throw std::runtime_error("the overlay was not built");
        return *o;
    }
    void stepFor(double seconds) { engine->stepSeconds(seconds); }
    // A callback that counts its runs.
    std::function<void()> counter(int& runs) {
        return [&runs] { ++runs; };
    }

    platform::Canvas* canvas = nullptr;
};

// The screen's middle and one tenth of its height, the box's slide unit, on this screen.
constexpr float middleX = 640, unit = 72;
// Past the end of a 0.6 s tween on 60 frames a second.
constexpr double pastShow = 0.62;

TEST_F(TutorialOverlaysTest, TheHoleClosesInFromTwentyFiveAndOpensOutToFifteenBeforeItsCallbackRunsOnce) {
    platform::GameObject& o = overlay("TutorialHole");
    auto* hole = o.getComponent<TutorialHole>();
    EXPECT_EQ(o.transform().localScale(), (platform::Vector2{25, 25}));
    stepFor(0.3);
    const float half = o.transform().localScale().x;
    EXPECT_GT(half, 1);
    EXPECT_LT(half, 25);
    stepFor(pastShow - 0.3);
    EXPECT_EQ(o.transform().localScale(), (platform::Vector2{1, 1}));

    int runs = 0;
    hole->fadeOut(counter(runs));
    stepFor(0.55);
    EXPECT_EQ(runs, 0) << "the callback waits for the end of the 0.6 s tween";
    EXPECT_GT(o.transform().localScale().x, 1);
    EXPECT_LT(o.transform().localScale().x, 15);
    stepFor(0.07);
    EXPECT_EQ(o.transform().localScale(), (platform::Vector2{15, 15}));
    EXPECT_EQ(runs, 1);
    stepFor(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(TutorialOverlaysTest, EveryFadeOutCallbackRunsOnceAtTheEndOfTheFadeThatIsRunning) {
    platform::GameObject& o = overlay("TutorialHole");
    auto* hole = o.getComponent<TutorialHole>();
    stepFor(0.3); // the show is still running
    int first = 0, second = 0;
    hole->fadeOut(counter(first));
    stepFor(0.3);
    hole->fadeOut(counter(second)); // joins the running fade-out
    hole->fadeOut(nullptr);
    stepFor(0.25);
    EXPECT_EQ(first + second, 0);
    stepFor(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(o.transform().localScale(), (platform::Vector2{15, 15})) << "the interrupted show does not pull it back";
    stepFor(1);
    EXPECT_EQ(o.transform().localScale(), (platform::Vector2{15, 15}));

    // Asked again once it has opened out, it runs the new callback after another 0.6 s.
    int third = 0;
    hole->fadeOut(counter(third));
    stepFor(0.3);
    EXPECT_EQ(third, 0);
    stepFor(0.32);
    EXPECT_EQ(third, 1);
    EXPECT_EQ(first + second, 2);
}

TEST_F(TutorialOverlaysTest, AnOverlayDestroyedInTheMiddleOfItsTweenEndsQuietly) {
    platform::GameObject& shown = overlay("TutorialHole");
    platform::GameObject& closing = overlay("TutorialHole");
    platform::GameObject& box = overlay("TutorialDialogueBox", {{"rect", {{"size", {600, 200}}}}});
    stepFor(pastShow);
    int runs = 0;
    closing.getComponent<TutorialHole>()->fadeOut(counter(runs));
    box.getComponent<TutorialDialogueBox>()->fadeOut(counter(runs));
    stepFor(0.3);
    platform::destroy(&closing);
    platform::destroy(&box);
    platform::GameObject& again = overlay("TutorialHole");
    stepFor(0.1);
    platform::destroy(&again); // in the middle of its show
    platform::destroy(&shown);
    stepFor(1);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(canvas->transform().childCount(), 0);
}

TEST_F(TutorialOverlaysTest, TheBoxSlidesInFromBeyondTheRightEdgeBackToItsPlaceAndOutBeyondTheLeftEdge) {
    // 200 canvas units right of the middle: 133 pixels on this screen; 900 x 200 units wide.
    platform::GameObject& o = overlay("TutorialDialogueBox", {{"rect", {{"pos", {200, -300}}, {"size", {900, 200}}}}});
    auto* box = o.getComponent<TutorialDialogueBox>();
    auto* rect = o.getComponent<platform::RectTransform>();
    const float place = middleX + 200 * canvas->scaleFactor();
    const float halfWidth = 450 * canvas->scaleFactor();
    EXPECT_NEAR(box->positionX, place, 0.01f);
    const float y = o.transform().position().y;
    EXPECT_NEAR(o.transform().position().x, middleX + 25 * unit, 0.01f);
    EXPECT_GT(o.transform().position().x - halfWidth, 1280) << "wholly beyond the right edge";
    stepFor(0.3);
    EXPECT_LT(o.transform().position().x, middleX + 25 * unit);
    EXPECT_GT(o.transform().position().x, place);
    EXPECT_FLOAT_EQ(o.transform().position().y, y);
    stepFor(pastShow - 0.3);
    EXPECT_NEAR(o.transform().position().x, place, 0.01f);
    canvas->layout();
    EXPECT_NEAR(rect->anchoredPosition.x, 200, 0.01f) << "the layout keeps the place it came back to";

    int runs = 0;
    box->fadeOut(counter(runs));
    stepFor(0.55);
    EXPECT_EQ(runs, 0);
    stepFor(0.07);
    EXPECT_NEAR(o.transform().position().x, middleX - 25 * unit, 0.01f);
    EXPECT_LT(o.transform().position().x + halfWidth, 0) << "wholly beyond the left edge";
    EXPECT_EQ(runs, 1);

    // Shown again, it comes back to the place it had the first time.
    o.setActive(false);
    o.setActive(true);
    stepFor(pastShow);
    EXPECT_NEAR(o.transform().position().x, place, 0.01f);
}

TEST_F(TutorialOverlaysTest, TheWidestBoxStartsAndEndsOffScreenOnPhonesAndTablets) {
    const platform::Vector2 screens[] = {{1280, 720}, {2400, 1080}, {2960, 1440}, {1024, 768}, {2048, 1536}};
    for (const platform::Vector2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        canvas->setScreenSize(screen);
        canvas->layout();
        platform::GameObject& o = overlay("TutorialDialogueBox", {{"rect", {{"size", {1240, 200}}}}});
        const float halfWidth = 620 * canvas->scaleFactor();
        EXPECT_GT(o.transform().position().x - halfWidth, screen.x);
        int runs = 0;
        o.getComponent<TutorialDialogueBox>()->fadeOut(counter(runs));
        stepFor(pastShow);
        EXPECT_LT(o.transform().position().x + halfWidth, 0);
        EXPECT_EQ(runs, 1);
        platform::destroy(&o);
        engine->step();
    }
}

TEST_F(TutorialOverlaysTest, ABoxPutOnTheCanvasAfterItWasBuiltSlidesInToItsLaidOutPlace) {
    platform::GameObject& o = overlay("TutorialDialogueBox", {{"rect", {{"pos", {-300, 0}}, {"size", {600, 200}}}}}, false);
    o.transform().setParent(&canvas->transform(), false);
    engine->step();
    EXPECT_GT(o.transform().position().x, 1280);
    stepFor(pastShow);
    EXPECT_NEAR(o.transform().position().x, middleX - 300 * canvas->scaleFactor(), 0.01f);
    EXPECT_NEAR(o.getComponent<TutorialDialogueBox>()->positionX, middleX - 300 * canvas->scaleFactor(), 0.01f);
}

TEST_F(TutorialOverlaysTest, TheDimmerFadesInToItsOwnOpacityInASecondAndOutToTransparent) {
    platform::GameObject& o = overlay("TutorialBlackBackground", {{"image", {{"color", "#000000b0"}}}});
    auto* dim = o.getComponent<TutorialBlackBackground>();
    auto* image = o.getComponent<platform::Image>();
    const float authored = 0xb0 / 255.0f;
    EXPECT_NEAR(dim->alpha, authored, 1e-3f);
    EXPECT_EQ(image->color.a, 0);
    stepFor(0.5);
    EXPECT_GT(image->color.a, 0);
    EXPECT_LT(image->color.a, authored);
    stepFor(0.52);
    EXPECT_NEAR(image->color.a, authored, 1e-3f);

    dim->fadeOut();
    stepFor(0.5);
    EXPECT_GT(image->color.a, 0);
    stepFor(0.52);
    EXPECT_EQ(image->color.a, 0);

    // Shown again, it fades in to its own opacity, not to the transparent one it was left at.
    o.setActive(false);
    o.setActive(true);
    dim->fadeOut(); // before the fade-in has ended
    stepFor(1.02);
    EXPECT_EQ(image->color.a, 0);
    o.setActive(false);
    o.setActive(true);
    stepFor(1.02);
    EXPECT_NEAR(image->color.a, authored, 1e-3f);
}

} // namespace
