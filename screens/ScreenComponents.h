#pragma once

// The screen kit's components that layout data may declare on a node ("components": [...]).
class ScreenComponents {
public:
    // Registers them with the layout's component table; the scene table calls it before any scene loads.
    //   {"type": "RedDotNotifScript", "notifType": "MENU_LOOTBOX" (or its number), "intParameter": 1,
    //    "doNotCheckInLoop": false, "loopRate": 2}
    static void registerAll();
};
