/*
 * Turns the defendant and power tables of a scene file into structs and works out which juror ids
 * a defendant's shop draws from. Each table is read in two steps: a loop hands the keys that are
 * present to their codecs, then the checks after it look for what is missing or out of range.
 * Mistakes go to the Reflector with the value they concern, and the checks themselves change
 * nothing in the struct. The pool methods run later, during play, and combine the fields read here
 * with the shared roster.
 */
#include "game/flow/Defendant.h"
#include <algorithm>
#include <fmt/format.h>
#include "engine/anim/Animator.h"
#include "engine/assets/Languages.h"
#include "game/jury/JurorRosterModule.h"

namespace {
// The range check walks the source entries instead of the filled vector, so an error can point at
// the exact entry: a 5 is reported where it stands, as outside 0 to 4. Entries that are not
// integers are passed over by this check.
void ReadRounds(const ContentValue& v, std::vector<int>& out, Reflector& r) {
    FieldCodec<std::vector<int>>::Read(v, out, r);
    if (v.kind != ContentValue::Kind::Array) return;
    for (const ContentValue& round : v.items)
        if (round.kind == ContentValue::Kind::Int && (round.integer < 0 || round.integer >= Defendant::ROUNDS))
            r.Error(round, fmt::format("a round index is from 0 to {}, not {}", Defendant::ROUNDS - 1, round.integer));
}

// The optional is set before anything is read, so an empty list still counts as the defendant's
// own pool and shuts out the shared one. Ids are looked up only when a roster is loaded; without
// one they pass unchecked.
void ReadPool(const ContentValue& v, std::optional<std::vector<std::string>>& out, Reflector& r) {
    out.emplace();
    FieldCodec<std::vector<std::string>>::Read(v, *out, r);
    for (size_t k = 0; k < out->size() && k < v.items.size(); ++k)
        if (JurorRosterModule::Roster() && !JurorRosterModule::FindType((*out)[k]))
            r.Error(v.items[k], fmt::format("no juror type \"{}\" (jurors/)", (*out)[k]));
}

// The count and the range are checked independently, so a list of three entries with a -1 among
// them gets two messages. Unlike a vote requirement, a raise may be 0.
void ReadAppealRaise(const ContentValue& v, std::vector<int>& out, Reflector& r) {
    FieldCodec<std::vector<int>>::Read(v, out, r);
    if (v.kind != ContentValue::Kind::Array) return;
    if (v.items.size() != size_t(Defendant::ROUNDS))
        r.Error(v, fmt::format("expected {} raises, one per round, not {}", Defendant::ROUNDS, v.items.size()));
    for (const ContentValue& raise : v.items)
        if (raise.kind == ContentValue::Kind::Int && (raise.integer < 0 || raise.integer > Defendant::MAX_REQUIREMENT))
            r.Error(raise, fmt::format("a raise is a whole number from 0 to {}, not {}", Defendant::MAX_REQUIREMENT,
                                       raise.integer));
}

// Works on the whole table, because a missing key never reaches the field loop. The cases exclude
// each other: a list of the wrong length gets only the length message, and single values are
// checked once there are exactly five.
void CheckRequirements(const ContentValue& v, Reflector& r) {
    const ContentValue* phases = v.Find("guiltPhases");
    if (!phases)
        r.Error(v, fmt::format("a defendant needs \"guiltPhases\", {} vote requirements", Defendant::ROUNDS));
    else if (phases->kind == ContentValue::Kind::Array && phases->items.size() != size_t(Defendant::ROUNDS))
        r.Error(*phases, fmt::format("expected {} vote requirements, one per round, not {}", Defendant::ROUNDS,
                                     phases->items.size()));
    else if (phases->kind == ContentValue::Kind::Array)
        for (const ContentValue& required : phases->items)
            if (required.kind == ContentValue::Kind::Int &&
                (required.integer < Defendant::MIN_REQUIREMENT || required.integer > Defendant::MAX_REQUIREMENT))
                r.Error(required,
                        fmt::format("a vote requirement is a whole number from {} to {}, not {}",
                                    Defendant::MIN_REQUIREMENT, Defendant::MAX_REQUIREMENT, required.integer));
}
}  // namespace

// The kind is tested first, so a power of kind None strikes in no round even when rounds are
// listed.
bool DefendantPower::StrikesIn(int round) const {
    return kind != PowerKind::None && std::find(rounds.begin(), rounds.end(), round) != rounds.end();
}

