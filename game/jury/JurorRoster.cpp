/*
 * Turns folders of TOML files into a checked roster of juror types and shop pools. Load first
 * settles which file wins for each name, reads each type file into a ParsedType and copies the
 * results into two parallel vectors. Only then does it check the skeleton ids and read the pools,
 * because both name types that must already be findable. The readers pass a fault back as a value
 * and Load returns on the first one, so a caller gets either a complete roster or one error.
 * Source places are kept beside the data so that later checks can still point into the files.
 */
#include "game/jury/JurorRoster.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>
#include <fmt/format.h>
#include "game/jury/JuryLimits.h"

namespace fs = std::filesystem;

namespace {
using MaybeError = std::optional<ContentError>;

// Must name each field ReadType reads: a field missing here is refused as unknown before its
// reader runs.
constexpr std::string_view TYPE_FIELDS[] = {
    "id",      "rare", "nameText", "detailText", "disposition", "decisionMethod", "afterVoteAction",
    "special", "look", "skeleton",
};
// Gives a type without a `look` its default: id "clerk" gets the look "juror_clerk".
constexpr std::string_view LOOK_PREFIX = "juror_";

template <class E>
std::string NameList() {
    // Joins the names in the order of EnumNames, for the "expected one of" part of an error.
    std::string list;
    for (const auto& entry : EnumNames<E>::values) {
        if (!list.empty()) list += ", ";
        list += entry.first;
    }
    return list;
}

bool IsValidId(std::string_view id) {
    // Ids travel in comma-separated command lines and trace fields.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        // Plain range tests keep the answer independent of the locale; a space, a dot or a quote
        // makes the id invalid.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Reads the fields of one table; `allowed` names every field it may hold.
class FieldReader {
public:
    // Keeps a reference and a span, not copies, so the table and the field list must outlive the
    // reader.
    FieldReader(const toml::table& table, std::span<const std::string_view> allowed) : table(table), allowed(allowed) {}

    // The first field, by place in the file, that is not allowed.
    MaybeError NoOtherFields() const {
        const toml::key* first = nullptr;
        for (auto&& [key, node] : table) {
            if (std::find(allowed.begin(), allowed.end(), key.str()) != allowed.end()) continue;
            if (!first || Before(key.source().begin, first->source().begin)) first = &key;
        }
        if (!first) return {};
        return ContentErrorAt(*first, fmt::format("unknown field '{}'", first->str()));
    }

    // Each reader leaves `out` as it is when an optional field is absent.
    MaybeError String(std::string_view key, std::string& out, bool required) const {
        // Absent and mistyped are told apart: an absent field may be allowed, while a present one
        // of the wrong type is an error even when optional.
        const toml::node* node = table.get(key);
        if (!node) return required ? Missing(key) : MaybeError{};
        if (!node->is_string()) return WrongType(key, *node, "a string");
        out = node->as_string()->get();
        return {};
    }

    MaybeError Bool(std::string_view key, bool& out) const {
        const toml::node* node = table.get(key);
        if (!node) return {};
        if (!node->is_boolean()) return WrongType(key, *node, "a boolean");
        out = node->as_boolean()->get();
        return {};
    }

    template <class E>
    MaybeError Enum(std::string_view key, std::string_view typeName, E& out, bool required) const {
        // Matches the quoted name against EnumNames<E>; `out` is written only on a match, and a
        // failure lists the accepted names.
        const toml::node* node = table.get(key);
        if (!node) return required ? Missing(key) : MaybeError{};
        if (!node->is_string()) return WrongType(key, *node, fmt::format("a {} name in quotes", typeName));
        const std::string& name = node->as_string()->get();
        if (auto value = EnumFromName<E>(name)) {
            out = *value;
            return {};
        }
        return ContentErrorAt(*node,
                              fmt::format("'{}' is not a {} (expected one of {})", name, typeName, NameList<E>()));
    }

    MaybeError Array(std::string_view key, const toml::array*& out) const {
        // Has no optional form, so a caller that permits absence must test Node first. `out`
        // points into the table and is valid only as long as the table is.
        const toml::node* node = table.get(key);
        if (!node) return Missing(key);
        if (!node->is_array()) return WrongType(key, *node, "an array");
        out = node->as_array();
        return {};
    }

    // Null when the field is absent, which lets callers tell an omitted field from one written
    // with its default value.
    const toml::node* Node(std::string_view key) const { return table.get(key); }

private:
    static bool Before(toml::source_position a, toml::source_position b) {
        // Compares lines first and columns only on a tie: 3:20 comes before 4:1.
        return std::tie(a.line, a.column) < std::tie(b.line, b.column);
    }
    ContentError Missing(std::string_view key) const {
        // There is no node to point at, so the error takes the place of the whole table.
        return ContentErrorAt(table, fmt::format("missing field '{}'", key));
    }
    static ContentError WrongType(std::string_view key, const toml::node& node, std::string_view expected) {
        return ContentErrorAt(node,
                              fmt::format("'{}' must be {} (found {})", key, expected, TomlTypeName(node.type())));
    }

    const toml::table& table;
    std::span<const std::string_view> allowed;
};

// A type as read from its file, with the places later checks point at.
struct ParsedType {
    JurorData data;
    // Copies rather than pointers to nodes, since the parsed table is gone once Load moves on to
    // the next file.
    toml::source_region idPlace, nameTextPlace, detailTextPlace;
    // Set only for a type with the SummonSkeleton trait, the one case in which Load reads it.
    toml::source_region skeletonPlace;
};

std::variant<ParsedType, ContentError> ReadType(const toml::table& table) {
    FieldReader fields(table, TYPE_FIELDS);
    ParsedType parsed;
    JurorData& data = parsed.data;
    // Each step runs only while no error is set, so the first fault is the one returned. Unknown
    // fields come first: a misspelt "nameTxt" is reported by that name instead of as a missing
    // 'nameText'.
    MaybeError error = fields.NoOtherFields();
    if (!error) error = fields.String("id", data.id, true);
    if (!error) error = fields.Bool("rare", data.rare);
    if (!error) error = fields.String("nameText", data.nameText, true);
    if (!error) error = fields.String("detailText", data.detailText, true);
    if (!error) error = fields.Enum("disposition", "Disposition", data.disposition, true);
    if (!error) error = fields.Enum("decisionMethod", "DecisionMethod", data.decisionMethod, false);
    if (!error) error = fields.Enum("afterVoteAction", "AfterVoteAction", data.afterVoteAction, false);
    if (!error) error = fields.Enum("special", "SpecialTrait", data.special, false);
    if (!error) error = fields.String("look", data.look, false);
    if (!error) error = fields.String("skeleton", data.skeleton, false);
    if (error) return *error;

    // These three fields are required, so past the error check their nodes exist and can be
    // dereferenced.
    parsed.idPlace = fields.Node("id")->source();
    parsed.nameTextPlace = fields.Node("nameText")->source();
    parsed.detailTextPlace = fields.Node("detailText")->source();
    if (!IsValidId(data.id))
        return ContentErrorAt(parsed.idPlace, "'id' must be a non-empty name of letters, digits, '_' or '-'");

    // Tests the node, not the string, so that an explicit empty look is an error while an omitted
    // one gets the default built from the id.
    if (const toml::node* look = fields.Node("look")) {
        if (data.look.empty()) return ContentErrorAt(*look, "'look' must not be empty");
    } else {
        data.look = std::string(LOOK_PREFIX) + data.id;
    }

    // A summoner without a skeleton would silently summon nothing, and a
    // skeleton on any other juror would never be used.
    bool summons = data.special == SpecialTrait::SummonSkeleton;
    if (const toml::node* skeleton = fields.Node("skeleton")) {
        if (!summons) return ContentErrorAt(*skeleton, "'skeleton' is only used with special = \"SummonSkeleton\"");
        // Whether the id names a real type can't be told yet, as its file may not have been read;
        // Load checks it later and needs this place for the error.
        parsed.skeletonPlace = skeleton->source();
    } else if (summons) {
        return ContentErrorAt(*fields.Node("special"), "special = \"SummonSkeleton\" needs a 'skeleton' juror id");
    }
    return parsed;
}

struct SingleSpec {
    std::string_view name;
    // A pointer to member lets ReadPools handle the fields in one loop and write straight into the
    // Pools it is building.
    std::string JurorRoster::Pools::*id;
};

struct PoolSpec {
    std::string_view name;
    std::vector<std::string> JurorRoster::Pools::*list;
    // Lowest number of entries after merging, counting repeated ids each time they appear.
    std::size_t minimum;
};

constexpr SingleSpec SINGLE_SPECS[] = {
    {"tutorial", &JurorRoster::Pools::tutorial},
    {"forced", &JurorRoster::Pools::forced},
};

// The two pools with a minimum of OFFER_SIZE must be able to fill an offer; postTutorial may be an
// empty list, though a file that replaces the pools must still state it.
constexpr PoolSpec POOL_SPECS[] = {
    {"common", &JurorRoster::Pools::common, JuryLimits::OFFER_SIZE},
    {"postTutorial", &JurorRoster::Pools::postTutorial, 0},
    {"rare", &JurorRoster::Pools::rare, JuryLimits::OFFER_SIZE},
};
// Must hold each name of the two spec tables plus "replace", or NoOtherFields would refuse a field
// the loops below read.
constexpr std::string_view POOL_FIELDS[] = {"tutorial", "forced", "common", "postTutorial", "rare", "replace"};

// The first pools file states every pool; a later one adds its entries to
// them (and may name another tutorial or forced juror) unless it says
// `replace = true`, when it states them all anew.
template <class FindType>
std::variant<JurorRoster::Pools, ContentError> ReadPools(const toml::table& table, std::optional<JurorRoster::Pools> base,
                                                         FindType&& find) {
    FieldReader fields(table, POOL_FIELDS);
    if (auto error = fields.NoOtherFields()) return *error;
    bool replace = !base;
    if (auto error = fields.Bool("replace", replace)) return *error;
    JurorRoster::Pools pools = replace ? JurorRoster::Pools{} : *base;
    for (const SingleSpec& single : SINGLE_SPECS) {
        std::string& id = pools.*single.id;
        // Required only when replacing; otherwise an absent field leaves the id taken over from
        // the earlier pools.
        if (auto error = fields.String(single.name, id, replace)) return *error;
        // Only an id written in this file is looked up. One taken over was checked when its own
        // file was read, and the types don't change in between.
        if (fields.Node(single.name) && !find(id))
            return ContentErrorAt(*fields.Node(single.name),
                                  fmt::format("'{}' names unknown juror '{}'", single.name, id));
    }
    for (const PoolSpec& pool : POOL_SPECS) {
        const toml::array* entries = nullptr;
        // When adding, an absent pool keeps its earlier list; without this skip, Array would
        // report it as missing.
        if (!replace && !fields.Node(pool.name)) continue;
        if (auto error = fields.Array(pool.name, entries)) return *error;
        std::vector<std::string>& ids = pools.*pool.list;
        // Counts inherited and new entries together, before looking at single ids. For a minimum
        // of 3, two inherited and one added entry are enough.
        if (ids.size() + entries->size() < pool.minimum)
            return ContentErrorAt(*entries, fmt::format("pool '{}' needs at least {} jurors, has {}", pool.name,
                                                        pool.minimum, ids.size() + entries->size()));
        for (const toml::node& entry : *entries) {
            if (!entry.is_string())
                return ContentErrorAt(entry, fmt::format("pool '{}' must list juror ids as strings (found {})",
                                                         pool.name, TomlTypeName(entry.type())));
            const std::string& id = entry.as_string()->get();
            if (!find(id))
                return ContentErrorAt(entry, fmt::format("pool '{}' names unknown juror '{}'", pool.name, id));
            // Repeats are kept on purpose: adding an id the pool already holds raises its weight
            // in the draw.
            ids.push_back(id);
        }
    }
    return pools;
}

// Every .toml file of the folders by file name; later folders win. An
// overlay root need not have a juror folder, but one of them must.
std::variant<std::map<std::string, fs::path>, ContentError> ListFiles(std::span<const fs::path> folders) {
    // Keyed by bare file name, so a later folder overwrites the path of an earlier one. The map
    // also sorts the names, which makes the type order independent of the order in which the
    // directory is listed.
    std::map<std::string, fs::path> files;
    bool anyFolder = false;
    for (const fs::path& folder : folders) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) continue;
        anyFolder = true;
        // Looks at the folder itself, not its subfolders. A failed step also ends the loop, so the
        // check after it tells a failure from a finished listing.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".toml" && it->is_regular_file(error))
                files[it->path().filename().string()] = it->path();
        if (error) return ContentErrorIn(folder, "cannot be listed: " + error.message());
    }
    if (!anyFolder) return ContentErrorIn(folders.front(), "no such folder");
    return files;
}
}  // namespace

