#pragma once

#include "RenderFixture.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <string_view>

// RenderFixture with helpers that touch widgets the way a player does.
class UiFixture : public RenderFixture {
protected:
    static platform::Vector2 pointOf(platform::GameObject& widget) {
        auto* rt = widget.getComponent<platform::RectTransform>();
        auto* canvas = widget.getComponentInParent<platform::Canvas>();
        canvas->layout();
        return canvas->screenPointOf(*rt);
    }
    // Presses and releases at the widget's centre in one frame.
    void tap(platform::GameObject& widget) { tapAt(pointOf(widget)); }
    void tapAt(platform::Vector2 p) {
        platform::Input::pointerDown(p);
        platform::Input::pointerUp(p);
        engine->step();
    }
    // Drags from one screen point to another over a few frames.
    void drag(platform::Vector2 from, platform::Vector2 to, int steps = 4) {
        platform::Input::pointerDown(from);
        engine->step();
        for (int i = 1; i <= steps; ++i) {
            platform::Input::pointerMove(platform::Vector2::lerp(from, to, static_cast<float>(i) / steps));
            engine->step();
        }
        platform::Input::pointerUp(to);
        engine->step();
    }
    static platform::GameObject& child(platform::GameObject& root, std::string_view path) {
        platform::Transform* t = root.transform().find(path);
        if (!t) throw std::runtime_error("no element " + std::string(path));
        return t->gameObject();
    }
};
