// Planted: a relative include pointing up.
#include "../shell/Root.h"
#include "engine/Clock.h"