std::variant<JurorRoster, ContentError> JurorRoster::Load(const fs::path& folder) {
    // Views the one path as a span of length one; no copy is made, and the reference lives through
    // the call.
    return Load(std::span<const fs::path>(&folder, 1));
}

std::variant<JurorRoster, ContentError> JurorRoster::Load(std::span<const fs::path> folders) {
    // Must come first: ListFiles uses front() and the missing pools error uses back(), neither of
    // which is valid on an empty span.
    if (folders.empty()) return ContentErrorIn("jurors", "no folder given");
    auto listed = ListFiles(folders);
    if (auto* error = std::get_if<ContentError>(&listed)) return *error;

    JurorRoster roster;
    std::vector<ParsedType> parsedTypes;
    for (const auto& [name, path] : std::get<0>(listed)) {
        // The pools file is listed with the others but is not a type; it is read further down,
        // once all types are known.
        if (name == POOLS_FILE) continue;
        auto file = ParseContentFile(path);
        if (auto* error = std::get_if<ContentError>(&file)) return *error;
        toml::table& table = std::get<toml::table>(file);
        auto type = ReadType(table);
        if (auto* error = std::get_if<ContentError>(&type)) return *error;
        ParsedType& parsed = std::get<ParsedType>(type);
        // Catches one id in two differently named files. A mod's clerk.toml replaces the base
        // clerk.toml and is no duplicate, but a clerk2.toml that also says id "clerk" is.
        auto same = std::find_if(parsedTypes.begin(), parsedTypes.end(),
                                 [&](const ParsedType& p) { return p.data.id == parsed.data.id; });
        if (same != parsedTypes.end()) {
            const toml::source_region& first = same->idPlace;
            return ContentErrorAt(parsed.idPlace,
                                  fmt::format("duplicate juror id '{}' (first in {}:{}:{})", parsed.data.id,
                                              first.path ? *first.path : "", first.begin.line, first.begin.column));
        }
        parsedTypes.push_back(std::move(parsed));
    }

    for (const ParsedType& parsed : parsedTypes) {
        // Both vectors grow together, so an index into `types` is also the index into `places`;
        // PlacesOf relies on this.
        roster.types.push_back(parsed.data);
        roster.places.push_back({parsed.idPlace, parsed.nameTextPlace, parsed.detailTextPlace});
    }
    // Runs after all types are stored, because a summoner may name a type whose file sorts after
    // its own.
    for (const ParsedType& parsed : parsedTypes)
        if (parsed.data.special == SpecialTrait::SummonSkeleton && !roster.Find(parsed.data.skeleton))
            return ContentErrorAt(parsed.skeletonPlace,
                                  fmt::format("unknown juror '{}' in 'skeleton'", parsed.data.skeleton));

    // Unlike type files, where the last folder wins outright, each folder's pools file is read in
    // turn and built on the result so far.
    std::optional<Pools> pools;
    for (const fs::path& folder : folders) {
        std::error_code error;
        if (!fs::is_regular_file(folder / POOLS_FILE, error)) continue;
        auto file = ParseContentFile(folder / POOLS_FILE);
        if (auto* fault = std::get_if<ContentError>(&file)) return *fault;
        auto read = ReadPools(std::get<toml::table>(file), pools,
                              [&](const std::string& id) { return roster.Find(id) != nullptr; });
        if (auto* fault = std::get_if<ContentError>(&read)) return *fault;
        pools = std::move(std::get<Pools>(read));
    }
    // Reached when no folder holds a pools file; the error names the last folder.
    if (!pools) return ContentErrorIn(folders.back() / POOLS_FILE, "missing file");
    roster.pools = std::move(*pools);
    return roster;
}

