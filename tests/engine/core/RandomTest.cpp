#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {
namespace {

// Frozen outputs of the generator. Items, shops and chests are rebuilt from saved seeds, so a
// change here breaks every save: never update these numbers to make a test pass.
struct Golden {
    int32_t seed;
    Random::State state;
    std::vector<uint32_t> next;     // NextUInt x5
    std::vector<int32_t> percent;   // Range(0, 100) x8
    std::vector<int32_t> negative;  // Range(-50, -10) x5
    std::vector<int32_t> wide;      // Range(INT32_MIN, INT32_MAX) x4
    std::vector<float> floatRange;  // Range(-2.5f, 7.5f) x4
    std::vector<float> value;       // Value() x4
};

const std::vector<Golden>& Goldens() {
    static const std::vector<Golden> goldens = {
        {0,
         {2065550767u, 3793791033u, 2713282036u, 1853398634u},
         {4221392575u, 471550101u, 1994856487u, 3703984991u, 3456093910u},
         {98, 10, 46, 86, 80, 4, 26, 67},
         {-11, -46, -32, -16, -18},
         {2073908926, -1675933548, -152627162, 1556501342},
         {7.3286953f, -1.40208709f, 2.14463758f, 6.12401199f},
         {0.982869565f, 0.109791286f, 0.464463741f, 0.862401247f}},
        {42,
         {803958421u, 3184996902u, 2993090819u, 686809907u},
         {1543815037u, 1481044185u, 3710778427u, 2324458198u, 4077573037u},
         {35, 34, 86, 54, 94, 61, 18, 78},
         {-36, -37, -16, -29, -13},
         {-603668612, -666439464, 1563294778, 176974549},
         {1.09447455f, 0.948324442f, 6.13982964f, 2.9120512f},
         {0.359447449f, 0.34483245f, 0.863982975f, 0.541205108f}},
        {-123456789,
         {308877086u, 2683861800u, 4142908984u, 2675400330u},
         {3321658269u, 2575399217u, 299348543u, 879836545u, 309823489u},
         {77, 59, 6, 20, 7, 50, 17, 56},
         {-20, -27, -48, -42, -48},
         {1174174620, 427915568, -1848135106, -1267647104},
         {5.23383856f, 3.49631882f, -1.80302501f, -0.45147109f},
         {0.773383856f, 0.599631906f, 0.0696975067f, 0.204852894f}},
    };
    return goldens;
}

TEST(RandomTest, GoldenValuesThroughEveryMapping) {
    for (const Golden& g : Goldens()) {
        SCOPED_TRACE(g.seed);
        Random r(g.seed);
        EXPECT_EQ(r.GetState(), g.state);
        for (uint32_t expected : g.next) EXPECT_EQ(r.NextUInt(), expected);

        r.InitState(g.seed);
        for (int32_t expected : g.percent) EXPECT_EQ(r.Range(0, 100), expected);
        r.InitState(g.seed);
        for (int32_t expected : g.negative) EXPECT_EQ(r.Range(-50, -10), expected);
        r.InitState(g.seed);
        for (int32_t expected : g.wide) EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX), expected);
        r.InitState(g.seed);
        for (float expected : g.floatRange) EXPECT_EQ(r.Range(-2.5f, 7.5f), expected);
        r.InitState(g.seed);
        for (float expected : g.value) EXPECT_EQ(r.Value(), expected);
    }
}

TEST(RandomTest, EmptyOrInvertedIntegerRangeAnswersMinWithoutDrawing) {
    struct Case {
        int32_t min, max;
    };
    for (Case c : {Case{5, 5}, Case{10, 3}, Case{-1, -7}, Case{INT32_MAX, INT32_MIN}}) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        Random r(7);
        Random::State before = r.GetState();
        EXPECT_EQ(r.Range(c.min, c.max), c.min);
        EXPECT_EQ(r.GetState(), before);
    }
}

// States chosen so that the next draw is 0 or 0xFFFFFFFF, the two ends of every mapping.
// With x = 0 the step gives w ^ (w >> 19), so w = 0xFFFFE000 yields all ones.
constexpr Random::State kDrawsZero{0, 1, 0, 0};
constexpr Random::State kDrawsAllOnes{0, 0, 0, 0xFFFFE000u};

TEST(RandomTest, MappingsReachTheirEnds) {
    Random r(1);
    r.SetState(kDrawsAllOnes);
    EXPECT_EQ(r.NextUInt(), 0xFFFFFFFFu);

    r.SetState(kDrawsZero);
    EXPECT_EQ(r.Value(), 0.0f);
    r.SetState(kDrawsAllOnes);
    EXPECT_EQ(r.Value(), 1.0f);

    r.SetState(kDrawsZero);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX), INT32_MIN);
    r.SetState(kDrawsAllOnes);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MAX), INT32_MAX - 1);
    r.SetState(kDrawsAllOnes);
    EXPECT_EQ(r.Range(-3, 4), 3);

    // -2.3f + (0.7f - -2.3f) rounds above 0.7f; the float range still stays inside its bounds.
    r.SetState(kDrawsAllOnes);
    EXPECT_EQ(r.Range(-2.3f, 0.7f), 0.7f);
    r.SetState(kDrawsZero);
    EXPECT_EQ(r.Range(-2.3f, 0.7f), -2.3f);
    r.SetState(kDrawsAllOnes);
    EXPECT_EQ(r.Range(0.7f, -2.3f), -2.3f);
}

TEST(RandomTest, SmallRangesCoverEveryValueAndNoOther) {
    Random r(2024);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 600; ++i) {
        int32_t v = r.Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        ++seen[v - 1];
    }
    for (int count : seen) EXPECT_GT(count, 120);  // roughly a third each
    for (int i = 0; i < 600; ++i) {
        float f = r.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
}

TEST(RandomTest, NeighbouringSeedsGiveUnrelatedFirstDraws) {
    // A seeded pick takes one draw right after seeding, so seeds n, n+1, ... must not line up.
    std::vector<int> buckets(10, 0);
    for (int32_t seed = 0; seed < 1000; ++seed) {
        Random r(seed);
        ++buckets[r.Range(0, 10)];
    }
    for (int count : buckets) {
        EXPECT_GT(count, 60);
        EXPECT_LT(count, 140);
    }
}

TEST(RandomTest, StateRestoresTheSequence) {
    Random r(99);
    r.NextUInt();
    Random::State saved = r.GetState();
    uint32_t a = r.NextUInt();
    int32_t b = r.Range(0, 1000);
    r.SetState(saved);
    EXPECT_EQ(r.NextUInt(), a);
    EXPECT_EQ(r.Range(0, 1000), b);
}

TEST(RandomTest, AutoSeededGeneratorsDifferWithinOneTick) {
    Clock::UseManual();
    Random a;
    Random b;
    EXPECT_NE(a.GetState(), b.GetState());
    Clock::UseSystem();
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
}

}  // namespace
}  // namespace engine
