#pragma once

#include "platform/core/Component.h"

// Marks an enemy tank.
class EnemyController : public platform::Component {};
