/*
 * Keeps one holder of tuning values registered across scene changes and hands out its close-up
 * values, or the defaults while none is registered.
 */
#include "battle/ParameterHelper.h"

#include "platform/core/GameObject.h"

platform::Ref<ParameterHelper> ParameterHelper::instance;

void ParameterHelper::awake() {
    if (instance && instance.get() != this) {
        platform::destroy(&gameObject());
        return;
    }
    instance = this;
    platform::dontDestroyOnLoad(gameObject());
}

void ParameterHelper::onDestroy() {
    // A removed duplicate also ends up here; the comparison keeps it from clearing the registered
    // holder.
    if (instance.get() == this) instance.reset();
}

ParameterHelper::CloseUp ParameterHelper::closeUp() {
    if (!instance) return {};
    const ParameterHelper& p = *instance;
    return {p.a, p.b, p.c, p.d, p.e, p.angle};
}
