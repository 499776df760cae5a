#pragma once

// Makes the progression screens' components known to layout data by their class names.
class ProgressionComponents {
public:
    static void registerAll();
};
