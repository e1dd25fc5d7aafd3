// Allowed: down, beside itself, and a package header.
#include "Root.h"

#include "rapidjson/document.h"
#include "storage/Store.h"
