/*
 * Checks the list helpers: end items, shuffles, random picks, and adding or removing without
 * duplicates. A seeded call depends on its seed alone, and the seeded shuffle is also the order
 * that ShuffleRandomItem walks through, so a change to the shuffle changes both. The unseeded
 * shuffle draws on the shared Engine::Random, whose state is reset here to see whether anything
 * was drawn. Reading from an empty list throws std::out_of_range.
 */
#include "toolkit/core/extensions/ListX.h"

#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using VorplexTools::ListX;

TEST(ListXTest, FirstAndLastItemFailOnAnEmptyList) {
    const std::vector<int> list{4, 5, 6};
    EXPECT_EQ(ListX::FirstItem(list), 4);
    EXPECT_EQ(ListX::LastItem(list), 6);
    EXPECT_THROW(ListX::FirstItem(std::vector<int>{}), std::out_of_range);
    EXPECT_THROW(ListX::LastItem(std::vector<int>{}), std::out_of_range);
}

TEST(ListXTest, TheSeededShuffleIsAPermutationRepeatedBySeed) {
    const std::vector<int> original{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> a = original, b = original, c = original;
    ListX::Shuffle(a, 42);
    ListX::Shuffle(b, 42);
    ListX::Shuffle(c, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, original);
    EXPECT_NE(a, c);
    // Sorting must bring the original back, which shows that no item was lost or doubled. It comes
    // last because the comparisons above need the shuffled order.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, original);
}

TEST(ListXTest, TheSeededShuffleGivesItsKnownOrderAndEveryOrderOverManySeeds) {
    // A seed's order is part of what saved runs replay: it must not change.
    std::vector<char> list{'a', 'b', 'c', 'd'};
    ListX::Shuffle(list, 7);
    EXPECT_EQ(list, (std::vector<char>{'a', 'c', 'd', 'b'}));

    std::map<std::string, int> seen;
    // 3000 seeds over 3! = 6 orders average 500 each, so the floor of 300 leaves wide room. The
    // seeds are fixed, so the counts do not vary between runs.
    for (int seed = 0; seed < 3000; ++seed) {
        std::string three = "abc";
        std::vector<char> items(three.begin(), three.end());
        ListX::Shuffle(items, seed);
        ++seen[std::string(items.begin(), items.end())];
    }
    EXPECT_EQ(seen.size(), 6u) << "every order of three items";
    for (const auto& [order, count] : seen)
        EXPECT_GT(count, 300) << order << " comes up far less than a sixth of the time";
}

TEST(ListXTest, ShufflingNothingOrOneItemDrawsNothing) {
    Engine::Random::InitState(5);
    const float reference = Engine::Random::Value();
    // Rewinds the generator so that its next value is the reference again. If either shuffle below
    // drew a number, the last check would get the second value of the sequence instead.
    Engine::Random::InitState(5);
    std::vector<int> empty, one{9};
    ListX::Shuffle(empty);
    ListX::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
    EXPECT_EQ(Engine::Random::Value(), reference) << "the unseeded shuffle takes its seed only when it swaps";
}

TEST(ListXTest, RandomPicksFailOnAnEmptyListWithTheirMessage) {
    const std::vector<int> empty;
    // The unary plus turns each lambda into a plain function pointer; without it every lambda has
    // a type of its own and they could not share one list.
    for (auto pick : {+[](const std::vector<int>& l) { return ListX::RandomItem(l); },
                      +[](const std::vector<int>& l) { return ListX::RandomItem(l, 3); },
                      +[](const std::vector<int>& l) { return ListX::RandomIndex(l); },
                      +[](const std::vector<int>& l) { return ListX::RandomIndex(l, 3); },
                      +[](const std::vector<int>& l) { return ListX::ShuffleRandomItem(l, 3); }}) {
        try {
            pick(empty);
            // Reached only if the pick returned normally, which would otherwise pass unnoticed. It
            // records the failure and lets the loop try the remaining picks.
            ADD_FAILURE() << "no failure";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "Can't get a random item from an empty list !");
        }
    }
}

TEST(ListXTest, SeededPicksAreTheFirstDrawOfTheSeed) {
    const std::vector<std::string> list{"a", "b", "c", "d", "e"};
    for (int seed : {0, 1, 99}) {
        // The picks must match one draw below the list size from a fresh generator, so the index
        // and the item for the same seed belong together.
        const int index = Engine::SeededRandom(seed).Next(5);
        EXPECT_EQ(ListX::RandomIndex(list, seed), index);
        EXPECT_EQ(ListX::RandomItem(list, seed), list[static_cast<std::size_t>(index)]);
    }
}

// The seed divided by the item count chooses the shuffle, and the remainder chooses the place in
// it: with three items, seed 7 is place 1 of the order shuffled with 2. Consecutive seeds thus
// give no repeats within a round.
TEST(ListXTest, ShuffleRandomItemWalksOneOrderPerCountSeeds) {
    const std::vector<std::string> list{"a", "b", "c"};
    for (int round = 0; round < 4; ++round) {
        std::vector<std::string> order = list;
        ListX::Shuffle(order, round);
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            const std::string item = ListX::ShuffleRandomItem(list, round * 3 + i);
            EXPECT_EQ(item, order[static_cast<std::size_t>(i)]) << "seed " << round * 3 + i;
            seen.insert(item);
        }
        EXPECT_EQ(seen.size(), 3u) << "each item once per round";
    }
    EXPECT_THROW(ListX::ShuffleRandomItem(list, -1), std::out_of_range);
}

TEST(ListXTest, AddAndRemoveTouchEachItemOnce) {
    std::vector<int> list{1, 2, 2, 3};
    ListX::AddIfNotContains(list, 2);
    // The 4 is given twice but added once, because the second one already finds the first in the
    // list.
    ListX::AddIfNotContains(list, std::vector<int>{4, 1, 4});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 2, 3, 4}));
    // Removes one occurrence per call, so one of the two 2s remains.
    ListX::RemoveIfContains(list, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
    ListX::RemoveIfContains(list, std::vector<int>{9, 1, 4});
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
    // The list is its own source here. Nothing may be appended, and the call must cope with
    // reading the vector it would write to.
    ListX::AddIfNotContains(list, list);
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
}
