#pragma once

#include <memory>

class AbsShell;
class ShellKind;

// The shell kind classes of the client. `registerAll` makes every kind name build its class and
// registers the shells' object templates (call it before the shell assets are loaded); add a line
// there for each new kind.
class ShellKinds {
public:
    static void registerAll();
    // The asset passes the validator (checked once per loaded asset; its problems are logged).
    static bool isSound(const std::shared_ptr<AbsShell>& asset);
    // The behaviour of a loaded asset: the asset itself when it is a kind class, else one plain shell
    // made once for the asset and refreshed from its data (an asset of an unregistered kind, or one
    // that the validator refuses, flies as the plain shell: it explodes, cuts and reports).
    static std::shared_ptr<ShellKind> behaviourOf(const std::shared_ptr<AbsShell>& asset);
};