// An own pool is returned whole, whatever `teaches` says. The result is a copy, so a caller may
// remove drawn ids without changing the defendant or the roster.
std::vector<std::string> Defendant::OfferPool(bool teaches) const {
    if (offerPool) return *offerPool;
    const JurorRoster* roster = JurorRosterModule::Roster();
    if (!roster) return {};
    std::vector<std::string> ids = roster->GetPools().common;
    // Only a tutorial defendant that is still teaching goes without the postTutorial ids; for an
    // ordinary defendant `teaches` makes no difference.
    if (!tutorial || !teaches)
        ids.insert(ids.end(), roster->GetPools().postTutorial.begin(), roster->GetPools().postTutorial.end());
    return ids;
}

// Empty while a tutorial defendant teaches or when no roster is loaded, so callers must cope with
// having nothing rare to draw. A pool of the defendant's own is returned even while it teaches.
std::vector<std::string> Defendant::RarePool(bool teaches) const {
    if (rarePool) return *rarePool;
    const JurorRoster* roster = JurorRosterModule::Roster();
    if (!roster || (tutorial && teaches)) return {};
    return roster->GetPools().rare;
}

void FieldCodec<DefendantPower>::Read(const ContentValue& v, DefendantPower& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::Table) {
        r.Error(v, "expected a power table { kind, rounds, text }");
        return;
    }
    for (const auto& [key, value] : v.fields) {
        if (key == "kind")
            FieldCodec<PowerKind>::Read(value, out.kind, r);
        else if (key == "rounds")
            ReadRounds(value, out.rounds, r);
        else if (key == "text") {
            FieldCodec<std::string>::Read(value, out.text, r);
            // Has to follow the read, since it passes on the text just stored in the struct.
            Languages::NoteShown(out.text, value.place.Describe());
        }
        else
            r.Error(value, fmt::format("a power has no field \"{}\"", key));
    }
    // A power of kind None needs neither rounds nor text, so the two demands below apply only to
    // one that acts.
    if (out.kind == PowerKind::None) return;
    if (out.rounds.empty()) r.Error(v, "a power needs \"rounds\", the round indices (0-4) it strikes in");
    if (out.text.empty()) r.Error(v, "a power needs \"text\", the banner shown while it acts");
}

void FieldCodec<Defendant>::Read(const ContentValue& v, Defendant& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::Table) {
        r.Error(v, "expected a defendant table { name, anim, guiltPhases, activeOnStart, story, ... }");
        return;
    }
    for (const auto& [key, value] : v.fields) {
        if (key == "name") {
            FieldCodec<std::string>::Read(value, out.name, r);
            Languages::NoteShown(out.name, value.place.Describe());
        } else if (key == "anim")
            FieldCodec<Ref<Animator>>::Read(value, out.anim, r);
        else if (key == "guiltPhases")
            FieldCodec<std::vector<int>>::Read(value, out.guiltPhases, r);
        else if (key == "activeOnStart")
            FieldCodec<std::vector<Ref<GameObject>>>::Read(value, out.activeOnStart, r);
        else if (key == "counts")
            FieldCodec<CountedVotes>::Read(value, out.counts, r);
        else if (key == "power")
            FieldCodec<DefendantPower>::Read(value, out.power, r);
        else if (key == "tutorial")
            FieldCodec<bool>::Read(value, out.tutorial, r);
        else if (key == "offerPool")
            ReadPool(value, out.offerPool, r);
        else if (key == "rarePool")
            ReadPool(value, out.rarePool, r);
        else if (key == "story")
            FieldCodec<std::string>::Read(value, out.story, r);
        else if (key == "appealRaise")
            ReadAppealRaise(value, out.appealRaise, r);
        else if (key == "appealActiveOnStart")
            FieldCodec<std::vector<Ref<GameObject>>>::Read(value, out.appealActiveOnStart.emplace(), r);
        else
            r.Error(value, fmt::format("a defendant has no field \"{}\"", key));
    }
    // Asks the source table, so a missing key and an empty string get the same message.
    const ContentValue* anim = v.Find("anim");
    if (!anim || (anim->kind == ContentValue::Kind::String && anim->text.empty()))
        r.Error(v, "a defendant needs \"anim\", the animator of its figure");
    CheckRequirements(v, r);
    // The size counts entries, so a repeated id counts each time. Dereferencing the lookup relies
    // on the struct arriving without an offer pool: the pool is then set only if the loop met the
    // key.
    if (out.offerPool && out.offerPool->size() < 3)
        r.Error(*v.Find("offerPool"), "an offer pool needs at least three juror ids (an offer shows three)");
    const ContentValue* story = v.Find("story");
    if (!story || (story->kind == ContentValue::Kind::String && story->text.empty()))
        r.Error(v, "a defendant needs \"story\", the scene loaded after its won sentencing");
}
