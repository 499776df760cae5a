#pragma once

// Makes the screen kit's components known to layout data by their class names, with their
// parameters: "TextSetter" {fieldName}, "PanelBackScript" {dontDoAnythingOnbackPressed,
// disableOnBackPressed}, "TankSizeEdit" {isBattleTab}, and "LoadingText", "VersionSetter",
// "GameObjectDisabler", "PlaySfxEvent", "Rotate", "SetMeshSortingOrder", "DebugText", "Preprocessor".
class ScreenComponents {
public:
    static void registerAll();
};
