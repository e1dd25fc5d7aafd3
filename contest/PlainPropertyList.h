#pragma once
// Writes an engine dictionary as a plain (unencrypted) XML property list: texts as
// "string", integers as "integer", doubles as "real", booleans as "true"/"false", arrays and
// dictionaries nested. Objects of other kinds are left out with their key.

#include <string>

#include "engine/Dictionary.h"

// False when the file could not be written; the old file then stays as it was.
bool writePlainPropertyList(const engine::Dictionary& dictionary, const std::string& path);
