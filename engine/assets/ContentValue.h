#pragma once
// A parsed content value with the place it came from, so that field readers
// can say "file:line:column: reason" without pulling the TOML parser into
// every component's source.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SourcePlace {
    std::shared_ptr<const std::string> file;
    unsigned line = 0, column = 0;
    std::string Describe() const;
};

struct ContentField;

struct ContentValue {
    enum class Kind { Bool, Int, Float, String, Array, Table };
    Kind kind = Kind::Table;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0;
    std::string text;
    std::vector<ContentValue> items;   // Array
    std::vector<ContentField> fields;  // Table, in file order
    SourcePlace place;

    bool IsNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    double AsNumber() const { return kind == Kind::Int ? double(integer) : number; }
    const ContentValue* Find(std::string_view key) const;
    std::string_view KindName() const;
    // "file:line:column: reason"
    std::string ErrorAt(std::string_view reason) const;
};

struct ContentField {
    std::string key;
    ContentValue value;
};

// Parses TOML text. On failure returns false with `error` as one line.
bool ParseContentText(std::string_view text, std::string_view fileName, ContentValue& out, std::string& error);
