#pragma once

// The room enumeration lives with the visit scene.
#include "scenes/GameRoom.h"
