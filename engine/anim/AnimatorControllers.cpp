/*
 * Turns the parsed animation tables into state machines and keeps them in one process-wide list
 * that is searched by name. A load goes in passes: parse the files, collect the variant names they
 * list, build each file's controllers, then put them all into the list. Within a file, a shape
 * without sprites is built first, with names held as pointers into the parsed document until they
 * can become indexes; the shape is then copied per variant and given that variant's frames.
 * Problems are gathered as text instead of stopping at the first. Variant names from outside must
 * be provided before the load, which uses them up.
 */
#include "engine/anim/AnimatorControllers.h"
#include "engine/assets/Reflect.h"
#include <fmt/format.h>
#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include "engine/assets/Content.h"
#include "engine/assets/ContentValue.h"
#include "engine/render/Sprites.h"

namespace {
constexpr std::string_view VARIANT_MARK = "{variant}";

// A deque because adding at its end leaves the existing elements where they are: the pointers that
// Find and Add hand out would dangle after a vector grew.
std::deque<AnimatorController>& Library() {
    static std::deque<AnimatorController> library;
    return library;
}

// Variants named from outside the files, by file stem, for the next load.
std::map<std::string, std::vector<std::string>, std::less<>>& ProvidedVariants() {
    // The transparent comparison lets UnlistedProvided look a stem up by string_view without
    // building a string.
    static std::map<std::string, std::vector<std::string>, std::less<>> provided;
    return provided;
}

// Reports every key of `table` not in `known`.
void CheckKeys(const ContentValue& table, std::initializer_list<std::string_view> known, std::string_view what,
               std::vector<std::string>& errors) {
    // An unknown key has to be an error because optional keys fall back to defaults: a misspelled
    // "framerate" would otherwise leave the state at 12 frames per second without a word.
    for (auto& [key, value] : table.fields)
        if (std::find(known.begin(), known.end(), key) == known.end())
            errors.push_back(value.ErrorAt(fmt::format("{} has no key \"{}\"", what, key)));
}

// Null means either absent or wrong. An absent optional key gives null without an error, while a
// wrong type or an empty text is reported even when the key is optional, so a caller that gets
// null need not report it again.
const ContentValue* StringAt(const ContentValue& table, std::string_view key, bool required,
                             std::vector<std::string>& errors) {
    const ContentValue* v = table.Find(key);
    if (!v) {
        if (required) errors.push_back(table.ErrorAt(fmt::format("missing \"{}\"", key)));
        return nullptr;
    }
    if (v->kind != ContentValue::Kind::String || v->text.empty()) {
        errors.push_back(v->ErrorAt(fmt::format("\"{}\" must be a non-empty string", key)));
        return nullptr;
    }
    return v;
}

// Returns the array only if it holds nothing but tables, so callers can read the items without
// checking their kind. An absent key gives null without an error; each caller decides whether it
// may be absent.
const ContentValue* TablesAt(const ContentValue& doc, std::string_view key, std::vector<std::string>& errors) {
    const ContentValue* v = doc.Find(key);
    if (!v) return nullptr;
    bool ok = v->kind == ContentValue::Kind::Array;
    for (size_t i = 0; ok && i < v->items.size(); ++i) ok = v->items[i].kind == ContentValue::Kind::Table;
    if (!ok) {
        errors.push_back(v->ErrorAt(fmt::format("expected [[{}]] tables", key)));
        return nullptr;
    }
    return v;
}

// A state as written: frame names still hold the {variant} mark.
struct StateDesc {
    const ContentValue* source = nullptr;
    AnimatorState state;
    // These point into the parsed document, which must outlive the description. Keeping the values
    // rather than plain text lets a missing sprite be reported at the place where its name was
    // written.
    std::vector<const ContentValue*> frameNames;
    // Kept as written, since it may name a state further down the file; ParseFile turns it into an
    // index once all states are known.
    const ContentValue* next = nullptr;
};

// A transition with its names still unresolved. ReadTransition fills it from the table alone, and
// LinkTransition checks the names against the finished states and parameters.
struct TransitionDesc {
    const ContentValue* from = nullptr;
    const ContentValue* to = nullptr;
    const ContentValue* parameter = nullptr;
    const ContentValue* returnTo = nullptr;
    AnimatorParameterType kind = AnimatorParameterType::Trigger;
    bool value = true;
};

// Needs desc.frameNames filled first, as the frame numbers are checked against its size. A bad
// event is reported and skipped, so the rest of the list is still checked.
void ReadEvents(const ContentValue& list, StateDesc& desc, std::vector<std::string>& errors) {
    if (list.kind != ContentValue::Kind::Array) {
        errors.push_back(list.ErrorAt("\"events\" must be an array of { frame, method, argument } tables"));
        return;
    }
    for (const ContentValue& item : list.items) {
        if (item.kind != ContentValue::Kind::Table) {
            errors.push_back(item.ErrorAt("an event is a { frame = N, method = \"Name\" } table"));
            continue;
        }
        CheckKeys(item, {"frame", "method", "argument"}, "an event", errors);
        AnimationEvent event;
        const ContentValue* frame = item.Find("frame");
        if (!frame || frame->kind != ContentValue::Kind::Int) {
            errors.push_back((frame ? *frame : item).ErrorAt("an event needs \"frame\", an integer"));
            continue;
        }
        // Frames count from 0: a state with 4 frames takes 0 to 3 and refuses 4. The check also
        // makes the narrowing to int below harmless for any ordinary list length.
        if (frame->integer < 0 || frame->integer >= int64_t(desc.frameNames.size())) {
            errors.push_back(frame->ErrorAt(
                fmt::format("frame {} is outside the state's {} frames", frame->integer, desc.frameNames.size())));
            continue;
        }
        event.frame = int(frame->integer);
        const ContentValue* method = StringAt(item, "method", true, errors);
        if (!method) continue;
        event.method = method->text;
        // Unlike the method, the argument may be an empty string, which means the same as leaving
        // it out; that is why StringAt is not used here.
        if (const ContentValue* argument = item.Find("argument")) {
            if (argument->kind != ContentValue::Kind::String) {
                errors.push_back(argument->ErrorAt("\"argument\" must be a string"));
                continue;
            }
            event.argument = argument->text;
        }
        desc.state.events.push_back(event);
    }
}

// Returns false when the state cannot be used at all, and the caller then leaves it out. Errors in
// "next" or the events still give true, so that later references to this state's name do not cause
// further errors; the added errors alone keep the file from making controllers.
bool ReadState(const ContentValue& table, StateDesc& desc, std::vector<std::string>& errors) {
    desc.source = &table;
    CheckKeys(table, {"name", "frames", "frameRate", "loop", "next", "events"}, "a state", errors);
    const ContentValue* name = StringAt(table, "name", true, errors);
    if (!name) return false;
    desc.state.name = name->text;

    const ContentValue* frames = table.Find("frames");
    if (!frames || frames->kind != ContentValue::Kind::Array || frames->items.empty()) {
        errors.push_back(
            (frames ? *frames : table).ErrorAt("a state needs \"frames\", a non-empty array of sprite names"));
        return false;
    }
    for (const ContentValue& f : frames->items) {
        if (f.kind != ContentValue::Kind::String) {
            errors.push_back(f.ErrorAt("a frame is a sprite name, as a string"));
            return false;
        }
        desc.frameNames.push_back(&f);
    }
    if (const ContentValue* rate = table.Find("frameRate")) {
        // Written as !(x > 0) rather than x <= 0 so that a NaN is refused too. Zero must not pass,
        // because a state's length is its frame count divided by this rate.
        if (!rate->IsNumber() || !(rate->AsNumber() > 0) || !IsSaneContentNumber(rate->AsNumber())) {
            errors.push_back(
                rate->ErrorAt(fmt::format("\"frameRate\" must be a number above 0 and at most {} (frames "
                                          "per second)",
                                          MAX_CONTENT_NUMBER)));
            return false;
        }
        desc.state.frameRate = float(rate->AsNumber());
    }
    if (const ContentValue* loop = table.Find("loop")) {
        if (loop->kind != ContentValue::Kind::Bool) {
            errors.push_back(loop->ErrorAt("\"loop\" must be true or false"));
            return false;
        }
        desc.state.loop = loop->boolean;
    }
    desc.next = StringAt(table, "next", false, errors);
    // Comes after "loop" has been read, and loop is true by default: a state that gives "next"
    // must therefore also write loop = false.
    if (desc.next && desc.state.loop)
        errors.push_back(desc.next->ErrorAt("\"next\" needs loop = false: a looping state never ends"));
    if (const ContentValue* events = table.Find("events")) ReadEvents(*events, desc, errors);
    return true;
}

// Checks what the table shows by itself. On true both desc.to and desc.parameter are set, which
// LinkTransition relies on when it dereferences them without a test.
bool ReadTransition(const ContentValue& table, TransitionDesc& desc, std::vector<std::string>& errors) {
    CheckKeys(table, {"from", "to", "trigger", "bool", "value", "returnTo"}, "a transition", errors);
    desc.from = StringAt(table, "from", false, errors);
    desc.to = StringAt(table, "to", true, errors);
    desc.returnTo = StringAt(table, "returnTo", false, errors);
    const ContentValue* trigger = StringAt(table, "trigger", false, errors);
    const ContentValue* flag = StringAt(table, "bool", false, errors);
    // The two sides are equal when both keys are present or both are missing, the two cases to
    // refuse.
    if ((trigger != nullptr) == (flag != nullptr)) {
        errors.push_back(table.ErrorAt("a transition needs exactly one of \"trigger\" and \"bool\""));
        return false;
    }
    desc.parameter = trigger ? trigger : flag;
    desc.kind = trigger ? AnimatorParameterType::Trigger : AnimatorParameterType::Bool;
    if (const ContentValue* value = table.Find("value")) {
        // A trigger is either set or not, so it has no value to compare with. Without the key,
        // desc.value stays true and a bool transition fires while its parameter is true.
        if (trigger || value->kind != ContentValue::Kind::Bool) {
            errors.push_back(value->ErrorAt("\"value\" is true or false, and only for a \"bool\" transition"));
            return false;
        }
        desc.value = value->boolean;
    }
    return desc.to != nullptr;
}

// Parameters are read before the transitions that look them up. Each starts from the default value
// false, since the table gives only a name and a kind.
void ReadParameters(const ContentValue& table, AnimatorController& out, std::vector<std::string>& errors) {
    if (table.kind != ContentValue::Kind::Table) {
        errors.push_back(table.ErrorAt("expected [parameters] with name = \"bool\" or name = \"trigger\""));
        return;
    }
    for (auto& [key, value] : table.fields) {
        AnimatorParameter p;
        p.name = key;
        if (value.kind == ContentValue::Kind::String && value.text == "bool") {
            p.type = AnimatorParameterType::Bool;
        } else if (value.kind == ContentValue::Kind::String && value.text == "trigger") {
            p.type = AnimatorParameterType::Trigger;
        } else {
            errors.push_back(value.ErrorAt(fmt::format("parameter \"{}\" must be \"bool\" or \"trigger\"", key)));
            continue;
        }
        out.parameters.push_back(p);
    }
}

// Gives -1 for an unknown name after reporting it. That number also means "any state" or "none" in
// the controller's fields, so callers must not take it for a valid choice.
int StateIndex(const AnimatorController& c, const ContentValue& name, std::vector<std::string>& errors) {
    int index = c.FindState(name.text);
    if (index < 0) errors.push_back(name.ErrorAt(fmt::format("no state \"{}\" in this controller", name.text)));
    return index;
}

// Turns the names into indexes and appends the transition if all of them resolve. Every name is
// looked up before the first return that depends on one, so a single load reports as many wrong
// names as possible. The order of calls is the order in which playback tries the transitions.
bool LinkTransition(const TransitionDesc& desc, AnimatorController& c, std::vector<std::string>& errors) {
    AnimatorTransition t;
    t.value = desc.value;
    t.to = StateIndex(c, *desc.to, errors);
    // Without a "from" the field keeps ANY_STATE.
    if (desc.from) t.from = StateIndex(c, *desc.from, errors);
    if (desc.returnTo) {
        t.returnTo = StateIndex(c, *desc.returnTo, errors);
        // The return state is entered when the target ends, and a looping target never does. The
        // index is tested first because an unknown target has no state to look at.
        if (t.to >= 0 && c.states[size_t(t.to)].loop)
            errors.push_back(desc.returnTo->ErrorAt("\"returnTo\" needs a target with loop = false"));
    }
    t.parameter = c.FindParameter(desc.parameter->text);
    if (t.parameter < 0) {
        errors.push_back(
            desc.parameter->ErrorAt(fmt::format("no parameter \"{}\" in [parameters]", desc.parameter->text)));
        return false;
    }
    // Playback treats the kinds differently, as a trigger is consumed when it fires and a bool is
    // not, so the key used in the file must match the declared kind.
    if (c.parameters[size_t(t.parameter)].type != desc.kind) {
        errors.push_back(desc.parameter->ErrorAt(
            fmt::format("parameter \"{}\" is a {}", desc.parameter->text,
                        desc.kind == AnimatorParameterType::Bool ? "trigger, not a bool" : "bool, not a trigger")));
        return false;
    }
    // A -1 in from or returnTo is an error only if the file gave a name there; otherwise it is the
    // default and stands for any state or for no override.
    if (t.to < 0 || (desc.from && t.from < 0) || (desc.returnTo && t.returnTo < 0)) return false;
    c.transitions.push_back(t);
    return true;
}

// Puts the variant in place of the mark: "cat_{variant}_0" with "red" gives "cat_red_0". A name
// without the mark comes back unchanged, so variants can share frames.
std::string FrameName(std::string_view written, std::string_view variant) {
    std::string name(written);
    size_t at = name.find(VARIANT_MARK);
    if (at != std::string::npos) name.replace(at, VARIANT_MARK.size(), variant);
    return name;
}

// Needs descs and c.states to run in parallel, with the states' frame lists still empty. Each
// frame name is looked up anew for the given variant, and every missing sprite adds an error.
void ResolveFrames(const std::vector<StateDesc>& descs, std::string_view variant,
                   const AnimatorControllers::SpriteLookup& sprites, AnimatorController& c,
                   std::vector<std::string>& errors) {
    for (size_t s = 0; s < descs.size(); ++s)
        for (const ContentValue* written : descs[s].frameNames) {
            std::string name = FrameName(written->text, variant);
            const Sprite* sprite = sprites(name);
            if (!sprite) errors.push_back(written->ErrorAt(fmt::format("no sprite \"{}\"", name)));
            // A missing sprite is pushed as null to keep the frame numbers in step with the
            // events. Such a controller must not be kept; both callers drop it when an error was
            // added.
            c.states[s].frames.push_back(sprite);
        }
}

// The names of the controllers the file makes: its variants, or its stem.
std::vector<const ContentValue*> ReadVariants(const ContentValue& doc, std::vector<std::string>& errors) {
    std::vector<const ContentValue*> variants;
    const ContentValue* list = doc.Find("variants");
    // No list is no error. The empty result then makes ParseFile use the stem or the provided
    // names.
    if (!list) return variants;
    if (list->kind != ContentValue::Kind::Array || list->items.empty()) {
        errors.push_back(list->ErrorAt("\"variants\" must be a non-empty array of names"));
        return variants;
    }
    for (const ContentValue& v : list->items) {
        if (v.kind != ContentValue::Kind::String || v.text.empty())
            errors.push_back(v.ErrorAt("a variant is a non-empty name, as a string"));
        else
            variants.push_back(&v);
    }
    return variants;
}
}  // namespace

