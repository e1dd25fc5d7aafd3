/* The picture decoder the game links, built here from the same header with the fuzzer's
   instrumentation, so the picture target checks the decoder's own reads. The linker then
   takes these definitions and not the uninstrumented library's. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
