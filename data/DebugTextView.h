#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

// The on-screen debug text of a scene, fed by Utility::printInDebugText. The scene's widget
// derives from it and shows `text()` whenever `textChanged` is called.
class DebugTextView : public platform::Component {
public:
    // The debug text of the open scene; null when the scene has none.
    static platform::Ref<DebugTextView> current;

    const std::string& text() const { return text_; }
    void clear();
    void appendLine(const std::string& line);

protected:
    void awake() override;
    virtual void textChanged() {}

private:
    std::string text_;
};
