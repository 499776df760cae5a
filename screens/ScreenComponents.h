#pragma once

// Makes the screen kit's components known to layout data by their class names, with their
// parameters: "TextSetter" {fieldName}, "PanelBackScript" {dontDoAnythingOnbackPressed,
// disableOnBackPressed}, "TankSizeEdit" {isBattleTab}, and "LoadingText", "VersionSetter",
// "GameObjectDisabler", "PlaySfxEvent", "Rotate", "SetMeshSortingOrder", "DebugText", "Preprocessor", and
// "RedDotNotifScript" {notifType (a name such as "MENU_LOOTBOX" or its number), intParameter,
// doNotCheckInLoop, loopRate}, and "MatchMakingPanel", "Radar".
class ScreenComponents {
public:
    static void registerAll();
};
