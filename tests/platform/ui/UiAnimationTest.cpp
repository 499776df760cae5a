/*
 * Plays keyframe tracks on UI components and on a world sprite, and checks the values they write.
 * Each test builds a controller with one state from JSON and moves time on by calling advance
 * itself, so no frame timing enters the results. Setting the controller already applies the values
 * at time 0, which the tests read before the first advance. Numeric tracks blend between keys,
 * while sprite tracks hold one asset until the next key.
 */
#include "UiFixture.h"

#include "platform/render/Animator.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace platform;
using json = nlohmann::json;

class UiAnimationTest : public UiFixture {
protected:
    // An animator on `o` playing one state of the given tracks over one second.
    static Animator* play(GameObject& o, json tracks) {
        auto controller = AnimatorController::fromJson(
            {{"states", {{{"name", "Show"}, {"clip", {{"length", 1}, {"tracks", std::move(tracks)}}}}}}});
        auto* a = o.addComponent<Animator>();
        // Applies the first keys at once, so the target components must be on the objects before
        // play is called.
        a->setController(controller);
        return a;
    }
};

// A panel fades in: its image's alpha and its group's alpha follow the keys, and the drawn frame shows it.
TEST_F(UiAnimationTest, AnAnimatorFadesAnImageAndAGroup) {
    GameObject* canvasObject = GameObject::create("Canvas");
    canvasObject->addComponent<Canvas>();
    GameObject* panel = GameObject::create("Panel", &canvasObject->transform());
    panel->addComponent<RectTransform>()->sizeDelta = {200, 200};
    auto* image = panel->addComponent<Image>();
    image->color = Color{1, 0, 0, 1};
    GameObject* icon = GameObject::create("Icon", &panel->transform());
    icon->addComponent<RectTransform>()->sizeDelta = {50, 50};
    auto* group = icon->addComponent<CanvasGroup>();
    // A track without a path acts on the animator's own object, and a path names a child. The same
    // property `alpha` reaches the image's colour on the panel and the group's alpha on Icon.
    Animator* a = play(*panel, json::array({{{"property", "alpha"}, {"keys", {{0, 0}, {1, 1}}}},
                                            {{"path", "Icon"}, {"property", "alpha"}, {"keys", {{0, 1}, {1, 0.25}}}},
                                            {{"property", "color.g"}, {"keys", {{0, 0}, {1, 1}}}}}));
    EXPECT_FLOAT_EQ(image->color.a, 0);
    auto frame = draw();
    const SDL_Color hidden = at(*frame, 640, 360);
    a->advance(0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);
    // Midway from 1 to 0.25: 1 - 0.5 * 0.75 = 0.625.
    EXPECT_FLOAT_EQ(group->alpha, 0.625f);
    frame = draw();
    // 60 pixels from the centre on both axes is within the panel's 100 and beyond the icon's 25.
    const SDL_Color half = at(*frame, 700, 300); // beside the icon
    // Compared with the frame at alpha 0, so the check does not depend on the exact background
    // colour.
    EXPECT_GT(half.r, hidden.r + 60);
    a->advance(0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
}

TEST_F(UiAnimationTest, FillAmountAndSpritesPlay) {
    GameObject* o = GameObject::create("Bar");
    auto* image = o->addComponent<Image>();
    auto* world = GameObject::create("Chest")->addComponent<SpriteRenderer>();
    // The sprite track's key values are indices into `assets`: UI/bar from time 0, UI/check from
    // 0.6. The fill amount at half a second is 0.2 + 0.5 * 0.8 = 0.6.
    Animator* a = play(*o, json::array({{{"property", "fillAmount"}, {"keys", {{0, 0.2}, {1, 1}}}},
                                        {{"property", "sprite"}, {"assets", {"UI/bar", "UI/check"}}, {"keys", {{0, 0}, {0.6, 1}}}}}));
    // Single keys hold their value. This animator is never advanced, so the checks at the end see
    // what was applied at time 0, on a SpriteRenderer instead of an Image.
    Animator* b = play(world->gameObject(), json::array({{{"property", "sprite"}, {"assets", {"UI/knob"}}, {"keys", {{0, 0}}}},
                                                        {{"property", "color.a"}, {"keys", {{0, 0.5}}}}}));
    (void)b;
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite, Sprite::load("UI/bar"));
    a->advance(0.5f); // stays on the first sprite until the next key
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.6f);
    EXPECT_EQ(image->sprite, Sprite::load("UI/bar"));
    // Time 0.7 is past the key at 0.6, so the sprite switches.
    a->advance(0.2f);
    EXPECT_EQ(image->sprite, Sprite::load("UI/check"));
    // Code that swaps the sprite in the middle of a key keeps it until the next key.
    image->setSprite("UI/knob");
    // Time 0.8 still belongs to the key at 0.6. The track writes a sprite on reaching a key, not
    // on every advance, or it would undo the swap here.
    a->advance(0.1f);
    EXPECT_EQ(image->sprite, Sprite::load("UI/knob"));
    EXPECT_EQ(world->sprite, Sprite::load("UI/knob"));
    EXPECT_FLOAT_EQ(world->color.a, 0.5f);
}
