/*
 * Checks the juror roster from two sides. The content tests load the shipped jurors once and hold
 * them to rules such as pools that match rarity and card texts that fit. The error and overlay
 * tests load small fixture folders, mostly laid over a sound base folder, and check either the
 * exact message of the fault or how later folders change types and pools. Load returns a roster or
 * a ContentError, so each test asks which one it holds before reading it.
 */
#include "game/jury/JurorRoster.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
const fs::path CONTENT_JURORS = fs::path(JURY_CONTENT_DIR) / "jurors";
// The folder "base" in here loads without a fault; most other folders are laid over it and hold
// just what differs.
const fs::path BAD = fs::path(JURY_FIXTURES_DIR) / "jurors_bad";

// In half-width steps: a hanzi or full-width mark takes two, ASCII one.
std::size_t HalfWidths(std::string_view text) {
    // Counts UTF-8 characters by their first byte. Continuation bytes (10xxxxxx) add nothing, so a
    // three-byte hanzi counts 2 once, and "A票" is 1 + 2 = 3.
    std::size_t width = 0;
    for (char c : text) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative and pass as
        // ASCII.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            width += 1;
        else if ((byte & 0xC0) != 0x80)
            width += 2;
    }
    return width;
}

// Starts with one empty line, so an empty text gives one empty line and "a\n" gives "a" and an
// empty one. The card test relies on this to catch blank and trailing lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

class JurorRosterContentTest : public ::testing::Test {
protected:
    // Loads once for the whole suite, as its tests only read the roster. If loading fails, FAIL
    // leaves here with roster still null, and SetUp then stops each test before it can use the
    // pointer.
    static void SetUpTestSuite() {
        auto loaded = JurorRoster::Load(CONTENT_JURORS);
        if (auto* error = std::get_if<ContentError>(&loaded)) FAIL() << error->message;
        roster = new JurorRoster(std::move(std::get<JurorRoster>(loaded)));
    }
    static void TearDownTestSuite() {
        delete roster;
        roster = nullptr;
    }
    void SetUp() override { ASSERT_NE(roster, nullptr); }

    // field is a pointer to a JurorData member of type E. Values listed in unused are skipped, not
    // forbidden: a juror that has one does not fail the test.
    template <class E, class Field>
    static void ExpectEveryValueUsed(Field field, std::initializer_list<E> unused = {}) {
        for (const auto& entry : EnumNames<E>::values) {
            if (std::ranges::find(unused, entry.second) != unused.end()) continue;
            bool used =
                std::ranges::any_of(roster->Types(), [&](const JurorData& d) { return d.*field == entry.second; });
            EXPECT_TRUE(used) << "no juror uses " << entry.first;
        }
    }

    static inline JurorRoster* roster = nullptr;
};

TEST_F(JurorRosterContentTest, EveryTypeLoads) {
    // Counts the type files on disk, without the pools file that shares their folder, so a file
    // that gives no type shows up as a difference.
    std::size_t typeFiles = 0;
    for (const auto& entry : fs::directory_iterator(CONTENT_JURORS))
        if (entry.path().extension() == ".toml" && entry.path().filename() != JurorRoster::POOLS_FILE) ++typeFiles;
    EXPECT_EQ(roster->Types().size(), typeFiles);
    const auto& rarePool = roster->GetPools().rare;
    for (const JurorData& data : roster->Types()) {
        // The look is derived from the id: "farmer" has "juror_farmer".
        EXPECT_EQ(data.look, "juror_" + data.id);
        EXPECT_FALSE(data.nameText.empty()) << data.id;
        // Only the rare offer shows sparkles and the rare price.
        EXPECT_EQ(data.rare, std::ranges::find(rarePool, data.id) != rarePool.end()) << data.id;
    }
}

TEST_F(JurorRosterContentTest, EveryEnumerationValueIsUsed) {
    ExpectEveryValueUsed<Disposition>(&JurorData::disposition, {Disposition::None});
    ExpectEveryValueUsed<DecisionMethod>(&JurorData::decisionMethod);
    ExpectEveryValueUsed<AfterVoteAction>(&JurorData::afterVoteAction);
    ExpectEveryValueUsed<SpecialTrait>(&JurorData::special);
}

