#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace platform {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    refreshGraphic();
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::start() {
    Selectable::start();
    refreshGraphic();
}

void Toggle::refreshGraphic() {
    if (Graphic* g = graphic.get()) g->color.a = isOn_ ? 1.0f : 0.0f;
}

} // namespace platform
