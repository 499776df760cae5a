#pragma once

#include "battle/I_InputHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <string>
#include <vector>

// The dots display of the aim: a row of dots along the path a shell would fly with the player
// tank's aim (a straight row for straight-flying shells), each turned towards the next. The dots are
// made once, when the display is created; `setDotsNumber` later changes how many show and their
// spacing. Per scene: each new display takes over `instance`.
class Trajectory : public platform::Component, public I_InputHandler {
public:
    static platform::Ref<Trajectory> instance;
    static constexpr const char* helperName = "TrajectoryHelper";
    static constexpr const char* defaultDotSprite = "Battle/AimDot";

    int dotsNumber = 14;
    platform::Ref<platform::GameObject> dotsParent; // the display's own object when unset
    std::string dotPrefab;                          // a dot template; a plain sprite dot when empty
    float dotSpacing = 0.03f;
    float dotMinScale = 0.25f;
    float dotMaxScale = 0.6f;
    std::vector<platform::Ref<platform::GameObject>> dotsList;
    platform::Vector2 pos;
    float timeStamp = 0;
    float gravityScale = 1;
    platform::Ref<platform::GameObject> trajectoryHelper;

    void setDotsNumber(int number, float spacing);
    // Makes dots (at the smallest size) until the display holds `count`.
    void makeDots(int count);
    void UpdateInputs(float angle, float power) override;
    void changeDotsColor(float r, float g, float b, float a);

protected:
    void awake() override;
    void onDestroy() override;

private:
    platform::GameObject* makeDot(platform::Transform& parent) const;
};
