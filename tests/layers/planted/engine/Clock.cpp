// Planted: the engine reaching its own back end.
#include "engine/platform/Window.h"
