/*
 * Pins down what ASHROAD_ENUM builds from a list macro: the enum itself, plus the lookups from
 * value to name, from a name or decimal text back to a value, and over the listed values in order.
 * The enums come first and differ in numbering and underlying type; they sit outside the engine
 * namespace that the tests live in. A template helper walks an enum's values and sends them
 * through name and number and back, while the remaining tests fix single results at the edges,
 * such as gaps, aliases and malformed text.
 */
#include "engine/core/Enum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Enumerations of the kinds the game declares: numbered from 0, with explicit gaps and
// negative values, with a small underlying type, and a long list like the skill ids.
namespace enumtest {

// An entry without a number takes the previous value plus one, so this list gives None 0,
// Inventory 1, Shop 5, Contracts 6 and Settings 20. Tests below rely on 3 and 4 staying in the gap
// before Shop.
#define VIEW_TYPE_LIST(X) X(None, 0) X(Inventory) X(Shop, 5) X(Contracts) X(Settings, 20)
ASHROAD_ENUM(ViewType, int, VIEW_TYPE_LIST)

#define AUDIO_ID_LIST(X) X(None, -1) X(PickUpCoins1) X(PickUpCoins2) X(Hit, 10)
ASHROAD_ENUM(AudioClipID, int32_t, AUDIO_ID_LIST)

#define RARITY_LIST(X) X(Common) X(Rare) X(Epic) X(Set)
ASHROAD_ENUM(Rarity, uint8_t, RARITY_LIST)

namespace inner {
// First and Also share the value 1, so a search by value has two candidate names.
#define ALIAS_LIST(X) X(First, 1) X(Also, 1) X(Second, 2)
ASHROAD_ENUM(Aliased, int64_t, ALIAS_LIST)
}  // namespace inner

// clang-format off
#define BIG_LIST(X) \
    X(Skill000) X(Skill001) X(Skill002) X(Skill003) X(Skill004) X(Skill005) X(Skill006) X(Skill007) \
    X(Skill008) X(Skill009) X(Skill010) X(Skill011) X(Skill012) X(Skill013) X(Skill014) X(Skill015) \
    X(Skill016) X(Skill017) X(Skill018) X(Skill019) X(Skill020) X(Skill021) X(Skill022) X(Skill023) \
    X(Skill024) X(Skill025) X(Skill026) X(Skill027) X(Skill028) X(Skill029) X(Skill030) X(Skill031) \
    X(Skill032) X(Skill033) X(Skill034) X(Skill035) X(Skill036) X(Skill037) X(Skill038) X(Skill039) \
    X(Skill040) X(Skill041) X(Skill042) X(Skill043) X(Skill044) X(Skill045) X(Skill046) X(Skill047) \
    X(Skill048) X(Skill049) X(Skill050) X(Skill051) X(Skill052) X(Skill053) X(Skill054) X(Skill055) \
    X(Skill056) X(Skill057) X(Skill058) X(Skill059) X(Skill060) X(Skill061) X(Skill062) X(Skill063) \
    X(Skill064) X(Skill065) X(Skill066) X(Skill067) X(Skill068) X(Skill069) X(Skill070) X(Skill071) \
    X(Skill072) X(Skill073) X(Skill074) X(Skill075) X(Skill076) X(Skill077) X(Skill078) X(Skill079) \
    X(Skill080) X(Skill081) X(Skill082) X(Skill083) X(Skill084) X(Skill085) X(Skill086) X(Skill087) \
    X(Skill088) X(Skill089) X(Skill090) X(Skill091) X(Skill092) X(Skill093) X(Skill094) X(Skill095) \
    X(Skill096) X(Skill097) X(Skill098) X(Skill099) X(Skill100) X(Skill101) X(Skill102) X(Skill103) \
    X(Skill104) X(Skill105) X(Skill106) X(Skill107) X(Skill108) X(Skill109) X(Skill110) X(Skill111) \
    X(Skill112) X(Skill113) X(Skill114) X(Skill115) X(Skill116) X(Skill117) X(Skill118) X(Skill119) \
    X(Skill120) X(Skill121) X(Skill122) X(Skill123) X(Skill124) X(Skill125) X(Skill126) X(Skill127) \
    X(Skill128) X(Skill129) X(Skill130) X(Skill131) X(Skill132) X(Skill133) X(Skill134) X(Skill135) \
    X(Skill136) X(Skill137) X(Skill138) X(Skill139) X(Skill140) X(Skill141) X(Skill142) X(Skill143) \
    X(Skill144) X(Skill145) X(Skill146) X(Skill147) X(Skill148) X(Skill149) X(Skill150) X(Skill151) \
    X(Skill152) X(Skill153) X(Skill154) X(Skill155) X(Skill156) X(Skill157) X(Skill158) X(Skill159) \
    X(Skill160) X(Skill161) X(Skill162) X(Skill163) X(Skill164) X(Skill165) X(Skill166) X(Skill167) \
    X(Skill168) X(Skill169) X(Skill170) X(Skill171) X(Skill172) X(Skill173) X(Skill174) X(Skill175) \
    X(Skill176) X(Skill177) X(Skill178) X(Skill179) X(Skill180) X(Skill181) X(Skill182) X(Skill183) \
    X(Skill184) X(Skill185) X(Skill186) X(Skill187) X(Skill188) X(Skill189) X(Skill190) X(Skill191) \
    X(Skill192) X(Skill193) X(Skill194) X(Skill195) X(Skill196) X(Skill197) X(Skill198) X(Skill199) \
    X(Skill200) X(Skill201) X(Skill202) X(Skill203) X(Skill204) X(Skill205) X(Skill206) X(Skill207) \
    X(Skill208) X(Skill209) X(Skill210) X(Skill211) X(Skill212) X(Skill213) X(Skill214) X(Skill215) \
    X(Skill216) X(Skill217) X(Skill218) X(Skill219) X(Skill220) X(Skill221) X(Skill222) X(Skill223) \
    X(Skill224) X(Skill225) X(Skill226) X(Skill227) X(Skill228) X(Skill229) X(Skill230) X(Skill231) \
    X(Skill232) X(Skill233) X(Skill234) X(Skill235) X(Skill236) X(Skill237) X(Skill238) X(Skill239) \
    X(Skill240) X(Skill241) X(Skill242) X(Skill243) X(Skill244) X(Skill245) X(Skill246) X(Skill247) \
    X(Skill248) X(Skill249) X(Skill250) X(Skill251) X(Skill252) X(Skill253) X(Skill254) X(Skill255) \
    X(Skill256) X(Skill257) X(Skill258) X(Skill259) X(Skill260) X(Skill261) X(Skill262) X(Skill263) \
    X(Skill264) X(Skill265) X(Skill266) X(Skill267) X(Skill268) X(Skill269) X(Skill270) X(Skill271) \
    X(Skill272) X(Skill273) X(Skill274) X(Skill275) X(Skill276) X(Skill277) X(Skill278) X(Skill279) \
    X(Skill280) X(Skill281) X(Skill282) X(Skill283) X(Skill284) X(Skill285) X(Skill286) X(Skill287) \
    X(Skill288) X(Skill289) X(Skill290) X(Skill291) X(Skill292) X(Skill293) X(Skill294) X(Skill295) \
    X(Skill296) X(Skill297) X(Skill298) X(Skill299) \
    X(Last)
// clang-format on
ASHROAD_ENUM(BigEnum, int, BIG_LIST)

}  // namespace enumtest

