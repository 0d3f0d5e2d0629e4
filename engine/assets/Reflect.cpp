/*
 * Reads the fields of one content table into C++ values and collects errors as text instead of
 * stopping at the first. Take looks a field up and makes it the current one, a FieldCodec checks
 * its kind and converts it, and Error names the current field in its message. The codecs shown
 * here leave the target unchanged on bad input. Paths to objects and components are resolved
 * later, through functions handed to Defer, and ReportUnknownFields belongs after the last Take.
 */
#include "engine/assets/Reflect.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include "engine/assets/Languages.h"
#include "engine/scene/GameObject.h"

Reflector::Reflector(const ContentValue& table, std::string_view typeName, BuildScope* scope,
                     std::vector<std::string>& errors, std::vector<Fix>& deferred)
    : table(table), typeName(typeName), scope(scope), errors(errors), deferred(deferred) {}

// Notes the name even when the table lacks it, and sets the field that Describe puts in messages.
// Errors about a value must therefore be raised before the next Take.
const ContentValue* Reflector::Take(std::string_view name) {
    used.emplace_back(name);
    currentField = std::string(name);
    return table.Find(name);
}

std::string Reflector::Describe(std::string_view reason) const {
    return fmt::format("{}.{}: {}", typeName, currentField, reason);
}

// Arrays are checked item by item, at any depth, so one range covers each number in a vector.
// Values that are not numbers pass silently here.
void Reflector::CheckRange(const ContentValue& v, NumberRange range) {
    if (v.kind == ContentValue::Kind::Array) {
        for (const ContentValue& item : v.items) CheckRange(item, range);
        return;
    }
    if (!v.IsNumber() || (v.AsNumber() >= range.min && v.AsNumber() <= range.max)) return;
    // A maximum at the content limit counts as no upper bound, so the message gives only the lower
    // one.
    if (range.max >= MAX_CONTENT_NUMBER)
        Error(v, fmt::format("must be at least {}, not {}", range.min, v.AsNumber()));
    else
        Error(v, fmt::format("must be from {} to {}, not {}", range.min, range.max, v.AsNumber()));
}

void Reflector::Text(std::string_view name, std::string& value) {
    const ContentValue* v = Take(name);
    if (!v) return;
    FieldCodec<std::string>::Read(*v, value, *this);
    Languages::NoteShown(value, v->place.Describe());
}

void Reflector::Text(std::string_view name, std::vector<std::string>& values) {
    const ContentValue* v = Take(name);
    if (!v) return;
    FieldCodec<std::vector<std::string>>::Read(*v, values, *this);
    // Stops at the shorter list so that the index is valid in both.
    for (size_t i = 0; i < values.size() && i < v->items.size(); ++i)
        Languages::NoteShown(values[i], v->items[i].place.Describe());
}

void Reflector::Error(const ContentValue& at, std::string_view reason) {
    errors.push_back(at.ErrorAt(Describe(reason)));
}

// Looks the path up at once, unlike the deferred readers below, so it finds only what the scope
// already knows. Without a scope the answer is null.
GameObject* Reflector::FindByPath(std::string_view path) const { return scope ? scope->FindByPath(path) : nullptr; }

// Reports each key that was neither taken nor listed in alsoAllowed. Called before the last Take,
// it would report valid fields as unknown.
void Reflector::ReportUnknownFields(std::initializer_list<std::string_view> alsoAllowed) {
    for (auto& [key, value] : table.fields) {
        if (std::find(used.begin(), used.end(), key) != used.end()) continue;
        if (std::find(alsoAllowed.begin(), alsoAllowed.end(), key) != alsoAllowed.end()) continue;
        // Built without Describe, which would name the last field taken instead of this key.
        errors.push_back(value.ErrorAt(fmt::format("{} has no field \"{}\"", typeName, key)));
    }
}

void FieldCodec<bool>::Read(const ContentValue& v, bool& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::Bool) {
        r.Error(v, fmt::format("expected true or false, not a {}", v.KindName()));
        return;
    }
    out = v.boolean;
}

void FieldCodec<int>::Read(const ContentValue& v, int& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::Int) {
        r.Error(v, fmt::format("expected an integer, not a {}", v.KindName()));
        return;
    }
    // Checked before the cast, which would otherwise change the value: 2147483648 is one past the
    // largest int and is refused.
    if (v.integer < INT32_MIN || v.integer > INT32_MAX) {
        r.Error(v, "integer out of range");
        return;
    }
    out = int(v.integer);
}

bool IsSaneContentNumber(double value) { return std::isfinite(value) && std::fabs(value) <= MAX_CONTENT_NUMBER; }

// Expects a number that IsSaneContentNumber refused: if it is finite, its size must be the reason.
std::string InsaneNumberReason(double value) {
    return std::isfinite(value) ? fmt::format("{} is too large (at most {} either way)", value, MAX_CONTENT_NUMBER)
                                : fmt::format("{} is not a finite number", value);
}

void FieldCodec<float>::Read(const ContentValue& v, float& out, Reflector& r) {
    if (!v.IsNumber()) {
        r.Error(v, fmt::format("expected a number, not a {}", v.KindName()));
        return;
    }
    if (!IsSaneContentNumber(v.AsNumber())) {
        r.Error(v, InsaneNumberReason(v.AsNumber()));
        return;
    }
    out = float(v.AsNumber());
}

