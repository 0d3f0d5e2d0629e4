/*
 * Gives text its horizontal and vertical alignment values, and pairs each value with the string
 * name declared for it.
 */
#pragma once
#include "engine/assets/Reflect.h"

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

DECLARE_ENUM_NAMES(TextAlignment, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
                   {"Right", TextAlignment::Right})
DECLARE_ENUM_NAMES(VerticalAlignment, {"Top", VerticalAlignment::Top}, {"Middle", VerticalAlignment::Middle},
                   {"Bottom", VerticalAlignment::Bottom})
