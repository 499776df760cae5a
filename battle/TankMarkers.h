#pragma once

#include "platform/core/Component.h"

// Marks an enemy tank.
class EnemyController : public platform::Component {};

// Marks a teammate's tank.
class TeammateController : public platform::Component {};
