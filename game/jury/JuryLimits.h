#pragma once
// The sizes the rules are built around, named once for the scene, the rules
// jury and the built-in players alike.
namespace JuryLimits {
// Seats on the bench: every way of adding a juror (buying, summoning, a
// defendant's power, --bench) refuses once this many sit there.
constexpr int BENCH_CAPACITY = 7;
// Jurors in one shop offer, drawn from a pool without putting them back.
constexpr int OFFER_SIZE = 3;
}  // namespace JuryLimits
