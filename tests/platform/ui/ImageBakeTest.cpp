// An image is made once at its drawn size, unless that size is too large to hold: a spotlight cover
// scaled many screens wide is drawn from its sprite, cut to what shows.
#include "UiFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

using namespace platform;

namespace {

class ImageBakeTest : public UiFixture {
protected:
    Image* cover(float scale) {
        GameObject* root = UiLayout::build({{"name", "Canvas"},
                                            {"canvas", {{"renderMode", "overlay"}}},
                                            {"children",
                                             {{{"name", "Cover"},
                                               {"rect", {{"anchor", {0.5, 0.5}}, {"size", {400, 200}}}},
                                               {"image", {{"sprite", "UI/Kit/ButtonGreen"}}}}}}});
        Transform* t = root->transform().find("Cover");
        t->setLocalScale({scale, scale});
        return t->gameObject().getComponent<Image>();
    }
};

TEST_F(ImageBakeTest, AnImageTooLargeToMakeIsDrawnFromItsSpriteAndStillFillsTheScreen) {
    struct Case {
        float scale;
        bool baked;
    };
    // 400 x 200 at scale 2 is made once; at 180 (72000 x 36000 pixels, a count past any int) it is not.
    for (const Case c : {Case{2, true}, Case{180, false}}) {
        SCOPED_TRACE(c.scale);
        Image* image = cover(c.scale);
        engine->step();
        const auto frame = draw();
        EXPECT_EQ(image->bakedTexture() != nullptr, c.baked);
        const SDL_Color centre = at(*frame, 640, 360);
        EXPECT_GT(centre.g, 120); // the button's green middle
        EXPECT_LT(centre.r, centre.g);
        destroy(GameObject::find("Canvas"));
        engine->step();
    }
}

} // namespace
