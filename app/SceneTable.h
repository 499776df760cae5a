#pragma once

// The client's scenes, in build order, and what each one builds.
namespace SceneTable {

inline constexpr const char* Loading = "00_Loading";
inline constexpr const char* Menu = "01_Menu";
inline constexpr const char* Gameplay = "02_Gameplay";

// Registers every scene with the running engine.
void registerAll();

} // namespace SceneTable
