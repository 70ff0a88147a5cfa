/*
 * Checks how chance rolls, ranges, picks and shuffles use the one shared generator, by working out
 * each result beforehand on a separate generator. A seeded call answers as a fresh generator of
 * that seed would, and then leaves the shared one reseeded from the tick count. Seeded list picks
 * also add a salt to that tick count and raise it by one. The salt is global and the fixture does
 * not reset it, so tests read it first and compare with that reading.
 */
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/RandomHelper.h"

namespace {

using engine::Random;
namespace EM = game::ExtensionMethods;
namespace RH = game::RandomHelper;

// Gives each test the same clock reading and generator state, so an expected draw does not depend
// on which test ran before. The helpers work on generators of their own and leave the shared one
// as it was.
class RandomPicks : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::UseManual();
        // At zero ticks, a reseed from ticks plus salt could not be told from one that used the
        // salt alone.
        engine::Clock::Advance(12.345);  // a tick count other than zero
        Random::Shared().InitState(1234);
    }
    // The manual mode is global: left on, later tests in the same process would meet a clock that
    // stands still.
    void TearDown() override { engine::Clock::UseSystem(); }

    // The generator's next integer draw from [0, span), without disturbing it.
    static int32_t PeekDraw(int32_t span) {
        // The seed 0 means nothing here, since the copied state replaces it on the next line.
        Random probe(0);
        probe.SetState(Random::Shared().GetState());
        return probe.Range(0, span);
    }
    // A seed whose first draw from [0, 100) is the given value.
    static int32_t SeedWithFirstRoll(int32_t draw) {
        // A match is the loop's only way out, so the caller must ask for a value from 0 to 99.
        for (int32_t seed = 1;; ++seed) {
            if (Random(seed).Range(0, 100) == draw) return seed;
        }
    }
    // Comparing whole states shows how the shared generator was reseeded, where comparing one draw
    // could agree by chance.
    static Random::State StateOfSeed(int32_t seed) { return Random(seed).GetState(); }
};

// A roll wins when its draw is strictly below the chance. A float chance is rounded first, with
// halves going to the even number, so 2.5 becomes 2 but 3.5 becomes 4.
TEST_F(RandomPicks, RollComparesOneDrawFromZeroTo99WithTheRoundedChance) {
    struct Case {
        int32_t draw;
        float chance;
        bool expected;
    };
    // The last rows pair the highest draw, 99, with chances that must win and the lowest, 0, with
    // chances that must lose. A chance of 1e30 fits no 32-bit integer, yet it must still count as
    // certain and its negative as impossible.
    const Case cases[] = {
        {2, 2.5f, false},   // 2.5 rounds to 2: the draw 2 is not below it
        {3, 3.5f, true},    // 3.5 rounds to 4
        {2, 2.6f, true},    // 3
        {0, 0.0f, false},   {99, 100.0f, true}, {0, -5.0f, false},
        {99, 1e30f, true},  {0, -1e30f, false},
    };
    for (const auto& c : cases) {
        // Each roll uses up a draw, so every case needs its own reseed to get the draw it names.
        Random::Shared().InitState(SeedWithFirstRoll(c.draw));
        EXPECT_EQ(RH::Roll(c.chance), c.expected) << "draw " << c.draw << " chance " << c.chance;
    }

    // The integer roll uses the chance as it is.
    Random::Shared().InitState(SeedWithFirstRoll(3));
    // With the draw 3, a chance of 3 loses because 3 is not below 3, while 4 wins.
    EXPECT_FALSE(RH::Roll(3));
    Random::Shared().InitState(SeedWithFirstRoll(3));
    EXPECT_TRUE(RH::Roll(4));
}

// The lowest draw, 0, is not below a chance of 0, and the highest, 99, is below 100. These two
// chances are therefore certain whatever the generator gives, which 300 rolls in a row confirm.
TEST_F(RandomPicks, RollBoundsHoldForEveryDraw) {
    for (int i = 0; i < 300; ++i) {
        EXPECT_FALSE(RH::Roll(0));
        EXPECT_TRUE(RH::Roll(100));
        EXPECT_FALSE(RH::Roll(-1));
        EXPECT_FALSE(RH::Roll(0.0f));
        EXPECT_TRUE(RH::Roll(100.0f));
    }
}

