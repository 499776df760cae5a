/*
 * Checks the labels that show account values chosen by field name, first through the lookup itself
 * and then through a label in a scene. Redrawing goes through a global hook: it must be set before
 * a refresh is asked for, and it is cleared at the end.
 */
#include "../data/PlayerStateFixture.h"

#include "screens/TextSetter.h"

#include "platform/ui/Text.h"

namespace {

class TextSetterTest : public PlayerStateFixture {};

TEST_F(TextSetterTest, EachFieldShowsItsAccountValueAndUnknownNamesShowNothing) {
    // The order is gems, coins, tickets, as the expected values below show.
    props->syncResources(65, 1850, 12);
    player().playerXp = 2750;
    player().inviteCode = "K7Q2";
    PlayerPropsManager::setUsername(std::string("rostam"));
    PlayerPropsManager::setEmail(std::string("rostam@example.com"));

    // Names are case-sensitive: "coin" gives 1850, while "Coin" gives an empty text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"level", std::to_string(props->getPlayerLevel())},
        {"xp", "2750"},
        {"coin", "1850"},
        {"gem", "65"},
        {"ticket", "12"},
        {"nickname", "rostam"},
        {"username", "rostam"},
        {"inviteCode", "K7Q2"},
        {"yourInviteCode", "کد معرفی شما:   K7Q2"},
        {"email", "rostam@example.com"},
        {"Coin", ""},
        {"", ""},
    };
    for (const auto& [field, expected] : cases) EXPECT_EQ(TextSetter::textFor(field), expected) << field;
}

TEST_F(TextSetterTest, LabelsShowTheirValueAtStartAndRedrawWhenAsked) {
    PlayerPropsManager::setLabelRefresher(&TextSetter::refreshAll);
    auto* label = platform::GameObject::create("CoinLabel");
    label->addComponent<platform::Text>();
    label->addComponent<TextSetter>()->fieldName = "coin";
    props->syncResources(0, 40, 0);
    engine->step();
    EXPECT_EQ(label->getComponent<platform::Text>()->text(), "40");

    // The balance is 50 from here on, but the label keeps 40 until a refresh is asked for.
    props->increaseCoin(10, "Shop", "Pack1");
    EXPECT_EQ(label->getComponent<platform::Text>()->text(), "40");
    PlayerPropsManager::updateTextSetters();
    EXPECT_EQ(label->getComponent<platform::Text>()->text(), "50");
    // The hook is static and would otherwise stay set for later tests.
    PlayerPropsManager::setLabelRefresher({});
}

} // namespace
