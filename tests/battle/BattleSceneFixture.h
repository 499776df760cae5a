#pragma once

#include "BattleFixture.h"

#include "battle/BattleControls.h"
#include "battle/BattleScene.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <memory>

// The battle as the window shows it: the scene with its own camera and controls and a headless
// renderer, up to its first two frames (no state from the server yet).
class BattleSceneFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        renderer = platform::Renderer::createHeadless(1280, 720);
        platform::destroy(&camera->gameObject()); // the scene brings its own camera
        details->fillFromRoom(room(1, -1), playerId);
        manager = BattleScene::build();
        controls = platform::GameObject::create("BattleControls")->addComponent<BattleControls>();
        manager->hud = controls;
        engine->stepFrames(2);
    }

    std::unique_ptr<platform::Renderer> renderer;
    BattleControls* controls = nullptr;
};
