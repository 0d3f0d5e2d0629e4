/*
 * Splits a rotation into a whole number of frame steps, shown by choosing a sprite, and a small
 * remainder, shown by turning the object. An empty frame list leaves everything as it was, which
 * also avoids dividing by zero.
 */
#include "game/presentation/RotatedSpriteDisplayer.h"
#include <cmath>
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/CustomMath.h"

REGISTER_COMPONENT(RotatedSpriteDisplayer);

void RotatedSpriteDisplayer::Reflect(Reflector& r) {
    r.Field("rotationFrames", rotationFrames);
    r.Field("spriteRenderer", spriteRenderer);
    r.Field("rotationRange", rotationRange);
}

void RotatedSpriteDisplayer::SetRotation(float givenRotation) {
    if (rotationFrames.empty()) return;
    float step = rotationRange / float(rotationFrames.size());
    // Ties go to the even neighbour, as the default rounding mode does.
    int i = int(std::nearbyint(givenRotation / step));
    if (spriteRenderer)
        spriteRenderer->sprite = rotationFrames[size_t(CustomMath::modulo(i, int(rotationFrames.size())))];
    // Uses i before wrapping: with 8 frames over 360, a rotation of 350 gives i = 8, frame 0 and a
    // turn of 360 - 350 = 10 degrees.
    transform().SetLocalEulerAngles({0, 0, step * float(i) - givenRotation});
}
