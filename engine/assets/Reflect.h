#pragma once
// Content files set component fields through one declaration per component:
//
//   void Shelf::Reflect(Reflector& r) { r.Field("maxWidth", maxWidth); r.Field("labelPrefab", labelPrefab); }
//
// A field absent from the file keeps its default. Unknown fields, wrong
// types, bad enumeration names and missing references are reported as
// "file:line:column: reason". New field types plug in by specialising
// FieldCodec<T> with `static void Read(const ContentValue&, T&, Reflector&)`.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>
#include <fmt/format.h>
#include "engine/assets/ContentValue.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

class GameObject;
class Component;
class Reflector;

template <class T, class Enable = void>
struct FieldCodec;

// Enumerations are written by name: see engine/base/EnumNames.h.

// Resolves object paths inside one scene or template build.
class BuildScope {
public:
    virtual ~BuildScope() = default;
    virtual GameObject* FindByPath(std::string_view path) const = 0;
};

// Larger numbers in content are mistakes, not values: every number a field
// reads must be finite and no further than this from zero.
constexpr double MAX_CONTENT_NUMBER = 1e6;

bool IsSaneContentNumber(double value);
// Why a number is not sane: "nan is not a finite number", "1e+308 is too large...".
std::string InsaneNumberReason(double value);

// The numbers a field accepts; for an array or vector, each of its numbers.
struct NumberRange {
    double min = -MAX_CONTENT_NUMBER, max = MAX_CONTENT_NUMBER;
};
constexpr NumberRange NON_NEGATIVE{0, MAX_CONTENT_NUMBER};  // sizes, durations, rates
constexpr NumberRange AT_LEAST_ONE{1, MAX_CONTENT_NUMBER};  // font sizes, counts
constexpr NumberRange FRACTION{0, 1};                       // blends, cutoffs

class Reflector {
public:
    using Fix = std::function<void(const BuildScope* scope, std::vector<std::string>& errors)>;
    Reflector(const ContentValue& table, std::string_view typeName, BuildScope* scope, std::vector<std::string>& errors,
              std::vector<Fix>& deferred);

    template <class T>
    void Field(std::string_view name, T& value) {
        const ContentValue* v = Take(name);
        if (v) FieldCodec<T>::Read(*v, value, *this);
    }

    template <class T>
    void Field(std::string_view name, T& value, NumberRange range) {
        const ContentValue* v = Take(name);
        if (!v) return;
        FieldCodec<T>::Read(*v, value, *this);
        CheckRange(*v, range);
    }
    // A list the component cannot work without: absent or empty is an error.
    template <class T>
    void RequiredList(std::string_view name, std::vector<T>& value, std::string_view what) {
        const ContentValue* v = Take(name);
        if (!v) {
            Error(table, fmt::format("missing; it needs {}", what));
            return;
        }
        FieldCodec<std::vector<T>>::Read(*v, value, *this);
        if (v->kind == ContentValue::Kind::Array && v->items.empty())
            Error(*v, fmt::format("is empty; it needs {}", what));
    }

    // A text the player reads (or a list of them): read as a string and noted
    // as shown, so every language's overlay is checked for it (Languages.h).
    void Text(std::string_view name, std::string& value);
    void Text(std::string_view name, std::vector<std::string>& values);

    void Error(const ContentValue& at, std::string_view reason);
    // Runs once every object of the build exists (references). The fix gets
    // the build's scope and error list; it must not keep the Reflector.
    void Defer(Fix fix) { deferred.push_back(std::move(fix)); }
    // "Type.field: reason" for the field being read now.
    std::string Describe(std::string_view reason) const;
    GameObject* FindByPath(std::string_view path) const;
    std::string_view TypeName() const { return typeName; }
    std::string_view CurrentField() const { return currentField; }
    // Reports every key of the table that no Field call asked for.
    void ReportUnknownFields(std::initializer_list<std::string_view> alsoAllowed);

private:
    const ContentValue* Take(std::string_view name);
    void CheckRange(const ContentValue& v, NumberRange range);
    const ContentValue& table;
    std::string typeName;
    std::string currentField;
    BuildScope* scope;
    std::vector<std::string>& errors;
    std::vector<Fix>& deferred;
    std::vector<std::string> used;
};

template <>
struct FieldCodec<bool> {
    static void Read(const ContentValue& v, bool& out, Reflector& r);
};
template <>
struct FieldCodec<int> {
    static void Read(const ContentValue& v, int& out, Reflector& r);
};
template <>
struct FieldCodec<float> {
    static void Read(const ContentValue& v, float& out, Reflector& r);
};
template <>
struct FieldCodec<std::string> {
    static void Read(const ContentValue& v, std::string& out, Reflector& r);
};
template <>
struct FieldCodec<Vec2> {
    static void Read(const ContentValue& v, Vec2& out, Reflector& r);
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const ContentValue& v, Vec3& out, Reflector& r);
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] from 0 to 1.
template <>
struct FieldCodec<Color> {
    static void Read(const ContentValue& v, Color& out, Reflector& r);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const ContentValue& v, std::vector<T>& out, Reflector& r) {
        if (v.kind != ContentValue::Kind::Array) {
            r.Error(v, "expected an array");
            return;
        }
        out.clear();
        out.resize(v.items.size());
        for (size_t i = 0; i < v.items.size(); ++i) FieldCodec<T>::Read(v.items[i], out[i], r);
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const ContentValue& v, E& out, Reflector& r) {
        if (v.kind == ContentValue::Kind::String) {
            for (auto& [name, value] : EnumNames<E>::values)
                if (name == v.text) {
                    out = value;
                    return;
                }
            std::string names;
            for (auto& [name, value] : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(name);
            r.Error(v, "unknown value \"" + v.text + "\" (one of: " + names + ")");
            return;
        }
        r.Error(v, "expected the name of a value, as a string");
    }
};

void ReadObjectPath(const ContentValue& v, Reflector& r, std::function<void(GameObject*)> assign);
void ReadComponentPath(const ContentValue& v, Reflector& r, std::string_view wanted,
                       std::function<bool(Component*)> tryAssign);

// A reference to a scene object by its path in the same scene or template
// ("Room/Shelf"); an empty string is no object.
template <>
struct FieldCodec<Ref<GameObject>> {
    static void Read(const ContentValue& v, Ref<GameObject>& out, Reflector& r);
};

// A reference to a component of type T on the object at that path.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const ContentValue& v, Ref<T>& out, Reflector& r) {
        ReadComponentPath(v, r, T::StaticTypeName(), [&out](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) {
                out = Ref<T>(t);
                return true;
            }
            return false;
        });
    }
};
