// The desktop links Debian's stb library; the browser build compiles the
// parts the engine uses from the same headers.
#define STB_IMAGE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_image.h>
#include <stb_rect_pack.h>
