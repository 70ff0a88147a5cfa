/*
 * Opens TrueType faces through SDL_ttf and hands out one shared face per size and style. Font::Get
 * looks in a process-wide cache and calls Load on a miss; Load tries the DejaVu file of the style,
 * then the regular DejaVu file, then the best font below the fallback folder, and ends with
 * EstimatedFont, which needs no file. TtfFont fills its advance and kerning tables while const
 * methods run, and neither they nor the cache take a lock, so calls must not overlap across
 * threads. SetFontFolders forgets everything learnt from the old folders, so the next Get starts
 * afresh.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bit 0 is bold and bit 1 italic, so bold italic gives 3. The result indexes the file table and is
// half of the cache key, so it must stay within 0 to 3.
int StyleIndex(FontStyle s) { return (s.bold ? 1 : 0) | (s.italic ? 2 : 0); }

const char* DejaVuFile(FontStyle s) {
    // The order must follow StyleIndex: regular, bold, italic, bold italic.
    static const std::array<const char*, 4> files{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                                  "DejaVuSans-BoldOblique.ttf"};
    return files[static_cast<size_t>(StyleIndex(s))];
}

// Layout reads metrics glyph by glyph, so they are looked up once per code point.
class TtfFont final : public Font {
public:
    // Takes ownership of the open font, which the destructor closes.
    TtfFont(TTF_Font* font, int size, FontStyle style) : font_(font), size_(size), style_(style) {
        ascent_ = static_cast<float>(TTF_FontAscent(font));
        // SDL_ttf reports the descent as a negative number, while Font promises a positive one.
        descent_ = static_cast<float>(-TTF_FontDescent(font));
        lineHeight_ = static_cast<float>(TTF_FontLineSkip(font));
        // A negative value marks an advance that has not been looked up yet.
        ascii_.fill(-1.0f);
    }
    ~TtfFont() override { TTF_CloseFont(font_); }

    int pixelSize() const override { return size_; }
    FontStyle style() const override { return style_; }
    float Ascent() const override { return ascent_; }
    float Descent() const override { return descent_; }
    float LineHeight() const override { return lineHeight_; }

    float Advance(char32_t cp) const override {
        if (cp < 0x20) return 0.0f;  // control characters take no room
        if (cp < ascii_.size()) {
            float& slot = ascii_[cp];
            if (slot < 0) slot = LookUpAdvance(cp);
            return slot;
        }
        auto it = others_.find(cp);
        if (it != others_.end()) return it->second;
        float a = LookUpAdvance(cp);
        others_.emplace(cp, a);
        return a;
    }

    float Kerning(char32_t previous, char32_t cp) const override {
        if (previous < 0x20 || cp < 0x20) return 0.0f;
        // The previous character fills the upper 32 bits, so AV and VA get separate entries: A
        // (0x41) before V (0x56) gives 0x0000004100000056.
        uint64_t key = (static_cast<uint64_t>(previous) << 32) | cp;
        auto it = kerning_.find(key);
        if (it != kerning_.end()) return it->second;
        float k = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, cp));
        kerning_.emplace(key, k);
        return k;
    }

    // Adds up advances and the kerning between neighbours. Line breaks have no width, so text with
    // several lines is measured as one long line. The loop has no step of its own and relies on
    // DecodeUtf8 to move pos forward.
    float MeasureWidth(std::string_view utf8) const override {
        float width = 0.0f;
        char32_t prev = 0;
        for (size_t pos = 0; pos < utf8.size();) {
            char32_t cp = DecodeUtf8(utf8, pos);
            if (prev) width += Kerning(prev, cp);
            width += Advance(cp);
            prev = cp;
        }
        return width;
    }

    bool HasGlyph(char32_t cp) const override { return TTF_GlyphIsProvided32(font_, cp) != 0; }
    void* NativeHandle() const override { return font_; }

private:
    float LookUpAdvance(char32_t cp) const {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // Without metrics the glyph counts as half the font size wide, 10 pixels at size 20, so
        // layout can go on.
        if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return size_ * 0.5f;
        return static_cast<float>(advance);
    }

    TTF_Font* font_;
    int size_;
    FontStyle style_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    mutable std::array<float, 128> ascii_;
    mutable std::unordered_map<char32_t, float> others_;
    mutable std::unordered_map<uint64_t, float> kerning_;
};

// Without any font file the layout still works from rough proportions; nothing is drawn.
class EstimatedFont final : public Font {
public:
    EstimatedFont(int size, FontStyle style) : size_(size), style_(style) {}
    int pixelSize() const override { return size_; }
    FontStyle style() const override { return style_; }
    // Ascent and descent add up to the line height: at size 100 they are 93, 24 and 117.
    float Ascent() const override { return size_ * 0.93f; }
    float Descent() const override { return size_ * 0.24f; }
    float LineHeight() const override { return size_ * 1.17f; }
    float Advance(char32_t cp) const override {
        if (cp < 0x20) return 0.0f;
        return cp == U' ' ? size_ * 0.32f : size_ * (style_.bold ? 0.62f : 0.58f);
    }
    float Kerning(char32_t, char32_t) const override { return 0.0f; }
    float MeasureWidth(std::string_view utf8) const override {
        float w = 0.0f;
        for (size_t pos = 0; pos < utf8.size();) w += Advance(DecodeUtf8(utf8, pos));
        return w;
    }
    bool HasGlyph(char32_t cp) const override { return cp >= 0x20; }
    void* NativeHandle() const override { return nullptr; }

private:
    int size_;
    FontStyle style_;
};

// Faces are keyed by pixel size and StyleIndex. The map owns them, and adding a face leaves
// references to the others valid.
struct Cache {
    fs::path dejaVu = "/usr/share/fonts/truetype/dejavu";
    fs::path fallbackRoot = "/usr/share/fonts";
    std::map<std::pair<int, int>, std::unique_ptr<Font>> faces;
    std::optional<std::optional<fs::path>> fallback;  // searched once; inner empty when none was found
    std::set<std::string> logged;
};

// Never deleted, so no face is closed during static destruction, when SDL_ttf may already have
// shut down.
Cache& C() {
    static Cache* c = new Cache();
    return *c;
}

// insert reports true only for a new text. The messages carry no font size, so a face missing at
// ten sizes is logged once.
void LogOnce(LogLevel level, const std::string& message) {
    if (C().logged.insert(message).second) Log::Write(level, message);
}

bool IsTtf(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf";
}

// Any TrueType font below the root; a sans-serif regular face when there is one.
std::optional<fs::path> FindFallback() {
    auto& c = C();
    if (c.fallback) return *c.fallback;
    std::vector<fs::path> found;
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; an error ends
    // the walk but keeps the files found so far.
    for (fs::recursive_directory_iterator it(c.fallbackRoot, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsTtf(it->path())) found.push_back(it->path());
    }
    // Directory order is unspecified. Sorting, with the strict comparison below that lets the
    // first of equals win, makes the choice repeatable.
    std::sort(found.begin(), found.end());
    auto score = [](const fs::path& p) {
        std::string n = p.filename().string();
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
        // Sans-Regular.ttf scores 2, Serif-Regular.ttf 0 and SansMono-Bold.ttf 2 - 2 = 0.
        int s = 0;
        if (n.find("sans") != std::string::npos) s += 2;
        for (const char* odd : {"bold", "italic", "oblique", "mono", "light", "condensed", "math"})
            if (n.find(odd) != std::string::npos) s -= 1;
        return s;
    };
    std::optional<fs::path> best;
    for (auto& p : found)
        if (!best || score(p) > score(*best)) best = p;
    // An empty result is stored too, so a failed search is not repeated for each new size.
    c.fallback = best;
    return best;
}

TTF_Font* Open(const fs::path& file, int size) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    return TTF_OpenFont(file.c_str(), size);
}

std::unique_ptr<Font> Load(int size, FontStyle style) {
    // SDL_ttf is started on first need. If that fails, Get caches the estimated font like any
    // other, and it stays until the cache is cleared.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogOnce(LogLevel::Error, std::string("Text rendering is unavailable: ") + TTF_GetError());
        return std::make_unique<EstimatedFont>(size, style);
    }
    auto& c = C();
    int synthetic = TTF_STYLE_NORMAL;
    TTF_Font* font = Open(c.dejaVu / DejaVuFile(style), size);
    // The regular style skips this step, since it would only try the same file again.
    if (!font && StyleIndex(style) != 0) {
        font = Open(c.dejaVu / DejaVuFile({}), size);
        if (font) {
            LogOnce(LogLevel::Warning, std::string("Font file missing: ") + (c.dejaVu / DejaVuFile(style)).string() +
                                           "; using the regular face, slanted or emboldened");
        }
        synthetic = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    }
    if (!font) {
        auto fallback = FindFallback();
        if (fallback) font = Open(*fallback, size);
        if (font) {
            LogOnce(LogLevel::Warning, "DejaVu fonts not found in " + c.dejaVu.string() + "; using " + fallback->string());
            synthetic = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
        }
    }
    if (!font) {
        LogOnce(LogLevel::Error, "No TrueType font found (looked in " + c.dejaVu.string() + " and " +
                                     c.fallbackRoot.string() + "); text will not be drawn");
        return std::make_unique<EstimatedFont>(size, style);
    }
    // Style and kerning are set before TtfFont exists, because it keeps the metrics it reads and
    // would not notice a later change.
    if (synthetic != TTF_STYLE_NORMAL) TTF_SetFontStyle(font, synthetic);
    TTF_SetFontKerning(font, 1);
    return std::make_unique<TtfFont>(font, size, style);
}

}  // namespace

// Sizes outside 1 to 1024 share the face at the nearer limit, so 0 gives size 1. The slot starts
// out null and is filled on the first request.
const Font& Font::Get(int pixelSize, FontStyle style) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto& slot = C().faces[{pixelSize, StyleIndex(style)}];
    if (!slot) slot = Load(pixelSize, style);
    return *slot;
}

void Font::ClearCache() { C().faces.clear(); }

void Font::SetFontFolders(const fs::path& dejaVuFolder, const fs::path& fallbackRoot) {
    auto& c = C();
    c.faces.clear();
    c.dejaVu = dejaVuFolder;
    c.fallbackRoot = fallbackRoot;
    // Emptying the outer optional makes the next lookup search the new root, and clearing the
    // logged texts lets the new folders report their own problems.
    c.fallback.reset();
    c.logged.clear();
}

}  // namespace engine
