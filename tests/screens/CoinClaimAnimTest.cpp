/*
 * Checks the flight of a received reward to its icon by stepping the engine to chosen moments and
 * looking at position, scale and visibility. The fixture builds three icons, each inside its own
 * group, and the effect picks one by its two flags when its routine starts on the first frame. It
 * then moves for 0.5 s, punches the scale of the icon's group for 0.1 s and hides 0.15 s after the
 * move.
 */
#include "EngineFixture.h"

#include "screens/CoinClaimAnim.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Frontend.h"

namespace {

class CoinClaimAnimTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        frontend.emplace(*engine);
        for (const char* name : {"coinTarget", "gemTarget", "ticketTarget"}) {
            // The icon is a child of its group because the punch scales the group, not the icon
            // itself. The names must match those the effect looks up.
            auto* group = platform::GameObject::create(std::string(name) + "Group");
            auto* target = platform::GameObject::create(name, &group->transform());
            target->transform().setPosition(targetAt(name));
        }
    }
    static platform::Vector2 targetAt(const std::string& name) {
        return name == "coinTarget" ? platform::Vector2{400, 650} : name == "gemTarget" ? platform::Vector2{600, 650} : platform::Vector2{800, 650};
    }
    CoinClaimAnim* effect(bool gem, bool ticket) {
        auto* o = platform::GameObject::create("ReceiveEffect");
        o->transform().setPosition({640, 200});
        auto* anim = o->addComponent<CoinClaimAnim>();
        // The flags have to be set before the first frame, when the routine starts and picks its
        // target.
        anim->isGem = gem;
        anim->isTicket = ticket;
        return anim;
    }
    // Steps frames until the engine's time reaches t seconds after `from`.
    void until(double from, double t) {
        while (engine->time() < from + t) engine->step();
    }
    void TearDown() override {
        // The frontend was built on the engine, so it goes before the base class takes the engine
        // down.
        frontend.reset();
        EngineFixture::TearDown();
    }
    std::optional<platform::Frontend> frontend;
};

TEST_F(CoinClaimAnimTest, TheEffectFliesPunchesItsIconGroupAndHides) {
    struct Case {
        bool gem, ticket;
        const char* target;
    };
    // The last case sets both flags: the ticket wins over the gem.
    for (const Case& c : {Case{false, false, "coinTarget"}, Case{true, false, "gemTarget"}, Case{false, true, "ticketTarget"},
                          Case{true, true, "ticketTarget"}}) {
        CoinClaimAnim* anim = effect(c.gem, c.ticket);
        engine->step(); // start: the routine begins
        const double t0 = engine->time();
        ASSERT_TRUE(anim->target) << c.target;
        EXPECT_EQ(anim->target->name, c.target);
        platform::Transform& holder = anim->holder->transform();
        EXPECT_EQ(holder.gameObject().name, std::string(c.target) + "Group");

        // Half of the 0.5 s move, so the effect must be strictly between its start at y 200 and
        // the icon at y 650.
        until(t0, 0.25);
        const platform::Vector2 mid = anim->transform().position();
        EXPECT_GT(mid.y, 200.f);
        EXPECT_LT(mid.y, 650.f);
        EXPECT_FLOAT_EQ(holder.localScale().x, 1.f) << "no punch while flying";

        // The middle of the punch, which runs from 0.5 s to 0.6 s: the scale must be clearly above
        // 1 but not over the full punch size.
        until(t0, 0.5 + 0.05);
        EXPECT_NEAR(anim->transform().position().x, targetAt(c.target).x, 0.01);
        EXPECT_NEAR(anim->transform().position().y, 650, 0.01);
        EXPECT_GT(holder.localScale().x, 1.01f) << "the punch runs for 0.1 s after the move";
        EXPECT_LE(holder.localScale().x, 1.f + CoinClaimAnim::PunchSize + 1e-4f);

        until(t0, 0.5 + 0.1);
        EXPECT_TRUE(anim->gameObject().activeSelf()) << "still shown until 0.15 s after the move";
        // The effect is due to hide at 0.65 s; the extra 0.04 s leaves room for whole frames.
        until(t0, 0.5 + 0.15 + 0.04);
        EXPECT_FALSE(anim->gameObject().activeSelf());
        // Compared exactly, because a scale left slightly off would add up over repeated rewards.
        EXPECT_EQ(holder.localScale().x, 1.f);
        EXPECT_EQ(holder.localScale().y, 1.f);
        platform::destroy(&anim->gameObject());
        engine->step();
    }
}

TEST_F(CoinClaimAnimTest, WithoutATargetTheEffectHidesAtOnce) {
    // Destroying the group takes the icon inside it along, so the effect finds no target and hides
    // on its first frame instead of flying.
    platform::destroy(platform::GameObject::find("coinTargetGroup"));
    engine->step();
    CoinClaimAnim* anim = effect(false, false);
    engine->step();
    EXPECT_FALSE(anim->gameObject().activeSelf());
}

} // namespace
