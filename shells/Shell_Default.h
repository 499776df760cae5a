#pragma once

#include "shells/ShellKind.h"

// The plain shell: no override at all; the first contact explodes it with sound.
class Shell_Default : public ShellKind {};