TEST_F(RandomPicks, IntegerRangesIncludeBothBounds) {
    EXPECT_EQ(RH::RangeRandom(5, 5), 5);
    EXPECT_EQ(RH::RangeRandom(5, 3), 5);  // inverted: the minimum
    std::set<int32_t> seen;
    // The seed is fixed, so these 300 draws are the same in every run and the check cannot fail
    // now and then.
    for (int i = 0; i < 300; ++i) seen.insert(RH::RangeRandom(1, 3));
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3}));
    // An upper bound is usually included by adding one to it, and INT32_MAX has no room for that.
    // The answer expected here is the lower bound.
    EXPECT_EQ(RH::RangeRandom(INT32_MAX - 1, INT32_MAX), INT32_MAX - 1);  // no overflow at the top
}

TEST_F(RandomPicks, SeededRangeReseedsFromTheTickCountWithoutSalt) {
    const int32_t salt = EM::tickSalt;
    const int32_t value = RH::RangeRandom(10, 20, 77);
    // The generator's own range leaves out its upper end, so 21 here stands for an included 20.
    EXPECT_EQ(value, Random(77).Range(10, 21));
    // The manual clock has not moved since the call, so this tick count is the one the reseed
    // used.
    EXPECT_EQ(Random::Shared().GetState(), StateOfSeed(engine::Clock::TickCount()));
    EXPECT_EQ(EM::tickSalt, salt);
}

// A seeded pick takes the index a fresh generator of that seed draws for the list's length. Two
// lists of seven therefore give the same position, whatever they hold.
TEST_F(RandomPicks, SeededPickDependsOnlyOnSeedAndLength) {
    const std::vector<std::string> a{"a0", "a1", "a2", "a3", "a4", "a5", "a6"};
    const std::vector<std::string> b{"b0", "b1", "b2", "b3", "b4", "b5", "b6"};
    const std::vector<int> eight{0, 1, 2, 3, 4, 5, 6, 7};

    const int32_t at7 = Random(42).Range(0, 7);
    EXPECT_EQ(EM::GetRandomFromList(a, 42), a[at7]);
    RH::RangeRandom(0, 1000);  // whatever happened in between
    EXPECT_EQ(EM::GetRandomFromList(b, 42), b[at7]);
    EXPECT_EQ(EM::GetRandomFromList(eight, 42), eight[Random(42).Range(0, 8)]);
    // These values are 10 plus their own index, so the expected pick follows directly from the
    // index.
    EXPECT_EQ(RH::GetRandomParamWithSeed(42, {10, 11, 12, 13, 14, 15, 16}), 10 + at7);
}

// The reseed uses the salt as it stands and raises it afterwards: with salt s, the first pick
// leaves the state of ticks + s and the second that of ticks + s + 1.
TEST_F(RandomPicks, SeededPickReseedsFromTickCountPlusARisingSalt) {
    const std::vector<int> list{1, 2, 3};
    const int32_t salt = EM::tickSalt;
    const int32_t ticks = engine::Clock::TickCount();

    EM::GetRandomFromList(list, 5);
    EXPECT_EQ(Random::Shared().GetState(), StateOfSeed(ticks + salt));
    EXPECT_EQ(EM::tickSalt, salt + 1);
    const auto afterFirst = Random::Shared().GetState();

    // Same millisecond, same seed: the salt still leaves the generator elsewhere.
    EM::GetRandomFromList(list, 5);
    EXPECT_EQ(Random::Shared().GetState(), StateOfSeed(ticks + salt + 1));
    EXPECT_NE(Random::Shared().GetState(), afterFirst);
    EXPECT_EQ(EM::tickSalt, salt + 2);
}

TEST_F(RandomPicks, SaltWrapsLikeA32BitSum) {
    const int32_t saved = EM::tickSalt;
    EM::tickSalt = INT32_MAX;
    EM::GetRandomFromList(std::vector<int>{1, 2}, 9);
    EXPECT_EQ(EM::tickSalt, INT32_MIN);
    // The expected sum is taken unsigned because signed overflow is undefined in C++. A tick count
    // of 12345, for example, would wrap to -2147471304.
    EXPECT_EQ(Random::Shared().GetState(),
              StateOfSeed(static_cast<int32_t>(static_cast<uint32_t>(engine::Clock::TickCount()) +
                                               static_cast<uint32_t>(INT32_MAX))));
    // The salt outlives the test, so the value found at the start is put back.
    EM::tickSalt = saved;
}

