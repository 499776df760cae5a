#pragma once

// Makes the battle screens' components known to layout data by their class names.
class BattleUiComponents {
public:
    static void registerAll();
};
