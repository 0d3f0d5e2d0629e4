#pragma once
// The line format shared by effect and song recipes:
//   [section words]     starts a section
//   key = value         a setting of the current section
//   name: tokens ...    a track line (songs only)
// A '#' at the start of a line or after a space starts a comment, so note
// names such as C#4 stay intact.
#include <string>
#include <vector>

struct RecipeEntry {
    std::string key;
    std::string value;
    int line = 0;
    int keyColumn = 0;
    int valueColumn = 0;
};

struct RecipeToken {
    std::string text;
    int column = 0;
};

struct RecipeTrack {
    std::string name;
    std::vector<RecipeToken> tokens;
    int line = 0;
    int column = 0;
};

struct RecipeSection {
    std::vector<std::string> header;  // empty for the settings before any header
    int line = 0;
    std::vector<RecipeEntry> entries;
    std::vector<RecipeTrack> tracks;
};

class RecipeText {
public:
    // Throws RecipeError on a line that is none of the three forms.
    static RecipeText Parse(const std::string& file, const std::string& text);
    static RecipeText Load(const std::string& file);

    const std::string& File() const { return file; }
    const std::vector<RecipeSection>& Sections() const { return sections; }

private:
    std::string file;
    std::vector<RecipeSection> sections;
};
