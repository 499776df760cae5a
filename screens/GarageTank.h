#pragma once

#include "platform/core/Component.h"

// The showroom behaviour of a menu tank model (turntable and drag). Other screens that show the same
// model switch it off.
class GarageTank : public platform::Component {};
