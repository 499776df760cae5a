#pragma once

#include "battle/EnemyController.h"
#include "battle/TeammateController.h"
