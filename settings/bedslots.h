// The bed slots live in the core, for every subsystem that writes or shows beds.
#pragma once

#include "core/bedslots.h"
