#pragma once

// The object templates of the shell kinds' projectiles, effects and vehicles ("ShellPrefabs/...",
// "ShellEffects/..."): a picture, an optional glow of particles, an optional body (a rigid body with a
// circle collider, for projectiles; a fired shell that is replaced at once has no collider, and a
// driven one flies straight at a steady speed), an optional own motion (a steady drift, the passing aircraft's
// animation) and children of the same form, each with its name, tag and active flag.
class ShellObjectTemplate {
public:
    static constexpr const char* builderName = "ShellObject";
    static void registerBuilder();
};