TEST_F(JurorRosterContentTest, PoolsAndRarity) {
    using Ids = std::vector<std::string>;
    const JurorRoster::Pools& pools = roster->GetPools();
    EXPECT_EQ(pools.tutorial, "trainee");
    EXPECT_EQ(pools.forced, "plant");
    EXPECT_EQ(pools.common, (Ids{"farmer", "nun", "copycat", "contrarian", "sheep", "boxer", "loudmouth", "priest",
                                 "intern", "grandpa"}));
    // Order and repeats count in these comparisons: "detective" stands twice and must be kept
    // twice.
    EXPECT_EQ(pools.postTutorial,
              (Ids{"rebel", "lawyer", "banker", "chef", "detective", "detective", "gambler", "salesman"}));
    EXPECT_EQ(pools.rare, (Ids{"sheriff", "conductor", "cowboy", "witch", "mime"}));
    // The shop shows sparkles and the rare price only for the rare offer.
    for (const std::string& id : {pools.tutorial, pools.forced}) EXPECT_FALSE(roster->Find(id)->rare) << id;
    for (const Ids* pool : {&pools.common, &pools.postTutorial})
        for (const auto& id : *pool) EXPECT_FALSE(roster->Find(id)->rare) << id;
    for (const auto& id : pools.rare) EXPECT_TRUE(roster->Find(id)->rare) << id;
}

// The card is the player's only rulebook: five lines of nine hanzi, of
// which a shop card of a Guilty or Innocent juror gives two to its default vote.
// The forced juror never stands in the shop, so its card has all five.
TEST_F(JurorRosterContentTest, RulesTextsFitTheCard) {
    // Nine hanzi at two half-widths each make 18. A Guilty or Innocent juror in the shop has 5 - 2
    // = 3 lines for its rules, any other juror all 5.
    constexpr std::size_t LINES = 5, DEFAULT_VOTE_LINES = 2, LINE_WIDTH = 18;
    const std::string& forced = roster->GetPools().forced;
    for (const JurorData& data : roster->Types()) {
        bool fixedVote = data.disposition == Disposition::Guilty || data.disposition == Disposition::Innocent;
        bool inShop = data.id != forced;
        auto lines = Lines(data.detailText);
        EXPECT_LE(lines.size(), fixedVote && inShop ? LINES - DEFAULT_VOTE_LINES : LINES) << data.id;
        for (const auto& line : lines) {
            // Also fails for a juror without any rules text, since Lines turns that into one empty
            // line.
            EXPECT_FALSE(line.empty()) << data.id;
            EXPECT_LE(HalfWidths(line), LINE_WIDTH) << data.id << ": " << line;
        }
    }
}

// Each case lays one broken folder over the base and compares the whole message, so a changed
// word, a shifted place or a second fault in the text fails. Lines and columns count from 1.
TEST(JurorRosterErrorTest, FirstFaultIsOneLineWithItsPlace) {
    struct Case {
        const char* folder;
        const char* file;
        int line;
        int column;
        std::string reason;
    };
    // The place is the narrowest one there is: the value for a wrong value, the key for an unknown
    // field, and 1:1 for a missing field, which has no place of its own. The duplicate id sits in
    // b.toml because a second a.toml would replace the first instead of clashing with it.
    const Case cases[] = {
        {"unknown_enum", "a.toml", 4, 15,
         "'Maybe' is not a Disposition (expected one of None, Guilty, Innocent, Uncertain)"},
        {"missing_field", "a.toml", 1, 1, "missing field 'disposition'"},
        {"extra_field", "a.toml", 5, 1, "unknown field 'colour'"},
        {"wrong_type", "a.toml", 5, 8, "'rare' must be a boolean (found string)"},
        {"duplicate_id", "b.toml", 1, 6,
         fmt::format("duplicate juror id 'a' (first in {}:1:6)", (BAD / "base" / "a.toml").string())},
        {"unknown_pool_id", "pools.toml", 3, 16, "pool 'common' names unknown juror 'nobody'"},
        {"unknown_skeleton", "a.toml", 6, 12, "unknown juror 'bones' in 'skeleton'"},
        {"unknown_tutorial", "pools.toml", 1, 12, "'tutorial' names unknown juror 'nobody'"},
        {"short_pool", "pools.toml", 5, 8, "pool 'rare' needs at least 3 jurors, has 1"},
        {"summon_without_skeleton", "a.toml", 5, 11, "special = \"SummonSkeleton\" needs a 'skeleton' juror id"},
        {"bad_id", "a.toml", 1, 6, "'id' must be a non-empty name of letters, digits, '_' or '-'"},
    };
    for (const Case& c : cases) {
        // Order matters: the broken folder comes last, so its files win over those of the same
        // name in the base.
        const fs::path folders[] = {BAD / "base", BAD / c.folder};
        auto loaded = JurorRoster::Load(folders);
        ASSERT_TRUE(std::holds_alternative<ContentError>(loaded)) << c.folder;
        std::string expected =
            fmt::format("{}:{}:{}: {}", (BAD / c.folder / c.file).string(), c.line, c.column, c.reason);
        EXPECT_EQ(std::get<ContentError>(loaded).message, expected);
    }
}