const JurorData* JurorRoster::Find(std::string_view id) const {
    // Ids are unique after Load, so the first match is the only one. The pointer leads into the
    // roster's own vector and must not outlive it.
    auto found = std::find_if(types.begin(), types.end(), [id](const JurorData& t) { return t.id == id; });
    return found == types.end() ? nullptr : &*found;
}

const JurorRoster::Places* JurorRoster::PlacesOf(std::string_view id) const {
    auto found = std::find_if(types.begin(), types.end(), [id](const JurorData& t) { return t.id == id; });
    // Uses the position found in `types` as the index into `places`.
    return found == types.end() ? nullptr : &places[size_t(found - types.begin())];
}

namespace {
// Gives the place lookups something to refer to for an unknown id, so they can return a reference
// without a null case.
const toml::source_region NOWHERE{};
}

const toml::source_region& JurorRoster::IdPlace(std::string_view id) const {
    const Places* found = PlacesOf(id);
    return found ? found->id : NOWHERE;
}

const toml::source_region& JurorRoster::NameTextPlace(std::string_view id) const {
    const Places* found = PlacesOf(id);
    return found ? found->nameText : NOWHERE;
}

const toml::source_region& JurorRoster::DetailTextPlace(std::string_view id) const {
    const Places* found = PlacesOf(id);
    return found ? found->detailText : NOWHERE;
}
