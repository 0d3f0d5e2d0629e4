#pragma once
// Words pinned where a juror stood as it leaves the bench (it died after the
// trial, the defendant had it shot): made from the "JurorNotice" template,
// they rise a little and are gone after a few seconds.
#include <string>
#include "engine/base/Math.h"

namespace JurorNotice {
constexpr float RISE = 0.4f;
constexpr float SHOWN_FOR = 2.5f;
// The juror's feet are at `jurorPosition`; `row` lifts the words by a row
// per step, so neighbours that leave together do not cover each other.
void Show(Vec3 jurorPosition, const std::string& words, int row = 0);
}  // namespace JurorNotice
