#include "battle_ui/TutorialDialogueBox.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace {

platform::Canvas* rootCanvasOf(const platform::Component& c) {
    auto* canvas = c.gameObject().getComponentInParent<platform::Canvas>();
    return canvas ? canvas->rootCanvas() : nullptr;
}

} // namespace

float TutorialDialogueBox::worldX(float units) const {
    const platform::Canvas* canvas = rootCanvasOf(*this);
    if (!canvas || !canvas->drawsInScreenSpace()) return units;
    return canvas->transform().position().x + units * canvas->screenSize().y / screenHeightInUnits;
}

void TutorialDialogueBox::onEnable() {
    // Its place comes from the canvas's layout; a panel shown before it is put on a canvas slides in
    // once it starts there.
    waitingForCanvas_ = !rootCanvasOf(*this);
    if (!waitingForCanvas_) show();
}

void TutorialDialogueBox::start() {
    if (waitingForCanvas_ && rootCanvasOf(*this)) show();
    waitingForCanvas_ = false;
}

void TutorialDialogueBox::show() {
    platform::Canvas* canvas = rootCanvasOf(*this);
    canvas->layout();
    platform::Transform& t = transform();
    // Shown again after a slide, it goes back to the place it had the first time.
    if (!remembered_) positionX = t.position().x;
    remembered_ = true;
    t.setPosition({worldX(shownFromX), t.position().y});
    tween_.show(slideTo(positionX));
}

platform::TweenHandle TutorialDialogueBox::slideTo(float x) {
    platform::Transform& t = transform();
    return platform::Tweens::value(t.position().x, x, animationDuration, [&t](float v) {
        t.setPosition({v, t.position().y});
    }, this);
}

void TutorialDialogueBox::fadeOut(std::function<void()> then) {
    tween_.fadeOut([this] { return slideTo(worldX(fadedOutX)); }, std::move(then));
}

void TutorialDialogueBox::onDestroy() { tween_.stop(); }
