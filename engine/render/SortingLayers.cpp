/*
 * Keeps one shared list of layer names in which a name's position is its drawing order, back to
 * front. LoadAll returns to the built-in list first and swaps in the file's names only when Parse
 * accepts them, so a bad file leaves the built-in layers in force. The field codec checks names
 * against the list as it stands at that moment, so the layers must be loaded before content that
 * uses names of its own.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include "engine/assets/Content.h"
#include "engine/assets/ContentValue.h"

namespace {
const char* const LAYERS_FILE = "render/layers.toml";
const std::vector<std::string> BUILT_IN = {"Default", "Foreground", "Cursor"};

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = BUILT_IN;
    return layers;
}

}  // namespace

// Appends to `out`, which the duplicate check also searches, so it must come in empty. After a
// failure it holds the names read so far.
bool SortingLayers::Parse(const ContentValue& root, std::vector<std::string>& out, std::vector<std::string>& errors) {
    const ContentValue* list = root.Find("layers");
    if (!list) {
        errors.push_back(root.ErrorAt("expected `layers = [\"Default\", ...]`, back to front"));
        return false;
    }
    if (list->kind != ContentValue::Kind::Array) {
        errors.push_back(list->ErrorAt("layers: expected an array of names"));
        return false;
    }
    for (const ContentValue& item : list->items) {
        if (item.kind != ContentValue::Kind::String || item.text.empty()) {
            errors.push_back(item.ErrorAt("layers: expected a non-empty name"));
            return false;
        }
        if (std::find(out.begin(), out.end(), item.text) != out.end()) {
            errors.push_back(item.ErrorAt("layers: \"" + item.text + "\" is listed twice"));
            return false;
        }
        out.push_back(item.text);
    }
    for (const std::string& needed : BUILT_IN)
        if (std::find(out.begin(), out.end(), needed) == out.end()) {
            errors.push_back(list->ErrorAt("layers: the game draws on \"" + needed + "\"; list it"));
            return false;
        }
    // A stray key is reported but does not fail the parse: with a valid `layers` beside it, the
    // caller gets both an error and the list.
    for (const auto& [key, value] : root.fields)
        if (key != "layers") errors.push_back(value.ErrorAt("unknown key \"" + key + "\""));
    return true;
}

void SortingLayers::LoadAll(std::vector<std::string>& errors) {
    Reset();
    auto path = Content::Resolve(LAYERS_FILE);
    // Having no file is not an error: the list set by Reset stays.
    if (!path) return;
    auto text = Content::ReadText(LAYERS_FILE);
    ContentValue root;
    std::string error;
    if (!text || !ParseContentText(*text, *path, root, error)) {
        errors.push_back(text ? error : *path + ": cannot read the file");
        return;
    }
    std::vector<std::string> names;
    if (Parse(root, names, errors)) Layers() = std::move(names);
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& layers = Layers();
    auto it = std::find(layers.begin(), layers.end(), name);
    return it == layers.end() ? -1 : int(it - layers.begin());
}

int SortingLayers::DefaultIndex() { return IndexOf("Default"); }

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

void SortingLayers::Reset() { Layers() = BUILT_IN; }

void FieldCodec<SortingLayerField>::Read(const ContentValue& v, SortingLayerField& out, Reflector& r) {
    if (v.kind != ContentValue::Kind::String) {
        r.Error(v, "expected the name of a sorting layer");
        return;
    }
    if (SortingLayers::IndexOf(v.text) < 0) {
        std::string names;
        for (const std::string& n : SortingLayers::Names()) names += (names.empty() ? "" : ", ") + n;
        r.Error(v, "unknown sorting layer \"" + v.text + "\" (one of: " + names + ")");
        return;
    }
    // `name` refers to the caller's own string, so after either error above it keeps the value it
    // had.
    out.name = v.text;
}