// Only stores the names; they take effect in the next LoadAll.
void AnimatorControllers::ProvideVariants(std::string stem, std::vector<std::string> names) {
    ProvidedVariants()[std::move(stem)] = std::move(names);
}

// Appends to out and errors without clearing them, so one pair of lists can serve many files. The
// document needs to live only for the call, because the finished controllers hold copies of its
// text and no pointers into it.
void AnimatorControllers::ParseFile(const ContentValue& doc, std::string_view stem, const SpriteLookup& sprites,
                                    std::vector<AnimatorController>& out, std::vector<std::string>& errors,
                                    std::span<const std::string> provided) {
    // The list may already hold errors from other files, so only growth past this count tells
    // whether this file is at fault.
    size_t errorsBefore = errors.size();
    CheckKeys(doc, {"default", "variants", "parameters", "state", "transition"}, "an animator controller", errors);

    AnimatorController shape;
    if (const ContentValue* parameters = doc.Find("parameters")) ReadParameters(*parameters, shape, errors);

    std::vector<StateDesc> states;
    const ContentValue* stateList = TablesAt(doc, "state", errors);
    if (!stateList || stateList->items.empty()) {
        if (!stateList)
            errors.push_back(doc.ErrorAt("an animator controller needs at least one [[state]]"));
        else
            errors.push_back(stateList->ErrorAt("an animator controller needs at least one [[state]]"));
        return;
    }
    for (const ContentValue& table : stateList->items) {
        StateDesc desc;
        if (!ReadState(table, desc, errors)) continue;
        // The first state of a name wins. The second is left out of both lists, as they must keep
        // the same indexes.
        if (shape.FindState(desc.state.name) >= 0) {
            errors.push_back(
                table.Find("name")->ErrorAt(fmt::format("state \"{}\" is defined twice", desc.state.name)));
            continue;
        }
        // The copy has to come before the move on the next line, which empties desc.
        shape.states.push_back(desc.state);
        states.push_back(std::move(desc));
    }
    // A second pass, so that a state can name one that is defined after it.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].next) shape.states[i].next = StateIndex(shape, *states[i].next, errors);

    // An unknown name gives -1, raised to 0 to keep the index in range; the error already reported
    // stops the file below.
    if (const ContentValue* def = StringAt(doc, "default", false, errors))
        shape.defaultState = std::max(0, StateIndex(shape, *def, errors));

    if (const ContentValue* transitions = TablesAt(doc, "transition", errors))
        for (const ContentValue& table : transitions->items) {
            TransitionDesc desc;
            if (ReadTransition(table, desc, errors)) LinkTransition(desc, shape, errors);
        }

    std::vector<const ContentValue*> variants = ReadVariants(doc, errors);
    // With no variant to put in its place the mark would just vanish from the sprite name, so it
    // is reported here instead of as a puzzling missing sprite.
    if (variants.empty() && provided.empty())
        for (const StateDesc& s : states)
            for (const ContentValue* f : s.frameNames)
                if (f->text.find(VARIANT_MARK) != std::string::npos)
                    errors.push_back(f->ErrorAt("{variant} in a frame name needs a \"variants\" list"));
    // All controllers of the file share this shape, so an error in it stops them all. Missing
    // sprites come later and cost only the variant that lacks them.
    if (errors.size() != errorsBefore) return;

    // Copies the shape and resolves one variant's frames. The error count is taken afresh for each
    // call: if "red" lacks a sprite and "blue" does not, "blue" is still made.
    auto make = [&](std::string name, std::string_view variant) {
        AnimatorController c = shape;
        c.name = std::move(name);
        size_t before = errors.size();
        ResolveFrames(states, variant, sprites, c, errors);
        if (errors.size() == before) out.push_back(std::move(c));
    };
    if (variants.empty() && provided.empty()) make(std::string(stem), "");
    for (const ContentValue* variant : variants) make(variant->text, variant->text);
    // A provided look that lacks frames is its provider's fault to report, at its own place.
    for (const std::string& variant : provided) {
        // Works like make above but collects the missing frames in a list of its own, which is
        // then thrown away.
        AnimatorController c = shape;
        c.name = variant;
        std::vector<std::string> missing;
        ResolveFrames(states, variant, sprites, c, missing);
        if (missing.empty()) out.push_back(std::move(c));
    }
}

