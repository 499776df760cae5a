/*
 * Collects debug lines in one string, calling textChanged after every edit; awake publishes the
 * instance as current.
 */
#include "data/DebugTextView.h"

platform::Ref<DebugTextView> DebugTextView::current;

void DebugTextView::awake() { current = this; }

void DebugTextView::clear() {
    text_.clear();
    textChanged();
}

void DebugTextView::appendLine(const std::string& line) {
    text_ += line;
    text_ += '\n';
    textChanged();
}
