#pragma once
// The words of the collection, composed from the profile in the current language.
#include <string>
#include "game/save/Profile.h"

namespace CollectionText {
// "买入 3　胜诉 1" under a bought type.
std::string Counts(const ProfileData::Juror& juror);
// The statistics tab: runs started, defendants won and lost, each of the
// `defendants` defendants' best case, one a line, then the furthest appeal
// case and today's cases won and lost, once there are any.
std::string Statistics(const ProfileData& profile, int defendants);
}  // namespace CollectionText
