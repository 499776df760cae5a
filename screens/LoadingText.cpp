/*
 * Cycles a label's dots from a coroutine that ends once the label is gone; an object without a
 * label starts none.
 */
#include "screens/LoadingText.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace {

platform::Routine dots(platform::Ref<platform::Text> label) {
    for (int step = 0;; ++step) {
        if (!label) co_return;
        label->setText(LoadingText::dotsFor(step));
        co_await platform::seconds(LoadingText::stepSeconds);
    }
}

} // namespace

void LoadingText::start() {
    if (auto* label = getComponent<platform::Text>()) startRoutine(dots(label));
}
