#pragma once

#include <memory>

class AbsShell;
class ShellKind;

// The shell kind classes of the client. `registerAll` makes every kind name build its class (call it
// before the shell assets are loaded); add a line there for each new kind.
class ShellKinds {
public:
    static void registerAll();
    // The behaviour of a loaded asset: the asset itself when it is a kind class, else one plain shell
    // made once from the asset's data (an unregistered kind behaves as the plain shell).
    static std::shared_ptr<ShellKind> behaviourOf(const std::shared_ptr<AbsShell>& asset);
};