namespace engine {
namespace {

using enumtest::AudioClipID;
using enumtest::BigEnum;
using enumtest::Rarity;
using enumtest::ViewType;
using enumtest::inner::Aliased;

// E appears in no function parameter, so callers have to name it explicitly. The loop takes its
// values from EnumValues, so numbers in gaps are not visited here.
template <class E>
void ExpectEveryNameRoundTrips() {
    for (E value : EnumValues<E>()) {
        std::string_view name = EnumName(value);
        // The checks below sit on the same source lines for all values; the trace tells which name
        // failed.
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(EnumIsDefined(value));
        // EnumParse answers an optional. An empty one compares unequal to a value, so a failed
        // parse fails the check without being dereferenced.
        EXPECT_EQ(EnumParse<E>(name), value);
        // A scoped enum does not convert to a number by itself, hence the cast. int64_t holds the
        // values of the enums passed in here, including AudioClipID::None, which is parsed back
        // from "-1".
        EXPECT_EQ(EnumParse<E>(std::to_string(static_cast<int64_t>(value))), value);
    }
}

TEST(EnumTest, EveryNameRoundTrips) {
    ExpectEveryNameRoundTrips<ViewType>();
    ExpectEveryNameRoundTrips<AudioClipID>();
    ExpectEveryNameRoundTrips<Rarity>();
    ExpectEveryNameRoundTrips<BigEnum>();
}

TEST(EnumTest, ListGivesValuesNumbersAndOrder) {
    // Implicit numbering: Inventory follows None at 0, Contracts follows Shop at 5, and
    // PickUpCoins1 follows None at -1 and so lands on 0.
    EXPECT_EQ(static_cast<int>(ViewType::Inventory), 1);
    EXPECT_EQ(static_cast<int>(ViewType::Contracts), 6);
    EXPECT_EQ(static_cast<int>(AudioClipID::PickUpCoins1), 0);
    EXPECT_EQ(static_cast<int>(AudioClipID::Hit), 10);
    // Checked while compiling, so a wrong underlying type stops the build instead of failing the
    // test.
    static_assert(std::is_same_v<std::underlying_type_t<Rarity>, uint8_t>);

    // The two iterators come from separate calls, which is valid only while both calls refer to
    // the same stored sequence.
    std::vector<ViewType> views(EnumValues<ViewType>().begin(), EnumValues<ViewType>().end());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(views, (std::vector<ViewType>{ViewType::None, ViewType::Inventory, ViewType::Shop,
                                            ViewType::Contracts, ViewType::Settings}));
    static_assert(EnumCount<ViewType>() == 5);
    // Skill000 to Skill299 make 300 entries and Last is one more. Adding an entry to the list
    // means changing this number and the unlisted value 301 used below.
    static_assert(EnumCount<BigEnum>() == 301);
    EXPECT_EQ(EnumName(BigEnum::Skill000), "Skill000");
    EXPECT_EQ(EnumName(BigEnum::Skill299), "Skill299");
    EXPECT_EQ(EnumName(BigEnum::Last), "Last");
    EXPECT_EQ(EnumToString(AudioClipID::None), "None");
}

TEST(EnumTest, UnlistedValuesAreNamedByTheirNumber) {
    // Both members are views, so the number texts made for the table have to stay alive, and keep
    // their content through the later EnumName calls, until the loop compares them.
    struct Case {
        std::string_view name;
        std::string_view expected;
    };
    // Last is 300, so 301 is the first number past the long list. Rarity's 200 has to print as a
    // number although its type is one byte wide. INT64_MIN has no positive counterpart in int64_t,
    // so its digits cannot be found by simply negating it.
    const Case cases[] = {
        {EnumName(static_cast<ViewType>(3)), "3"},  // inside the gap before Shop
        {EnumName(static_cast<ViewType>(-7)), "-7"},
        {EnumName(static_cast<AudioClipID>(2)), "2"},
        {EnumName(static_cast<Rarity>(200)), "200"},
        {EnumName(static_cast<BigEnum>(301)), "301"},
        {EnumName(static_cast<Aliased>(INT64_MIN)), "-9223372036854775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
    // EnumName gives text for this value too, so a non-empty name does not show that a value is
    // listed; EnumIsDefined does.
    EXPECT_FALSE(EnumIsDefined(static_cast<ViewType>(3)));
    // The text outlives the call and is shared by later calls.
    EXPECT_EQ(EnumName(static_cast<ViewType>(3)).data(), cases[0].name.data());
}

TEST(EnumTest, ParseIsExact) {
    struct Case {
        std::string_view text;
        std::optional<ViewType> expected;
    };
    // Names match by case and without trimming. A number may carry a sign, but has to fill the
    // whole text and name a listed value: "5" gives Shop, "4" falls in the gap and "5x" has a
    // leftover character. Twenty nines exceed even a 64-bit integer and yield no value rather than
    // a wrapped one.
    const Case cases[] = {
        {"Shop", ViewType::Shop}, {"5", ViewType::Shop},   {"+5", ViewType::Shop},
        {"0", ViewType::None},    {"shop", std::nullopt},  {"SHOP", std::nullopt},
        {" Shop", std::nullopt},  {"Shop ", std::nullopt}, {"", std::nullopt},
        {"4", std::nullopt},  // a number outside the list
        {"5x", std::nullopt},     {"-", std::nullopt},     {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(EnumParse<ViewType>(c.text), c.expected);
    }
    // The same text "-1" is a listed value here, while Rarity runs from 0 to 3 and has no match
    // for it.
    EXPECT_EQ(EnumParse<AudioClipID>("-1"), AudioClipID::None);
    EXPECT_EQ(EnumParse<Rarity>("-1"), std::nullopt);
    EXPECT_EQ(EnumParse<BigEnum>("Skill150"), BigEnum::Skill150);
}

// Also and First are equal once compiled, so the name that was written in the source cannot be
// recovered from the value. List order decides which name is printed, and reordering the aliases
// would change that text.
TEST(EnumTest, AliasesAnswerTheFirstListedName) {
    EXPECT_EQ(EnumName(Aliased::Also), "First");
    // The second name is still accepted as input; it merely yields the shared value 1.
    EXPECT_EQ(EnumParse<Aliased>("Also"), Aliased::First);
    EXPECT_EQ(EnumParse<Aliased>("1"), Aliased::First);
    EXPECT_EQ(EnumName(Aliased::Second), "Second");
}

TEST(EnumTest, PrintsByName) {
    // PrintToString is what the test library uses for values in failure messages, so failed
    // comparisons of these enums show names.
    EXPECT_EQ(testing::PrintToString(ViewType::Shop), "Shop");
    EXPECT_EQ(testing::PrintToString(static_cast<ViewType>(3)), "3");
    std::ostringstream os;
    // Rarity is stored in a uint8_t, which a stream would print as a character; the enum has to
    // come out as its name instead.
    os << AudioClipID::Hit << "," << Rarity::Epic;
    EXPECT_EQ(os.str(), "Hit,Epic");
}

}  // namespace
}  // namespace engine
