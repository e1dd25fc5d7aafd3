#pragma once
// A fast PNG writer for drawn frames. Every row gets the "up" filter; the deflate stream is
// made by hand for that data: a filtered pixel equal to the one before it (a flat fill, or
// rows that repeat with a steady change) becomes a match four bytes back, and the rest are
// literals, all under Huffman codes built for each block of rows from its own counts. A
// block that would not shrink is stored as it is.

#include <cstdint>
#include <string>

namespace engine::platform {

// The whole PNG file of a width x height RGBA picture (top row first) in `out`. False (and
// `out` empty) when a side is below 1 or above 2^24, or the file would pass 2 GB.
bool writePng(const uint8_t* rgba, int width, int height, std::string& out);

}  // namespace engine::platform
