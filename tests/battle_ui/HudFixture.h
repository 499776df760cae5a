#pragma once

#include "../battle/BattleFixture.h"

#include "battle/BattleScene.h"
#include "battle_ui/UIManagerGameplay.h"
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
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        renderer = platform::Renderer::createHeadless(1280, 720);
        platform::destroy(&camera->gameObject()); // the scene brings its own camera
    }
    // Builds the scene for the room and runs its first two frames.
    void startScene(const common::duneforge::RoomData& r) {
        details->fillFromRoom(r, playerId);
        manager = BattleScene::build();
        ui = UIManagerGameplay::build();
        manager->hud = ui;
        engine->stepFrames(2);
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
