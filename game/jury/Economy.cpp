/*
 * Loads the money table from the content roots and serves it to the rules. The module reads every
 * root's file into a local table, with later roots overriding earlier ones value by value, then
 * checks that each known key was found and replaces the shared table. Problems are collected as
 * messages for the caller.
 */
#include "game/jury/Economy.h"
#include <array>
#include <filesystem>
#include <fmt/format.h>
#include "engine/base/EngineModule.h"
#include "engine/assets/Content.h"
#include "engine/assets/ContentError.h"
#include "game/jury/JurorData.h"

namespace {
Economy& Loaded() {
    // Built on first use, so it is ready whatever the order in which other static objects start.
    static Economy economy;
    return economy;
}

struct Entry {
    std::string_view key;  // "group.name" or "name"
    int Economy::*field;
};
// An entry's position here is also its slot in the seen arrays, so the size 9 must change in all
// of those places together.
constexpr std::array<Entry, 9> ENTRIES{{
    {"startingCash", &Economy::startingCash},
    {"price.common", &Economy::commonPrice},
    {"price.rare", &Economy::rarePrice},
    {"price.diesAlways", &Economy::diesAlwaysPrice},
    {"shop.reroll", &Economy::reroll},
    {"shop.sell", &Economy::sell},
    {"shop.sellWithExtraSell", &Economy::sellWithExtraSell},
    {"payment.base", &Economy::basePayment},
    {"payment.bonus", &Economy::bonusPayment},
}};

const Entry* FindEntry(std::string_view key) {
    for (const Entry& e : ENTRIES)
        if (e.key == key) return &e;
    return nullptr;
}

// Sets every value the file names; `seen` marks the keys found in any file.
void ReadTable(const toml::table& table, const std::string& prefix, Economy& out, std::array<bool, 9>& seen,
               std::vector<std::string>& errors) {
    for (auto&& [key, node] : table) {
        std::string name = prefix + std::string(key.str());
        if (const toml::table* group = node.as_table()) {
            // Groups are flattened by recursion: common inside [price] is looked up as
            // price.common. An unknown or bad value is reported and skipped, so one load can list
            // several mistakes.
            ReadTable(*group, name + ".", out, seen, errors);
            continue;
        }
        const Entry* entry = FindEntry(name);
        if (!entry) {
            errors.push_back(ContentErrorAt(key, fmt::format("the economy has no value '{}'", name)).message);
            continue;
        }
        // Gives null for anything but a TOML integer, so 2.5 or a quoted number is refused along
        // with amounts out of range.
        const toml::value<int64_t>* amount = node.as_integer();
        if (!amount || amount->get() < 0 || amount->get() > Economy::MAX_AMOUNT) {
            errors.push_back(ContentErrorAt(node, fmt::format("'{}' is a whole number of dollars from 0 to {}", name,
                                                              Economy::MAX_AMOUNT))
                                 .message);
            continue;
        }
        out.*(entry->field) = int(amount->get());
        // The pointer difference is the entry's index. A refused value does not get here, so it is
        // also reported as missing unless another root supplies it.
        seen[size_t(entry - ENTRIES.data())] = true;
    }
}

class EconomyModule : public EngineModule {
public:
    const char* Name() const override { return "economy"; }
    void LoadContent(std::vector<std::string>& errors) override {
        Economy economy;
        std::array<bool, 9> seen{};
        // Starts as the bare name so that the missing-value messages can name a file even when no
        // root has one.
        std::filesystem::path lastFile = std::string(Economy::FILE_NAME);
        for (const std::string& root : Content::Roots()) {
            std::filesystem::path file = std::filesystem::path(root) / Economy::FILE_NAME;
            std::error_code error;
            // A root need not have the file; the error code form keeps a failed lookup from
            // throwing.
            if (!std::filesystem::is_regular_file(file, error)) continue;
            auto parsed = ParseContentFile(file);
            if (auto* fault = std::get_if<ContentError>(&parsed)) {
                errors.push_back(fault->message);
                // Leaves before the assignment at the end, so a file that cannot be parsed keeps
                // the earlier table in force.
                return;
            }
            ReadTable(std::get<toml::table>(parsed), "", economy, seen, errors);
            lastFile = file;
        }
        for (size_t k = 0; k < ENTRIES.size(); ++k)
            if (!seen[k])
                errors.push_back(ContentErrorIn(lastFile, fmt::format("no value for '{}'", ENTRIES[k].key)).message);
        // Reached even when values were refused or missing; those that no file set are 0.
        Loaded() = economy;
    }
};
REGISTER_ENGINE_MODULE(EconomyModule);
}  // namespace

int Economy::PriceOf(const JurorData& type) const {
    if (type.special == SpecialTrait::DiesAlways) return diesAlwaysPrice;
    return type.rare ? rarePrice : commonPrice;
}

// Both return the same object, so a change made through Edit shows in references already taken
// from Get.
const Economy& Economy::Get() { return Loaded(); }
Economy& Economy::Edit() { return Loaded(); }
