#pragma once
// The courtroom's money as content (economy.toml): prices, the reroll, sales,
// the board's payments and the starting cash. Every rule that charges or
// pays reads it here; nothing else states these numbers.
#include <string_view>

struct JurorData;

struct Economy {
    static constexpr std::string_view FILE_NAME = "economy.toml";
    // No value is larger: a bigger one is a typo, not a price.
    static constexpr int MAX_AMOUNT = 99;

    int startingCash = 0;
    int commonPrice = 0;
    int rarePrice = 0;
    int diesAlwaysPrice = 0;
    int reroll = 0;
    int sell = 0;
    int sellWithExtraSell = 0;
    int basePayment = 0;
    int bonusPayment = 0;

    // What a juror of this type costs in the shop: one that always dies is
    // cheap whatever its rarity.
    int PriceOf(const JurorData& type) const;
    // What a sale pays, with or without an ExtraSell juror on the bench.
    int SalePrice(bool extraSellOnBench) const { return extraSellOnBench ? sellWithExtraSell : sell; }

    // The loaded table (all zeros before content is loaded).
    static const Economy& Get();
    // For tests that try other numbers; the next content load restores the file's.
    static Economy& Edit();
};
