/*
 * Builds a one-label canvas in code and writes the smoothed frame time into it on each update. The
 * overlay's visibility follows the component's enabled state, and the code copes with an overlay
 * that could not be built.
 */
#include "services/FPSDisplay.h"

#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

constexpr int referenceHeight = 720;

} // namespace

std::string FPSDisplay::text(float dt) {
    // A dt of 0.02 gives "20.0 ms (50 fps)"; zero shows 0 fps instead of dividing by it.
    return fmt::format("{:.1f} ms ({:.0f} fps)", dt * 1000.0f, dt > 0 ? 1.0f / dt : 0.0f);
}

void FPSDisplay::awake() {
    // Integer arithmetic: 720 * 3 / 100 gives 21, used for both the label's height and its font
    // size.
    const int size = referenceHeight * heightPercent / 100;
    const nlohmann::json layout = {
        {"name", "FPSDisplay"},
        {"canvas", {{"referenceResolution", {1280, referenceHeight}}, {"match", 1}, {"sortingOrder", 1000}}},
        {"children",
         {{{"name", "Label"},
           {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0, 1}}, {"pos", {0, 0}}, {"size", {0, size}}}},
           {"text", {{"text", ""}, {"size", size}, {"color", "#808080"}, {"align", "upperLeft"}, {"rtl", false}}}}}}};
    overlay_ = platform::UiLayout::build(layout, &transform());
    if (overlay_) overlay_->setActive(false);
}

void FPSDisplay::start() { setEnabled(false); }

void FPSDisplay::onEnable() {
    if (overlay_) overlay_->setActive(true);
}

void FPSDisplay::onDisable() {
    if (overlay_) overlay_->setActive(false);
}

void FPSDisplay::onDestroy() {
    if (overlay_) platform::destroy(overlay_.get());
}

platform::Text* FPSDisplay::label() const {
    if (!overlay_) return nullptr;
    platform::Transform* t = overlay_->transform().find("Label");
    return t ? t->gameObject().getComponent<platform::Text>() : nullptr;
}

void FPSDisplay::update() {
    // Moves a tenth of the way to the newest frame time: from 0, steady 20 ms frames give 2 ms,
    // then 3.8 ms.
    deltaTime += (platform::Time::deltaTime() - deltaTime) * smoothing;
    if (platform::Text* l = label()) l->setText(text(deltaTime));
}