namespace {
// The names the files list themselves: a provided variant of the same name is left to them.
std::set<std::string, std::less<>> ListedVariants(const std::vector<ContentValue>& docs) {
    // Gathered over all files before any is built, because a name provided for one file may be
    // listed by a file that comes later.
    std::set<std::string, std::less<>> names;
    for (const ContentValue& doc : docs)
        if (const ContentValue* list = doc.Find("variants"); list && list->kind == ContentValue::Kind::Array)
            for (const ContentValue& v : list->items)
                if (v.kind == ContentValue::Kind::String) names.insert(v.text);
    return names;
}

std::vector<std::string> UnlistedProvided(std::string_view stem, const std::set<std::string, std::less<>>& listed) {
    std::vector<std::string> names;
    auto it = ProvidedVariants().find(stem);
    if (it == ProvidedVariants().end()) return names;
    // Drops names that a file lists and repeats within the provided list, keeping the order of the
    // rest. With "red", "blue", "red" provided and "blue" listed, only "red" remains, once.
    for (const std::string& name : it->second)
        if (!listed.count(name) && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}
}  // namespace

// Empties the list first, so every controller pointer from before the call is dead, whether or not
// the load finds errors.
void AnimatorControllers::LoadAll(std::vector<std::string>& errors) {
    Clear();
    std::vector<AnimatorController> loaded;
    std::vector<std::string> origins;  // the file each controller came from, for duplicate names
    std::vector<ContentValue> docs;
    std::vector<std::string> stems, paths;
    for (const std::string& rel : Content::List("anims", ".toml")) {
        auto text = Content::ReadText(rel);
        auto path = Content::Resolve(rel);
        if (!text || !path) continue;
        ContentValue doc;
        std::string error;
        if (!ParseContentText(*text, *path, doc, error)) {
            errors.push_back(error);
            continue;
        }
        // The three lists grow together and only here, so one index means the same file in all of
        // them.
        docs.push_back(std::move(doc));
        stems.push_back(FileStem(rel));
        paths.push_back(*path);
    }
    const auto listed = ListedVariants(docs);
    for (size_t file = 0; file < docs.size(); ++file) {
        const std::string* path = &paths[file];
        size_t before = loaded.size();
        // The temporary list of names lives until the call returns, which is as long as ParseFile
        // uses its span.
        ParseFile(docs[file], stems[file], Sprites::Find, loaded, errors, UnlistedProvided(stems[file], listed));
        // Compares this file's new controllers with those of earlier files. If the first file made
        // two and this one makes one, before is 2 and item 2 is checked against 0 and 1. One
        // origin is added per controller to keep origins parallel to loaded.
        for (size_t i = before; i < loaded.size(); ++i) {
            for (size_t j = 0; j < before; ++j)
                if (loaded[j].name == loaded[i].name)
                    errors.push_back(fmt::format("{}: animator controller \"{}\" is also made by {}", *path,
                                                 loaded[i].name, origins[j]));
            origins.push_back(*path);
        }
    }
    for (AnimatorController& c : loaded) Add(std::move(c));
    // The provided names count for one load; a later load needs them provided again.
    ProvidedVariants().clear();
}

// A linear search that compares names exactly; an unknown name gives null.
const AnimatorController* AnimatorControllers::Find(std::string_view name) {
    for (const AnimatorController& c : Library())
        if (c.name == name) return &c;
    return nullptr;
}

const AnimatorController* AnimatorControllers::Add(AnimatorController controller) {
    for (AnimatorController& c : Library())
        if (c.name == controller.name) {
            // Assigned in place, so pointers handed out earlier stay valid but now show the new
            // controller. Indexes into its states or parameters that were taken before may no
            // longer fit.
            c = std::move(controller);
            return &c;
        }
    return &Library().emplace_back(std::move(controller));
}

void AnimatorControllers::Clear() { Library().clear(); }