TEST(JurorRosterErrorTest, SyntaxErrorNamesItsPlace) {
    const fs::path folders[] = {BAD / "base", BAD / "bad_syntax"};
    auto loaded = JurorRoster::Load(folders);
    ASSERT_TRUE(std::holds_alternative<ContentError>(loaded));
    const std::string& message = std::get<ContentError>(loaded).message;
    std::string place = (BAD / "bad_syntax" / "a.toml").string() + ":4:";
    // rfind from position 0 can only match at the start, so this is a "starts with" check.
    EXPECT_EQ(message.rfind(place, 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

TEST(JurorRosterErrorTest, MissingFolderOrPoolsFile) {
    // A missing file or folder has no line or column, so its message is just the path and the
    // reason.
    auto noPools = JurorRoster::Load(BAD / "no_pools");
    ASSERT_TRUE(std::holds_alternative<ContentError>(noPools));
    EXPECT_EQ(std::get<ContentError>(noPools).message, (BAD / "no_pools" / "pools.toml").string() + ": missing file");

    // Given alone, a missing folder is an error. As a later entry of a list it is skipped, which
    // the overlay test below checks.
    auto noFolder = JurorRoster::Load(BAD / "does_not_exist");
    ASSERT_TRUE(std::holds_alternative<ContentError>(noFolder));
    EXPECT_EQ(std::get<ContentError>(noFolder).message, (BAD / "does_not_exist").string() + ": no such folder");
}

TEST(JurorRosterOverlayTest, LaterFolderReplacesAFileOfTheSameNameAndMissingOnesAreSkipped) {
    const fs::path folders[] = {BAD / "base", BAD / "override"};
    auto loaded = JurorRoster::Load(folders);
    // The streamed message is evaluated only when the assertion fails, so std::get does not throw
    // on a good load.
    ASSERT_TRUE(std::holds_alternative<JurorRoster>(loaded)) << std::get<ContentError>(loaded).message;
    const JurorRoster& roster = std::get<JurorRoster>(loaded);
    // One type, not two and not a duplicate id error: the later a.toml took the place of the base
    // one before ids were compared.
    ASSERT_EQ(roster.Types().size(), 1u);
    EXPECT_EQ(roster.Find("a")->disposition, Disposition::Innocent);
    EXPECT_EQ(roster.Find("a")->look, "juror_a");
    EXPECT_EQ(roster.GetPools().common.size(), 3u);

    const fs::path withMissing[] = {BAD / "base", BAD / "does_not_exist"};
    EXPECT_TRUE(std::holds_alternative<JurorRoster>(JurorRoster::Load(withMissing)));
}
// Two juror mods together: each adds its type and its pool entries, the
// later after the earlier; a mod that says `replace = true` states the pools anew.
TEST(JurorRosterOverlayTest, LaterPoolsAddToEarlierOnesUnlessTheyReplaceThem) {
    const fs::path folders[] = {BAD / "base", BAD / "mod_b", BAD / "mod_c"};
    auto loaded = JurorRoster::Load(folders);
    ASSERT_TRUE(std::holds_alternative<JurorRoster>(loaded)) << std::get<ContentError>(loaded).message;
    const JurorRoster::Pools& pools = std::get<JurorRoster>(loaded).GetPools();
    // The base gives "a" three times, then mod_b adds "b" and mod_c adds "c", in the order of the
    // folders.
    EXPECT_EQ(pools.common, (std::vector<std::string>{"a", "a", "a", "b", "c"}));
    EXPECT_EQ(pools.rare, (std::vector<std::string>{"a", "a", "a", "b", "c"}));
    EXPECT_EQ(pools.tutorial, "a");

    // Base and mod_b together have four rare entries, so "has 1" can only come out if short_pool
    // threw those away. The minimum of 3 is therefore checked on the merged pools.
    const fs::path replaced[] = {BAD / "base", BAD / "mod_b", BAD / "short_pool"};
    auto refused = JurorRoster::Load(replaced);
    ASSERT_TRUE(std::holds_alternative<ContentError>(refused));
    EXPECT_NE(std::get<ContentError>(refused).message.find("pool 'rare' needs at least 3 jurors, has 1"), std::string::npos);
}
}  // namespace
