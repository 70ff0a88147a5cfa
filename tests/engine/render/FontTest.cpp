// Fonts through SDL_ttf, headless: metrics, caching, and falling back when files are missing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/Font.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Font;

// Checks fonts against the folders they are loaded from. The folders are static settings, so
// TearDown points them back at the usual places after tests that swap in empty directories. A test
// sets its folders first and then calls Font::Get, because the font files are looked for on that
// call.
class FontTest : public ::testing::Test {
protected:
    void TearDown() override {
        Font::SetFontFolders("/usr/share/fonts/truetype/dejavu", "/usr/share/fonts");
    }
};

TEST_F(FontTest, MetricsAreSaneWithoutAWindow) {
    const Font& f = Font::Get(20);
    ASSERT_NE(f.NativeHandle(), nullptr);
    EXPECT_EQ(f.pixelSize(), 20);
    EXPECT_GT(f.Ascent(), 10);
    EXPECT_LT(f.Ascent(), 25);
    EXPECT_GT(f.Descent(), 2);
    // The allowance of one pixel covers metrics that are rounded separately.
    EXPECT_GE(f.LineHeight(), f.Ascent() + f.Descent() - 1);
    EXPECT_LT(f.LineHeight(), 30);
    EXPECT_GT(f.MeasureWidth("WWWW"), f.MeasureWidth("iiii"));
    EXPECT_EQ(f.MeasureWidth(""), 0.0f);
    EXPECT_TRUE(f.HasGlyph(U'A'));
    EXPECT_TRUE(f.HasGlyph(U'é'));
    EXPECT_FALSE(f.HasGlyph(U'\u4E00')) << "DejaVu Sans has no CJK ideographs";
    // Width is the sum of advances and kerning, the way layout adds glyphs one by one.
    const std::string text = "AVATAR Wave été";
    float sum = 0;
    char32_t prev = 0;
    // DecodeUtf8 moves pos past the character it reads, which is why the loop has no increment;
    // "é" takes two bytes. Kerning needs a pair, so it is skipped while prev is still 0.
    for (size_t pos = 0; pos < text.size();) {
        char32_t cp = engine::DecodeUtf8(text, pos);
        if (prev) sum += f.Kerning(prev, cp);
        sum += f.Advance(cp);
        prev = cp;
    }
    EXPECT_FLOAT_EQ(f.MeasureWidth(text), sum);
    // Sizes scale, bold is wider, and each size and style is one cached face.
    EXPECT_NEAR(Font::Get(40).MeasureWidth("Hello"), 2 * f.MeasureWidth("Hello"), 3.0f);
    EXPECT_GT(Font::Get(20, {true, false}).MeasureWidth("Hello"), f.MeasureWidth("Hello"));
    // Comparing addresses shows that a repeated request returns the same object, while another
    // style gets its own.
    EXPECT_EQ(&Font::Get(20), &f);
    EXPECT_NE(&Font::Get(20, {false, true}), &f);
}

TEST_F(FontTest, MissingDejaVuFallsBackToAnyTrueTypeFontAndLogs) {
    testsupport::TempDir empty;
    Font::SetFontFolders(empty.Path(), "/usr/share/fonts");
    // Capturing begins after the folders are set, so the warning counted below has to come from
    // the Get.
    engine::LogCapture log;
    const Font& f = Font::Get(18, {true, false});
    EXPECT_NE(f.NativeHandle(), nullptr);
    EXPECT_GT(f.MeasureWidth("Hello"), 20);
    EXPECT_EQ(log.Count("DejaVu fonts not found", engine::LogLevel::Warning), 1);
    Font::Get(24);
    EXPECT_EQ(log.Count("DejaVu fonts not found"), 1) << "logged once";
}

// With no font file the handle is null, yet sizes stay positive and width still grows with the
// text, so layout code can go on without special cases. This asks for size 20 as the first test
// does, so a face cached under other folders must not be returned here.
TEST_F(FontTest, WithoutAnyFontMetricsAreEstimatedAndNothingBreaks) {
    testsupport::TempDir empty;
    Font::SetFontFolders(empty.Path(), empty.Path());
    engine::LogCapture log;
    const Font& f = Font::Get(20);
    EXPECT_EQ(f.NativeHandle(), nullptr);
    EXPECT_GT(f.Ascent(), 0);
    EXPECT_GT(f.LineHeight(), f.Ascent());
    EXPECT_GT(f.MeasureWidth("abc"), f.MeasureWidth("ab"));
    EXPECT_EQ(log.Count("No TrueType font found", engine::LogLevel::Error), 1);
}

}  // namespace
