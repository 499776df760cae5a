/*
 * Builds the result panel from its layout under a 1280x720 canvas, so that a test can fill it with
 * chosen battle figures and read back what it shows. A test changes the defaults in Figures,
 * passes them to open(), moves the clock with advance() and then inspects nodes, labels and
 * buttons. SetUp must run first, because open() and node() use the root and panel it finds. The
 * objects live in the engine's scene, and TearDown takes them down before the renderer and the
 * player state.
 */
#pragma once

#include "../data/PlayerStateFixture.h"

#include "battle/BattleDetails.h"
#include "battle_ui/BattleUiComponents.h"
#include "battle_ui/MatchResultPanel.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "screens/ScreenComponents.h"

#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiLayout.h"

#include <SDL.h>

#include <optional>
#include <string>

// The result screen from its layout on a battle canvas of 1280x720, headless with a software renderer,
// over the player state of the fixture configuration, a match record and the hand-over object.
class ResultPanelFixture : public PlayerStateFixture {
protected:
    using GameMode = common::duneforge::GameMode;
    using GameEventType = common::duneforge::GameEventType;
    using GameIsOver = common::duneforge::GameIsOver;

    void SetUp() override {
        // The dummy drivers let SDL run without a display or a sound device. SDL reads these hints
        // when it initialises video and audio, so they are set before anything else in the setup.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        PlayerStateFixture::SetUp();
        renderer = platform::Renderer::createHeadless(1280, 720);
        ASSERT_NE(renderer, nullptr);
        frontend.emplace(*engine);
        configure(fixture("GameDetails.json"));
        // Registrations outlast a single test, so one name is looked up as the sign that both sets
        // are already in place.
        if (!platform::UiComponents::isRegistered("MatchResultPanel")) {
            ScreenComponents::registerAll();
            BattleUiComponents::registerAll();
        }
        // Empty loaders make both scene names known without building the real scenes. A name that
        // is already registered keeps its loader.
        for (const char* name : {"01_Menu", "02_Gameplay"})
            if (!platform::SceneManager::hasScene(name)) platform::SceneManager::registerScene(name, [](platform::Scene&) {});
        details = platform::GameObject::create("BattleDetails")->addComponent<BattleDetails>();
        handOver = platform::GameObject::create("Common")->addComponent<MenuAndGameplayCommonThings>();
        // The reference resolution equals the screen size set below, so one canvas unit is one
        // pixel here.
        canvas = platform::UiLayout::build(nlohmann::json::parse(
            R"({"name": "GameplayCanvas", "canvas": {"referenceResolution": [1280, 720], "match": 0.5}})"));
        canvas->getComponent<platform::Canvas>()->setScreenSize({1280, 720});
        root = platform::UiLayout::load(MatchResultPanel::layoutPath, &canvas->transform());
        ASSERT_NE(root, nullptr);
        panel = root->getComponent<MatchResultPanel>();
        ASSERT_NE(panel, nullptr);
        engine->step();
    }
    void TearDown() override {
        frontend.reset();
        engine.reset(); // the screen goes before the stores it wrote to
        renderer.reset();
        // The registered actions are static and would otherwise carry over into the next test.
        platform::UiActions::clear();
        PlayerStateFixture::TearDown();
    }

    // The battle's figures, as the battle hands them over.
    struct Figures {
        GameResult result = GameResult::WON;
        // The defaults stay inside one level: even with both XP amounts added, 150 + 20 + 40 = 210
        // is above the lower threshold of 100 and below the next one at 300. That agrees with the
        // equal old and new levels in defaultOver().
        int coins = 40, coinsBefore = 500, inGameXp = 20, winXp = 40, xpBefore = 150, next = 300, nextOfNext = 600;
        int team = 1;
        GameMode mode = GameMode::WithStranger;
        bool tutorial = false;
        GameEventType eventType = GameEventType::NORMAL;
        GameIsOver over = defaultOver();
    };
    static GameIsOver defaultOver() {
        GameIsOver o;
        o.OldLevel = o.NewLevel = 2; // the level whose lower threshold is 100 XP
        o.XpFactor = 1;
        o.LeaderboardRank = -1;
        return o;
    }
    void open(const Figures& f) {
        root->setActive(true);
        common::duneforge::GameplayEventData event;
        event.EventType = f.eventType;
        // The figures go in by position and seven of them in a row are plain integers, so a
        // swapped pair would still compile.
        panel->setPanel(f.result, f.coins, f.coinsBefore, f.inGameXp, f.winXp, f.xpBefore, f.next, f.nextOfNext,
                        f.team, f.mode, f.tutorial, event, f.over);
    }
    // Frames of 1/60 s for `seconds` of game time.
    void advance(double seconds) {
        // The last frame is cut to what is left: 0.04 s runs as two full frames and one of about
        // 0.0067 s. The 1e-9 margin keeps a rounding remainder from adding another tiny frame.
        const double until = engine->time() + seconds;
        while (engine->time() < until - 1e-9) engine->step(std::min(1.0 / 60.0, until - engine->time()));
    }
    // An inactive ancestor also counts as hidden, and an empty reference reads as not shown.
    bool shown(const platform::Ref<platform::GameObject>& node) const { return node && node->activeInHierarchy(); }
    bool shown(const platform::Ref<platform::Button>& button) const {
        return button && button->gameObject().activeInHierarchy();
    }
    // The marker tells a missing label apart from one whose text is empty.
    static std::string textOf(const platform::Ref<platform::Text>& label) { return label ? label->text() : "<none>"; }
    platform::GameObject& node(const std::string& path) {
        platform::Transform* t = root->transform().find(path);
        // A reference cannot stand for a missing node, so a wrong path throws and fails the test
        // with the path in the message.
        if (!t) throw std::runtime_error("no node " + path);
        return t->gameObject();
    }
    // Runs a button the way a tap does.
    static void press(const platform::Ref<platform::Button>& button) {
        // A failed assertion leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(button);
        button->onClick.invoke();
    }

    std::unique_ptr<platform::Renderer> renderer;
    std::optional<platform::Frontend> frontend;
    // The fixture does not own the objects behind these pointers. They belong to the scene, so
    // they must not be used once TearDown has reset the engine.
    BattleDetails* details = nullptr;
    MenuAndGameplayCommonThings* handOver = nullptr;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* root = nullptr;
    MatchResultPanel* panel = nullptr;
};
