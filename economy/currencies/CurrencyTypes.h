#pragma once

// The game's three currencies; the shell names them too, for the placements it reads.
#include "shell/registry/EconomyServices.h"
