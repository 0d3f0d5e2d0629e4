/*
 * Copies a parsed TOML document into a tree of plain ContentValue nodes, each carrying its file,
 * line and column. ParseContentText runs the parser and sets up the root table, then Convert fills
 * in each branch recursively. The nodes share a single file name string through a shared_ptr, so
 * their places stay usable after the parser's own table is gone. Readers then work on the tree
 * with Find, KindName and ErrorAt.
 */
#include "engine/assets/ContentValue.h"
#include <fmt/format.h>
#include <toml++/toml.h>

std::string SourcePlace::Describe() const {
    // A place that was never filled in has no file and reads "<content>:0:0".
    return fmt::format("{}:{}:{}", file ? *file : std::string("<content>"), line, column);
}

// Searches in sequence and returns a pointer into `fields`, good only while that vector is left
// unchanged. A value that is not a table has no fields, so the answer is null and callers need not
// test the kind first.
const ContentValue* ContentValue::Find(std::string_view key) const {
    for (auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

std::string_view ContentValue::KindName() const {
    switch (kind) {
        case Kind::Bool: return "boolean";
        case Kind::Int: return "integer";
        case Kind::Float: return "float";
        case Kind::String: return "string";
        case Kind::Array: return "array";
        case Kind::Table: return "table";
    }
    return "value";
}

std::string ContentValue::ErrorAt(std::string_view reason) const {
    return fmt::format("{}: {}", place.Describe(), reason);
}

namespace {
// Expects a fresh `out`, because items and fields are appended to what is there. Only the member
// that matches the kind is set; the others keep their defaults.
void Convert(const toml::node& node, const std::shared_ptr<const std::string>& file, ContentValue& out) {
    out.place = {file, node.source().begin.line, node.source().begin.column};
    if (auto* t = node.as_table()) {
        out.kind = ContentValue::Kind::Table;
        for (auto& [k, v] : *t) {
            ContentValue child;
            Convert(v, file, child);
            out.fields.push_back({std::string(k.str()), std::move(child)});
        }
    } else if (auto* a = node.as_array()) {
        out.kind = ContentValue::Kind::Array;
        for (auto& v : *a) {
            ContentValue child;
            Convert(v, file, child);
            out.items.push_back(std::move(child));
        }
    } else if (auto* s = node.as_string()) {
        out.kind = ContentValue::Kind::String;
        out.text = s->get();
    } else if (auto* i = node.as_integer()) {
        out.kind = ContentValue::Kind::Int;
        out.integer = i->get();
    } else if (auto* f = node.as_floating_point()) {
        out.kind = ContentValue::Kind::Float;
        out.number = f->get();
    } else if (auto* b = node.as_boolean()) {
        out.kind = ContentValue::Kind::Bool;
        out.boolean = b->get();
    } else {
        // Dates and times have no use in our content; read them as text.
        out.kind = ContentValue::Kind::String;
        out.text = "";
    }
}
}  // namespace

namespace {
std::string OneLine(std::string_view fileName, const toml::source_region& where, std::string_view description) {
    std::string reason(description);
    for (char& c : reason)
        if (c == '\n') c = ' ';
    return fmt::format("{}:{}:{}: {}", fileName, where.begin.line, where.begin.column, reason);
}
}  // namespace

bool ParseContentText(std::string_view text, std::string_view fileName, ContentValue& out, std::string& error) {
    auto file = std::make_shared<const std::string>(fileName);
    toml::table table;
#if TOML_EXCEPTIONS
    try {
        table = toml::parse(text, std::string(fileName));
    } catch (const toml::parse_error& e) {
        error = OneLine(fileName, e.source(), e.description());
        return false;
    }
#else
    toml::parse_result result = toml::parse(text, std::string(fileName));
    if (!result) {
        error = OneLine(fileName, result.error().source(), result.error().description());
        return false;
    }
    table = std::move(result).table();
#endif
    // The reset comes after the parse has succeeded, so a failed parse leaves the caller's `out`
    // as it was.
    out = ContentValue{};
    out.place = {file, 1, 1};
    out.kind = ContentValue::Kind::Table;
    for (auto& [k, v] : table) {
        ContentValue child;
        Convert(v, file, child);
        out.fields.push_back({std::string(k.str()), std::move(child)});
    }
    return true;
}
