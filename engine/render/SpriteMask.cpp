/*
 * Turns the mask's cutoff into an alpha byte.
 */
#include "engine/render/SpriteMask.h"

#include <cmath>
#include "engine/scene/ComponentRegistry.h"

REGISTER_COMPONENT(SpriteMask);

int SpriteMask::AlphaThreshold() const {
    // Inside means alpha > cutoff; alpha bytes are n / 255.
    const float cutoff = alphaCutoff < 0 ? 0 : (alphaCutoff > 1 ? 1 : alphaCutoff);
    // The small addition stops float error flooring a whole product one too low: 0.2 gives 51.
    return int(std::floor(cutoff * 255.f + 1e-4f));
}

void SpriteMask::Reflect(Reflector& r) {
    r.Field("sprite", sprite);
    r.Field("alphaCutoff", alphaCutoff, FRACTION);
}
