#pragma once

#include <string>

// The device as the login describes it: its identifier, model, name, operating system and screen.
struct DeviceFacts {
    std::string uniqueIdentifier;
    std::string model;
    std::string name;
    std::string operatingSystem;
    int screenWidth = 1280;  // pixels
    int screenHeight = 720;  // pixels
    float screenDpi = 160;   // dots per inch; 0 when unknown

    // The facts of this machine, gathered once (the identifier and screen are the device layer's); tests
    // replace them.
    static const DeviceFacts& current();
    static void setCurrent(DeviceFacts facts);
};
