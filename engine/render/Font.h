#pragma once
// TrueType text through SDL2_ttf, one face per pixel size and style, cached. Metrics work
// headless too, so text layout is the same with or without a window.
#include <filesystem>
#include <string_view>

namespace engine {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

class Font {
public:
    // The DejaVu face at this size; a missing font falls back to any TrueType font found (logged).
    // Never fails: without any font, metrics are estimated and nothing is drawn.
    static const Font& Get(int pixelSize, FontStyle style = {});
    // Closes every face; references from Get die with it.
    static void ClearCache();
    // Where the DejaVu files are looked for, and the folder searched for any .ttf when they are
    // missing (defaults: /usr/share/fonts/truetype/dejavu and /usr/share/fonts). Clears the cache.
    static void SetFontFolders(const std::filesystem::path& dejaVuFolder, const std::filesystem::path& fallbackRoot);

    virtual ~Font() = default;
    virtual int pixelSize() const = 0;
    virtual FontStyle style() const = 0;
    virtual float Ascent() const = 0;   // pixels above the baseline
    virtual float Descent() const = 0;  // pixels below the baseline (positive)
    virtual float LineHeight() const = 0;
    virtual float Advance(char32_t codePoint) const = 0;
    virtual float Kerning(char32_t previous, char32_t codePoint) const = 0;
    virtual float MeasureWidth(std::string_view utf8) const = 0;
    virtual bool HasGlyph(char32_t codePoint) const = 0;
    // The backend's handle (a TTF_Font*), or null.
    virtual void* NativeHandle() const = 0;
};

}  // namespace engine
