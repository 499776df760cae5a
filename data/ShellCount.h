#pragma once

#include "data/AbsShell.h"

#include <memory>

// A shell kind with a count: an owned shell stack, or the shells usable in a battle.
struct ShellCount {
    ShellCount() = default;
    ShellCount(std::shared_ptr<AbsShell> shell, int count) : shell(std::move(shell)), count(count) {}

    std::shared_ptr<AbsShell> shell;
    int count = 0;
};
