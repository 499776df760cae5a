#pragma once

// A red dot's rule: whether the dot shows now. Every check reads the current data.
class IRedDotNotif {
public:
    virtual ~IRedDotNotif() = default;
    virtual bool showOrHideRedDotNotif() = 0;
    // Called once when the dot's component is destroyed.
    virtual void onRedDotDestroy() {}
};
