#pragma once
// Writes an engine dictionary as a plain (unencrypted) XML property list: texts as
// "string", arrays and dictionaries nested. Objects of other kinds are left out, and so is
// the key of such an object in a dictionary.

#include <string>

#include "engine/Dictionary.h"

// False when the file could not be written; the old file then stays as it was.
bool writePlainPropertyList(const engine::Dictionary& dictionary, const std::string& path);
