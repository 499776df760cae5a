#pragma once

// Makes the menu screens' components known to layout data by their class names.
class MenuComponents {
public:
    static void registerAll();
};
