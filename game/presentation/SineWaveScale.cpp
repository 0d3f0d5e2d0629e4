/*
 * The scale found at initialisation is the swing's base, and later changes to it are overwritten.
 */
#include "game/presentation/SineWaveScale.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

REGISTER_COMPONENT(SineWaveScale);

Vec3 SineWaveScale::GetMagnitude() const { return transform().LocalScale(); }

void SineWaveScale::ApplyTransformation(Vec3 value) { transform().SetLocalScale(value); }
