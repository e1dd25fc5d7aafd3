// Planted: a folder the table does not know.
#include "tools/desktop/Runner.h"
