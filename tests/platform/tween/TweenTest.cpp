/*
 * Drives tweens with fixed frame times and compares the animated value with one worked out by hand
 * for that moment. The easing curves are checked first, without an engine. The other tests start a
 * tween, step the engine and then look at the target, the callbacks and the registry of playing
 * tweens, covering delays, kills, destroyed targets and loops.
 */
#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/tween/Tweening.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

using namespace platform;

TEST(Ease, EndsAreExactAndShapesAreRight) {
    const Ease all[] = {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                        Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack, Ease::OutBack};
    for (Ease e : all) {
        // The ends are compared exactly, since a tween that finishes must land on its target and
        // not merely near it.
        EXPECT_EQ(evaluateEase(e, 0), 0);
        EXPECT_EQ(evaluateEase(e, 1), 1);
    }
    struct Case {
        Ease ease;
        float t, value;
    };
    // Worked values: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutSine at 1/3 is the sine
    // of 30 degrees, 0.5.
    const Case cases[] = {{Ease::Linear, 0.25f, 0.25f}, {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
                          {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutSine, 1.0f / 3, 0.5f}};
    for (const Case& c : cases) EXPECT_NEAR(evaluateEase(c.ease, c.t), c.value, 1e-5) << static_cast<int>(c.ease);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1); // overshoots
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0);
}

class TweenTest : public UiFixture {
protected:
    // Frames of 0.1 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step(0.1);
    }
};

TEST_F(TweenTest, MoveWithDelayEaseAndCompletion) {
    GameObject* o = GameObject::create("Mover");
    o->transform().setPosition({1, 0});
    int done = 0;
    Tweening::move(o->transform(), {5, 0}, 1.0f)->setEase(Ease::Linear).setDelay(0.55f).onComplete([&] { ++done; });
    frames(5);
    EXPECT_FLOAT_EQ(o->transform().position().x, 1); // still waiting
    o->transform().setPosition({3, 0}); // the start is read when the delay is over
    // Ten frames make 1.0 s, of which 0.55 s was delay. The move is thus 0.45 of the way from 3 to
    // 5, at 3.9.
    frames(5);
    EXPECT_NEAR(o->transform().position().x, 3 + 2 * 0.45f, 1e-3);
    frames(6);
    EXPECT_FLOAT_EQ(o->transform().position().x, 5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tweens::isTweening(&o->transform()));
}

TEST_F(TweenTest, CountUpEndsOnTheExactValue) {
    GameObject* c = GameObject::create("Canvas");
    c->addComponent<Canvas>();
    GameObject* o = GameObject::create("Coins", &c->transform());
    o->addComponent<RectTransform>();
    auto* label = o->addComponent<Text>();
    label->setText("1000");
    std::vector<std::string> seen;
    // The callback reads the label itself, so the new text must be set before onUpdate runs. The
    // 0.35 s count ends within the fourth frame, and the fifth must not report again, because the
    // values seen have to rise strictly.
    Tweening::countUp(*label, 1000, 123457, 0.35f)->onUpdate([&] { seen.push_back(label->text()); });
    frames(5);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(label->text(), "123457");
    EXPECT_EQ(seen.back(), "123457");
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(std::stoll(seen[i - 1]), std::stoll(seen[i]));
}

TEST_F(TweenTest, TweensEndWithTheirTargetOrWhenKilled) {
    GameObject* a = GameObject::create("A");
    GameObject* b = GameObject::create("B");
    int completions = 0;
    Tweening::scale(a->transform(), {2, 2}, 1)->onComplete([&] { ++completions; });
    Tweening::rotate(a->transform(), 90, 1)->onComplete([&] { ++completions; });
    // The handle is kept so the tween can still be asked about after its target is destroyed.
    auto bTween = Tweening::moveLocal(b->transform(), {3, 3}, 1);
    bTween->onComplete([&] { ++completions; });
    frames(2);
    EXPECT_TRUE(Tweens::isTweening(&a->transform()));

    // Both tweens on this transform go, and the return value counts them. Without the completion
    // flag the scale stays where it was and no callback runs.
    EXPECT_EQ(Tweens::kill(a->transform()), 2);
    const Vector2 scaleAtKill = a->transform().localScale();
    destroy(b);
    // Runs 1.2 s, longer than the 1 s tweens, so one that had survived would have completed and
    // been counted.
    frames(12);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(bTween->isPlaying());
    EXPECT_EQ(a->transform().localScale(), scaleAtKill);
    EXPECT_EQ(Tweens::playingCount(), 0);

    // Killed with completion: jumps to the end.
    Tweening::rotate(a->transform(), 45, 1)->onComplete([&] { ++completions; });
    frames(1);
    // The end value and the callback are due within this call; no frame is stepped before the
    // checks.
    Tweens::kill(a->transform(), true);
    EXPECT_FLOAT_EQ(a->transform().localRotation(), 45);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PunchReturnsToStartAndYoyoLoopsComeBack) {
    GameObject* o = GameObject::create("Icon");
    o->transform().setLocalScale({1, 1});
    Tweening::punchScale(o->transform(), {0.3f, 0.3f}, 0.5f, 5, 0.5f);
    float biggest = 1;
    // The punch swings back and forth, so the largest scale over the first 0.3 s is kept rather
    // than a single sample.
    for (int i = 0; i < 6; ++i) {
        engine->step(0.05);
        biggest = std::max(biggest, o->transform().localScale().x);
    }
    EXPECT_GT(biggest, 1.1f);
    frames(5);
    EXPECT_EQ(o->transform().localScale(), (Vector2{1, 1}));

    GameObject* c = GameObject::create("Canvas");
    c->addComponent<Canvas>();
    GameObject* bar = GameObject::create("Bar", &c->transform());
    bar->addComponent<RectTransform>();
    auto* img = bar->addComponent<Image>();
    img->type = Image::Type::Filled;
    img->setFillAmount(0);
    int done = 0;
    // Two loops of 0.4 s, up and then back, last 0.8 s. The fill is 0.5 at 0.2 s and again at 0.6
    // s, and is back at 0 by 0.9 s. Completion is counted once for the whole run, not once per
    // loop.
    Tweening::fill(*img, 1, 0.4f)->setEase(Ease::Linear).setLoops(2, Tween::LoopType::Yoyo).onComplete([&] { ++done; });
    frames(2);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-3);
    frames(4);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 1e-3); // on the way back
    frames(3);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0);
    EXPECT_EQ(done, 1);

    auto* cam = GameObject::create("Cam")->addComponent<Camera>();
    auto forever = Tweening::orthographicSize(*cam, 8, 0.2f);
    // A count of -1 loops without end: 50 frames are 5 s, or 25 passes of 0.2 s, and it still
    // plays.
    forever->setLoops(-1, Tween::LoopType::Yoyo);
    frames(50);
    EXPECT_TRUE(forever->isPlaying());
}