// An empty list gives the element type's default value: 0, a null pointer or a default colour.
// This holds with and without a seed, and neither a draw nor a reseed takes place.
TEST_F(RandomPicks, EmptyListsAnswerTheDefaultAndTouchNothing) {
    const auto state = Random::Shared().GetState();
    const int32_t salt = EM::tickSalt;
    EXPECT_EQ(EM::GetRandomFromList(std::vector<int>{}, 42), 0);
    EXPECT_EQ(EM::GetRandomFromList(std::vector<int*>{}), nullptr);
    EXPECT_EQ(EM::GetRandomFromList(std::vector<engine::Color>{}, 3), engine::Color());
    std::vector<int*> none;
    EXPECT_EQ(EM::GetRandomFromListRemoveUsed(none, 3), nullptr);
    EXPECT_EQ(Random::Shared().GetState(), state);
    EXPECT_EQ(EM::tickSalt, salt);
}

TEST_F(RandomPicks, UnseededPickTakesTheNextDraw) {
    const std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    // The peek has to come before the pick, which moves the shared generator on.
    const int32_t index = PeekDraw(5);
    EXPECT_EQ(EM::GetRandomFromArray(list), list[index]);
}

// Seed 0 counts as no seed, so the pick takes the shared generator's next draw and leaves the salt
// alone. Removal goes by value: drawing index 2 of {5, 7, 5} takes out the first 5 and leaves {7,
// 5}, where removal by index would leave {5, 7}.
TEST_F(RandomPicks, PickAndRemoveWithSeedZeroIsUnseededAndRemovesTheFirstEqual) {
    std::vector<int> list{5, 7, 5};
    const int32_t salt = EM::tickSalt;
    const int expected = list[PeekDraw(3)];
    EXPECT_EQ(EM::GetRandomFromListRemoveUsed(list, 0), expected);
    EXPECT_EQ(EM::tickSalt, salt);
    if (expected == 5) {
        EXPECT_EQ(list, (std::vector<int>{7, 5}));
    } else {
        EXPECT_EQ(list, (std::vector<int>{5, 5}));
    }
}

TEST_F(RandomPicks, SeveralPicksTakeEachElementOnceAndEmptyTheSource) {
    int objects[4] = {};
    for (int32_t seed : {0, 99}) {
        std::vector<int*> source{&objects[0], &objects[1], &objects[2], &objects[3]};
        // Six are asked for but only four exist, so picking stops when the source is empty.
        auto picked = EM::GetSeveralRandomFromListRemoveUsed(source, 6, seed);
        EXPECT_TRUE(source.empty());
        ASSERT_EQ(picked.size(), 4u) << "seed " << seed;
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(picked, (std::vector<int*>{&objects[0], &objects[1], &objects[2], &objects[3]}));
    }
    // The same non-zero seed gives the same picks.
    std::vector<int*> first{&objects[0], &objects[1], &objects[2], &objects[3]};
    // Picking removes elements from its source, so the repeat needs an untouched copy.
    std::vector<int*> second = first;
    EXPECT_EQ(EM::GetSeveralRandomFromListRemoveUsed(first, 2, 1234),
              EM::GetSeveralRandomFromListRemoveUsed(second, 2, 1234));
}

TEST_F(RandomPicks, ShuffleKeepsTheElementsAndLeavesTheSharedGeneratorAlone) {
    const auto state = Random::Shared().GetState();
    std::vector<int> empty;
    EM::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{9};
    EM::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});

    std::vector<int> list(50);
    for (int i = 0; i < 50; ++i) list[i] = i;
    const auto original = list;
    EM::Shuffle(list);
    EXPECT_NE(list, original);  // 50! orders: a shuffle that changes nothing is a broken one
    // Sorting restores the original only if the shuffle neither lost nor doubled an element.
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, original);
    EXPECT_EQ(Random::Shared().GetState(), state);
}

TEST_F(RandomPicks, SwapExchangesAndRefusesAnIndexOutOfRange) {
    std::vector<int> list{1, 2, 3};
    EM::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    // The list has three elements, so 3 is the first index past its end.
    EXPECT_THROW(EM::Swap(list, 0, 3), std::out_of_range);
}

TEST_F(RandomPicks, RandomBoolIsAFloatDrawAboveOneHalf) {
    // The helper for integer draws does not fit here, because this draw is a float; the state is
    // copied by hand instead.
    Random probe(0);
    probe.SetState(Random::Shared().GetState());
    const bool expected = probe.Value() > 0.5f;
    EXPECT_EQ(RH::RandomBool(), expected);
}

}  // namespace
