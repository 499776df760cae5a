#pragma once

#include "battle/GroundHelper.h"

// A map without scenery.
class GroundDefault : public GroundHelper {};
