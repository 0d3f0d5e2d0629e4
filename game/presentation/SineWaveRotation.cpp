/*
 * All three angles are written on each update, so an axis with zero magnitude is held at its
 * starting angle.
 */
#include "game/presentation/SineWaveRotation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(SineWaveRotation);

Vec3 SineWaveRotation::GetMagnitude() const { return transform().LocalEulerAngles(); }

void SineWaveRotation::ApplyTransformation(Vec3 value) { transform().SetLocalEulerAngles(value); }