void FieldCodec<std::string>::Read(const ContentValue& v, std::string& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, fmt::format("expected a string, not a {}", v.KindName()));
        return;
    }
    out = v.text;
}

namespace {
// `out` needs room for maxCount floats. A bad item stops the loop after earlier ones were written,
// so callers pass a local array and copy it only on success. Items beyond those given keep the
// caller's defaults.
bool ReadNumbers(const ContentValue& v, Reflector& r, size_t minCount, size_t maxCount, float* out) {
    if (v.kind != ContentValue::Kind::Array || v.items.size() < minCount || v.items.size() > maxCount) {
        r.Error(v, minCount == maxCount ? fmt::format("expected an array of {} numbers", minCount)
                                        : fmt::format("expected an array of {} to {} numbers", minCount, maxCount));
        return false;
    }
    for (size_t i = 0; i < v.items.size(); ++i) {
        if (!v.items[i].IsNumber()) {
            r.Error(v.items[i], "expected a number");
            return false;
        }
        if (!IsSaneContentNumber(v.items[i].AsNumber())) {
            r.Error(v.items[i], InsaneNumberReason(v.items[i].AsNumber()));
            return false;
        }
        out[i] = float(v.items[i].AsNumber());
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldCodec<Vec2>::Read(const ContentValue& v, Vec2& out, Reflector& r) {
    float n[2];
    if (ReadNumbers(v, r, 2, 2, n)) out = {n[0], n[1]};
}

void FieldCodec<Vec3>::Read(const ContentValue& v, Vec3& out, Reflector& r) {
    float n[3] = {0, 0, 0};
    // Two numbers are enough: [3, 4] gives (3, 4, 0).
    if (ReadNumbers(v, r, 2, 3, n)) out = {n[0], n[1], v.items.size() == 3 ? n[2] : 0.f};
}

void FieldCodec<Color>::Read(const ContentValue& v, Color& out, Reflector& r) {
    if (v.kind == ContentValue::Kind::String) {
        const std::string& s = v.text;
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            unsigned value = 0;
            for (size_t i = 1; i < s.size(); ++i) {
                int d = HexDigit(s[i]);
                if (d < 0) {
                    r.Error(v, "bad colour: expected #RRGGBB or #RRGGBBAA");
                    return;
                }
                // Each digit shifts the value by four bits, so "FF" becomes 15 * 16 + 15 = 255 and
                // eight digits exactly fill 32 bits.
                value = value * 16 + unsigned(d);
            }
            // Six digits carry no alpha, so opaque is added below them: #FF8000 becomes
            // 0xFF8000FF.
            if (s.size() == 7) value = (value << 8) | 0xFF;
            out = Color::FromRGBA(value);
            return;
        }
        r.Error(v, "bad colour: expected #RRGGBB or #RRGGBBAA");
        return;
    }
    float n[4] = {1, 1, 1, 1};
    if (ReadNumbers(v, r, 3, 4, n)) out = {n[0], n[1], n[2], v.items.size() == 4 ? n[3] : 1.f};
}

// Checks the kind now but looks the object up when the deferred function runs, so a path may name
// an object built later. An empty string defers nothing, and `assign` is never called.
void ReadObjectPath(const ContentValue& v, Reflector& r, std::function<void(GameObject*)> assign) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, "expected an object path, as a string");
        return;
    }
    if (v.text.empty()) return;
    std::string path = v.text;
    // The message is made now because the current field will have changed by the time the lookup
    // runs. The lambda owns copies of all it needs, so it uses neither `v` nor `r` later.
    std::string missing = v.ErrorAt(r.Describe(fmt::format("no object at path \"{}\"", path)));
    r.Defer([path, missing, assign = std::move(assign)](const BuildScope* scope, std::vector<std::string>& errors) {
        GameObject* o = scope ? scope->FindByPath(path) : nullptr;
        if (!o) {
            errors.push_back(missing);
            return;
        }
        assign(o);
    });
}

// Out of line: a Ref<GameObject> needs the complete GameObject type.
void FieldCodec<Ref<GameObject>>::Read(const ContentValue& v, Ref<GameObject>& out, Reflector& r) {
    // Holds a reference to the target, which must stay at the same address until the deferred
    // functions have run.
    ReadObjectPath(v, r, [&out](GameObject* o) { out = Ref<GameObject>(o); });
}

// Works like ReadObjectPath, but offers the object's live components to tryAssign in order until
// one is accepted. tryAssign must both test the type and store the component, returning false to
// pass on to the next.
void ReadComponentPath(const ContentValue& v, Reflector& r, std::string_view wanted,
                       std::function<bool(Component*)> tryAssign) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, "expected an object path, as a string");
        return;
    }
    if (v.text.empty()) return;
    std::string path = v.text;
    std::string missing = v.ErrorAt(r.Describe(fmt::format("no object at path \"{}\"", path)));
    std::string wrongType = v.ErrorAt(r.Describe(fmt::format("object \"{}\" has no {}", path, wanted)));
    r.Defer([path, missing, wrongType, tryAssign = std::move(tryAssign)](const BuildScope* scope,
                                                                         std::vector<std::string>& errors) {
        GameObject* o = scope ? scope->FindByPath(path) : nullptr;
        if (!o) {
            errors.push_back(missing);
            return;
        }
        for (auto& c : o->Components())
            if (c->Alive() && tryAssign(c.get())) return;
        // Reached when the object exists but no live component was accepted, so it gets a
        // different message from a missing object.
        errors.push_back(wrongType);
    });
}
