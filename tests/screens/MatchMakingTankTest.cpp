/*
 * Checks the tank model that the matchmaking panel makes when it opens and destroys when it
 * closes. A temporary asset folder holds one template, for tank 2, whose builder makes a stand of
 * known parts. Each phase picks the current tank id while the panel is inactive, activates it,
 * steps the engine and then looks at playerTankGo and the place under "Tanks".
 */
#include "EngineFixture.h"
#include "TempFolder.h"

#include "screens/GarageTank.h"
#include "screens/MatchMakingPanel.h"

#include "data/PlayerPropsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"

#include <filesystem>

namespace {

// The panel's own tank model: the showroom template of the player's tank, its showroom behaviour off,
// gone with the panel; a tank without a template shows nothing.
class MatchMakingTankTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        oldRoot = platform::Resources::root();
        std::filesystem::create_directories(assets.file("TankPrefab"));
        TempFolder::write(assets.file("TankPrefab/2.json"), R"({"builder": "TestShowroomTank"})");
        platform::Resources::setRoot(assets.path());
        // Gives the model a behaviour that the panel has to switch off and a child, "Body", that
        // shows whether the layer reaches below the top object.
        platform::Resources::registerBuilder("TestShowroomTank", [](platform::GameObject& o, const nlohmann::json&) {
            o.addComponent<GarageTank>();
            platform::GameObject::create("Body", &o.transform());
        });
        platform::GameObject::create("PlayerPropsManager")->addComponent<PlayerPropsManager>();
        root = platform::GameObject::create("MatchMakingPanel");
        // Inactive before the panel component is added, so that the panel does not open until a
        // test activates it.
        root->setActive(false);
        platform::GameObject* tanks = platform::GameObject::create("Tanks", &root->transform());
        place = platform::GameObject::create("PlayerTank", &tanks->transform());
        panel = root->addComponent<MatchMakingPanel>();
        panel->findParts();
        engine->step();
    }
    void TearDown() override {
        platform::Resources::setRoot(oldRoot);
        EngineFixture::TearDown();
    }

    TempFolder assets;
    std::string oldRoot;
    platform::GameObject* root = nullptr;
    platform::GameObject* place = nullptr;
    MatchMakingPanel* panel = nullptr;
};

TEST_F(MatchMakingTankTest, TheShowroomModelStandsStillOnItsLayerWhileThePanelIsOpen) {
    // Chosen before activation, because the panel picks its model as it opens.
    PlayerPropsManager::instance->getPlayer().currentTankId = 2;
    root->setActive(true);
    engine->step();
    platform::GameObject* model = panel->playerTankGo.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->transform().parent(), &place->transform());
    ASSERT_NE(model->getComponent<GarageTank>(), nullptr);
    EXPECT_FALSE(model->getComponent<GarageTank>()->enabled());
    EXPECT_EQ(model->layer, MatchMakingPanel::tankModelLayer);
    EXPECT_EQ(model->transform().find("Body")->gameObject().layer, MatchMakingPanel::tankModelLayer);

    // The raw pointer would dangle once the model is destroyed; the Ref turns false instead and
    // can still be tested.
    const platform::Ref<platform::GameObject> shown(model);
    root->setActive(false);
    engine->step();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(panel->playerTankGo);

    // A tank whose template is missing: an empty place.
    PlayerPropsManager::instance->getPlayer().currentTankId = 7;
    root->setActive(true);
    engine->step();
    EXPECT_FALSE(panel->playerTankGo);
    EXPECT_TRUE(place->transform().children().empty());
}

} // namespace
