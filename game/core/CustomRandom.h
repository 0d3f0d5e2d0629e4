/*
 * Stateless shortcuts over the engine's random source.
 */
#pragma once

class CustomRandom {
public:
    // In [-0.5, 0.5].
    static float ZeroCenteredValue();
    static float RandomBetween(float min, float max);
    static bool Bool();
    static float Sign();
};
