/*
 * Exercises the small shared helpers for dates, countdown texts, list cells, language signs,
 * device memory, sprites and pointer hits. Most tests run a helper over a few inputs chosen on
 * both sides of a limit. Several helpers read shared state instead of taking it as an argument,
 * such as the chosen language, the game clock, the remote limit or the canvases, so those tests
 * set that state up first. The foundation fixture gives each test fresh services to do this on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/common/CSVReader.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/TimeHandler.h"
#include "platform/device/Device.h"
#include "tests/game/common/FoundationFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
namespace HM = game::HelperMethods;

class Helpers : public foundationtest::FoundationTest {
protected:
    void TearDown() override {
        // Drops the faked memory size, which would otherwise stay in force for later tests. This
        // runs before the base class takes the services down.
        platform::Device::SetMemoryForTests(std::nullopt);
        FoundationTest::TearDown();
    }
};

TEST_F(Helpers, IsDaysAfterComparesCalendarDays) {
    struct Case {
        DateTime now;
        DateTime compare;
        bool expected;
    };
    // Only the calendar date counts: two minutes across midnight is a day after, thirteen hours
    // within one day is not. The pairs around New Year would fail if only the day of the year were
    // compared, since December 31 has the higher number.
    const Case cases[] = {
        {DateTime(2026, 1, 1, 0, 1, 0), DateTime(2025, 12, 31, 23, 59, 0), true},
        {DateTime(2026, 3, 5, 23, 0, 0), DateTime(2026, 3, 5, 10, 0, 0), false},
        {DateTime(2026, 3, 6, 0, 0, 0), DateTime(2026, 3, 5, 23, 59, 0), true},
        {DateTime(2026, 3, 4), DateTime(2026, 3, 5), false},
        {DateTime(2026, 12, 31), DateTime(2027, 1, 1), false},   // compare in the next year
        {DateTime(2027, 1, 1), DateTime(2026, 12, 31), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HM::IsDaysAfter(c.now, c.compare), c.expected) << c.now.ToString() << " vs " << c.compare.ToString();
    }
}

TEST_F(Helpers, FormatTimeForCountdowns) {
    // The red value is a limit in seconds: a span below it is wrapped in red, one equal to it is
    // not, and 0 turns this off. Hiding hours only drops them when they are zero.
    struct Case {
        TimeSpan span;
        int red;
        bool hideHours;
        const char* expected;
    };
    // From one day up the text changes to days and hours, so 26 hours reads 1d 2h whatever the
    // hours flag says. 23 hours is 82800 seconds, below the limit of 86400, and turns red.
    const Case cases[] = {
        {TimeSpan::FromSeconds(0.5), 0, false, "Done"},
        {TimeSpan::FromSeconds(-3), 0, false, "Done"},
        {TimeSpan::FromSeconds(90), 0, true, "01:30"},
        {TimeSpan::FromSeconds(90), 0, false, "00:01:30"},
        {TimeSpan::FromHours(26), 0, false, "1d 2h"},
        {TimeSpan(2, 5, 30, 0), 0, true, "2d 5h"},
        {TimeSpan(3, 4, 5), 0, true, "03:04:05"},
        {TimeSpan::FromSeconds(59), 60, true, "<color=red>00:59</color>"},
        {TimeSpan::FromSeconds(60), 60, true, "01:00"},
        {TimeSpan::FromHours(23), 86400, false, "<color=red>23:00:00</color>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HM::FormatTime(c.span, "Done", c.red, c.hideHours), c.expected) << c.span.ToString();
    }
}

TEST_F(Helpers, ListCellsParseToIntegersAndABadPartFails) {
    // The quotes keep each list in one cell. A is the text 3,5,8, B is empty, C has an empty part
    // in the middle, and D is parsed as an integer cell rather than text.
    const auto table = game::CSVReader::ReadFromString("A,B,C,D\n\"3,5,8\",,\"3,,8\",7");
    ASSERT_EQ(table.size(), 1u);
    const auto& row = table[0];
    EXPECT_EQ(HM::ParseStringListToIntList(row, "A"), (std::vector<int>{3, 5, 8}));
    EXPECT_EQ(HM::ParseStringListToStoredIntList(row, "A"), (std::vector<int>{3, 5, 8}));
    EXPECT_TRUE(HM::ParseStringListToIntList(row, "B").empty());
    // An absent column answers like an empty cell, with an empty list and no exception.
    EXPECT_TRUE(HM::ParseStringListToIntList(row, "Missing").empty());
    // A list of one number is typed as an integer by the parser, so the helper must accept that
    // cell type too.
    EXPECT_EQ(HM::ParseStringListToIntList(row, "D"), std::vector<int>{7});
    // One bad part rejects the whole list; 3 and 8 are not returned without it.
    EXPECT_THROW(HM::ParseStringListToIntList(row, "C"), game::BalancingFormatError);
}

TEST_F(Helpers, SignsAndQuestionMarkFollowTheLanguage) {
    EXPECT_EQ(HM::GetPlusString(), "+{0}%");
    EXPECT_EQ(HM::GetMinusString(), "-{0}%");
    EXPECT_EQ(HM::GetQuestionMark(), "?");
    // Writing the field directly is enough, since the helpers look at the chosen language on each
    // call. In Arabic the percent sign moves to the front, while the placeholder stays intact for
    // formatting.
    game::LocalizationManager::Instance().ChoosenLanguage = game::LanguageGame::Arabic;
    EXPECT_EQ(HM::GetPlusString(), "%+{0}");
    EXPECT_EQ(HM::GetMinusString(), "%-{0}");
    EXPECT_EQ(HM::GetQuestionMark(), "\u061F");
}

TEST_F(Helpers, DatesTooFarAheadOfServerTimeAreBroughtBack) {
    // The helper finds the clock by itself, so the component only has to exist in the scene.
    auto* clock = engine::GameObject::Create("Clock")->AddComponent<game::TimeHandler>();
    const DateTime future = DateTime(2026, 3, 10, 8, 0, 0);
    // No server time yet: unchanged.
    EXPECT_EQ(HM::CleanUpDateBeingTooFarIntoFuture(future, 3, 1, false), future);

    clock->SetCachedServerTime(DateTime(2026, 3, 5, 8, 0, 0, engine::DateTimeKind::Utc));
    const DateTime serverNow = clock->GetTimeNow(game::TimeSource::CachedServer, false);
    // The first number is how many days ahead a date may lie, the second is how many days after
    // server time it is put if it lies further. March 10 is five days ahead of March 5, over the
    // limit of 3, so it becomes server time plus one day.
    EXPECT_EQ(HM::CleanUpDateBeingTooFarIntoFuture(future, 3, 1, false), serverNow.AddDays(1));
    // Five days ahead with a limit of 5 is not too far, so the date stays.
    EXPECT_EQ(HM::CleanUpDateBeingTooFarIntoFuture(future, 5, 1, false), future);
    // With 0 days the result is server time itself. The last flag selects the same variant of the
    // time as the flag of GetTimeNow.
    EXPECT_EQ(HM::CleanUpDateBeingTooFarIntoFuture(future, 3, 0, true),
              clock->GetTimeNow(game::TimeSource::CachedServer, true));
}

TEST_F(Helpers, WithoutAClockDatesStayAndTheProblemIsLogged) {
    engine::LogCapture log;
    const DateTime date(2030, 1, 1);
    // No clock was created in this test, so the date comes back unchanged although it is years
    // ahead.
    EXPECT_EQ(HM::CleanUpDateBeingTooFarIntoFuture(date, 3, 1, false), date);
    EXPECT_EQ(log.Count("No game clock", engine::LogLevel::Error), 1);
}

TEST_F(Helpers, DayOfTheCurrentSundayToSaturdayWeek) {
    engine::Clock::SetUnixMilliseconds(DateTime(2026, 1, 7, 15, 30, 0, engine::DateTimeKind::Utc).ToUnixTimeMilliseconds());
    const DateTime now = DateTime::Now();
    // The offsets below hold only for a Wednesday: three days back to Sunday the 4th, three ahead
    // to Saturday the 10th. The time of day is kept.
    ASSERT_EQ(now.DayOfWeek(), engine::DayOfWeek::Wednesday);
    const DateTime sunday = HM::GetDateTimeForDay(engine::DayOfWeek::Sunday);
    EXPECT_EQ(sunday, now.AddDays(-3));
    EXPECT_EQ(HM::GetDateTimeForDay(engine::DayOfWeek::Saturday), now.AddDays(3));
}

TEST_F(Helpers, LowLevelDeviceIsBelowTheRemoteLimit) {
    // The comparison is strict: with a limit of 2500, a device with 2499 is low-end and one with
    // 2500 is not.
    game::RemoteConfigValues::Instance().LowLevelDeviceRAMLimit = 2500;
    platform::Device::SetMemoryForTests(2499);
    EXPECT_TRUE(HM::IsLowLevelDevice());
    platform::Device::SetMemoryForTests(2500);
    EXPECT_FALSE(HM::IsLowLevelDevice());
    // Offline starts leave the limit at 0: nothing counts as low-end.
    game::RemoteConfigValues::Instance().LowLevelDeviceRAMLimit = 0;
    platform::Device::SetMemoryForTests(512);
    EXPECT_FALSE(HM::IsLowLevelDevice());
}

TEST_F(Helpers, AMissingSpriteIsLoggedAndAnswersNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(HM::LoadSpriteFromResources("No_Such_Sprite_Anywhere").has_value());
    EXPECT_EQ(log.Count("Failed to create sprite No_Such_Sprite_Anywhere", engine::LogLevel::Error), 1);

    engine::Sprite sprite;
    sprite.name = "Test_Container";
    sprite.pixels = std::make_shared<engine::Pixmap>(4, 2);
    // Registered with an off-centre pivot on purpose. The helper returns the sprite with its pivot
    // at the centre, which the last check could not show if both were the same.
    sprite.pivot = {0.0f, 1.0f};
    engine::SpriteLibrary::Register(sprite);
    auto loaded = HM::LoadSpriteFromResources("Test_Container");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width(), 4);
    EXPECT_EQ(loaded->pivot, engine::Vec2(0.5f, 0.5f));
}

TEST_F(Helpers, PointerOverUiLooksForTheUiLayer) {
    auto* world = engine::GameObject::Create("Tree");
    auto* panel = engine::GameObject::Create("Panel");
    panel->SetLayer(engine::Layers::NameToLayer("UI"));
    EXPECT_FALSE(HM::IsPointerOverUIElement(std::vector<engine::GameObject*>{}));
    EXPECT_FALSE(HM::IsPointerOverUIElement({world}));
    // One hit on the UI layer is enough, even behind an object of another layer.
    EXPECT_TRUE(HM::IsPointerOverUIElement({world, panel}));
    // No canvas at all: nothing is under the pointer.
    EXPECT_FALSE(HM::IsPointerOverUIElement());
    EXPECT_FALSE(HM::IsPointerOverObject());
}

TEST_F(Helpers, ATapOnAPanelIsOverTheInterfaceAndATapBesideItIsNot) {
    // Input has to be installed before mouse moves can be injected.
    engine::Input::Install();
    auto* canvas = engine::Canvas::Create("Hud", engine::RenderMode::ScreenSpaceOverlay, 0);
    auto* panel = engine::RectTransform::Create("Panel", &canvas->gameObject());
    panel->SetCentered({200, 100}, {0, 0});
    panel->gameObject().AddComponent<engine::Image>();
    // A label on top that takes no taps does not hide the panel under it.
    auto* caption = engine::RectTransform::Create("Caption", &panel->gameObject());
    // The caption covers exactly the same area as the panel, so each point on the panel is also on
    // the label.
    caption->SetCentered({200, 100}, {0, 0});
    caption->gameObject().AddComponent<engine::Label>()->SetText("Shop");
    // The test never sets this layer; the panel has it from being created under the canvas.
    EXPECT_EQ(panel->gameObject().layer(), engine::Layers::NameToLayer("UI"));

    engine::Input::InjectMouseMove({640, 360});
    // The injected move takes effect with the next frame, so a step is needed before asking.
    Step();
    EXPECT_TRUE(HM::IsPointerOverUIElement());
    // A single hit shows that the label was left out, not merely sorted behind the panel.
    ASSERT_EQ(HM::GetEventSystemRaycastResults().size(), 1u);
    EXPECT_EQ(HM::GetEventSystemRaycastResults().front(), &panel->gameObject());
    engine::Input::InjectMouseMove({50, 50});
    Step();
    EXPECT_FALSE(HM::IsPointerOverUIElement());
}

}  // namespace
