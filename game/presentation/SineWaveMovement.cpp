/*
 * The base class reads the local position once as its resting point, then overwrites it on every
 * update.
 */
#include "game/presentation/SineWaveMovement.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(SineWaveMovement);

Vec3 SineWaveMovement::GetMagnitude() const { return transform().LocalPosition(); }

void SineWaveMovement::ApplyTransformation(Vec3 value) { transform().SetLocalPosition(value); }
