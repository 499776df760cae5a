#pragma once

#include "../battle/BattleFixture.h"

#include "battle/BattleScene.h"
#include "battle_ui/BattleUiComponents.h"
#include "screens/ScreenComponents.h"
#include "platform/ui/UiComponents.h"
#include "TempFolder.h"
#include "battle_ui/UIManagerGameplay.h"
#include "data/GameDetails.h"
#include "data/Player.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <SDL.h>

#include <memory>

// The battle scene with its real HUD (the layout "Screens/Gameplay" and its controller) over a
// headless renderer of 1280 x 720 pixels.
class HudFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The layout names the result screen's and the matchmaking panel's components.
        if (!platform::UiComponents::isRegistered("MatchResultPanel")) {
            ScreenComponents::registerAll();
            BattleUiComponents::registerAll();
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        renderer = platform::Renderer::createHeadless(1280, 720);
        platform::destroy(&camera->gameObject()); // the scene brings its own camera
    }
    // The configuration of the shared fixture (tanks, skins, avatars, chat items).
    void loadConfig() {
        auto parsed = GameDetails::parse(TempFolder::read(std::string(DUNEFORGE_FIXTURES_DIR) + "/GameDetails.json"));
        ASSERT_TRUE(parsed);
        resources->gameDetails = *parsed;
        resources->editShells();
    }
    // The player carries these shells (id, count) into the battle.
    void carry(std::vector<std::pair<int, int>> shells) {
        auto& list = props->getPlayer().inGameShellCounts;
        list.clear();
        for (auto [id, count] : shells)
            if (auto shell = resources->getShellById(id)) list.emplace_back(shell, count);
    }
    // Builds the scene for the room and runs its first two frames.
    void startScene(const common::duneforge::RoomData& r) {
        details->fillFromRoom(r, playerId);
        manager = BattleScene::build();
        ui = UIManagerGameplay::build();
        manager->hud = ui;
        engine->stepFrames(2);
    }
    // Ends the scene's HUD and battle, so the next startScene begins afresh.
    void closeScene() {
        platform::destroy(&ui->hudCanvas->gameObject());
        platform::destroy(&ui->gameObject());
        platform::destroy(&manager->gameObject());
        engine->step();
    }
    static platform::Vector2 pointOf(const platform::Component& widget) {
        auto* canvas = widget.gameObject().getComponentInParent<platform::Canvas>();
        canvas->layout();
        return canvas->screenPointOf(*widget.getComponent<platform::RectTransform>());
    }
    void tap(const platform::Component& widget) {
        const platform::Vector2 p = pointOf(widget);
        platform::Input::pointerDown(p);
        platform::Input::pointerUp(p);
        engine->step();
    }

    std::unique_ptr<platform::Renderer> renderer;
    UIManagerGameplay* ui = nullptr;
};
