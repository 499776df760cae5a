#pragma once

#include "platform/core/Component.h"

// Marks a teammate's tank.
class TeammateController : public platform::Component {};
