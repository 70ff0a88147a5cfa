/*
 * Turns sprite names into cached sprites and paints their pixels on first read. A lookup tries the
 * finished sprites put in by hand, then those already made, then the generator with the longest
 * matching prefix; a name that fails all three gets a shared checker, cached under that name. All
 * of it lives in one process-wide library without locks, so calls belong on one thread; just the
 * id and paint counters are atomic. A lazy sprite holds a size and a painter until Get runs it,
 * and its copies share the result.
 */
#include "engine/render/Sprite.h"

#include <atomic>
#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/SpriteGenerators.h"

namespace engine {

Color32 Pixmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Pixmap::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    rgba[i] = c.r;
    rgba[i + 1] = c.g;
    rgba[i + 2] = c.b;
    rgba[i + 3] = c.a;
}

// Held through a shared_ptr by every copy of a SpritePixels, so a picture painted through one copy
// appears in all of them. Once constructed, it has either a painter or pixels, not both.
struct SpritePixels::Lazy {
    int width = 0;
    int height = 0;
    Painter paint;
    std::shared_ptr<const Pixmap> pixels;
};

namespace {

std::atomic<uint64_t> g_paints{0};

}  // namespace

SpritePixels::SpritePixels(int width, int height, Painter paint) {
    // A bad size or empty painter leaves both pointers null: the object then tests as empty and
    // Find treats its sprite as a miss.
    if (width <= 0 || height <= 0 || !paint) return;
    lazy_ = std::make_shared<Lazy>();
    lazy_->width = width;
    lazy_->height = height;
    lazy_->paint = std::move(paint);
}

int SpritePixels::width() const { return lazy_ ? lazy_->width : painted_ ? painted_->width : 0; }

int SpritePixels::height() const { return lazy_ ? lazy_->height : painted_ ? painted_->height : 0; }

bool SpritePixels::IsPainted() const { return lazy_ ? lazy_->pixels != nullptr : painted_ != nullptr; }

const std::shared_ptr<const Pixmap>& SpritePixels::Get() const {
    if (!lazy_) return painted_;
    Lazy& l = *lazy_;
    if (!l.pixels) {
        auto pm = std::make_shared<Pixmap>(l.width, l.height);
        try {
            l.paint(*pm);
        } catch (const std::exception& e) {
            // The picture is replaced by a clear one so no half-drawn strokes remain. It still
            // counts as painted, so the painter is not tried again.
            Log::Error(std::string("A sprite painter failed: ") + e.what());
            *pm = Pixmap(l.width, l.height);
        }
        // Layout took the size it was told; a painter answering another would stretch or crop.
        if (pm->width != l.width || pm->height != l.height ||
            pm->rgba.size() != static_cast<size_t>(l.width) * static_cast<size_t>(l.height) * 4) {
            Log::Error("A sprite painter made " + std::to_string(pm->width) + "x" + std::to_string(pm->height) +
                       " pixels for a " + std::to_string(l.width) + "x" + std::to_string(l.height) + " sprite");
            *pm = Pixmap(l.width, l.height);
        }
        l.pixels = std::move(pm);
        l.paint = nullptr;  // what it captured is no longer needed
        g_paints.fetch_add(1);
    }
    return l.pixels;
}

bool SpritePixels::operator==(const SpritePixels& other) const {
    // A painter's pixels compare by their shared state, so two sprites given the same painter
    // separately differ, and neither equals a finished picture, even one taken from its own Get().
    if (lazy_ || other.lazy_) return lazy_ == other.lazy_;
    return painted_ == other.painted_;
}

uint64_t SpritePixels::PaintCount() { return g_paints.load(); }

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Library {
    std::vector<std::pair<std::string, SpriteLibrary::Generator>> generators;
    // Sprites stay where they are while cached, so references handed out remain valid.
    std::unordered_map<std::string, std::unique_ptr<Sprite>, NameHash, std::equal_to<>> generated;
    std::unordered_map<std::string, std::unique_ptr<Sprite>, NameHash, std::equal_to<>> registered;
    std::shared_ptr<const Pixmap> placeholderPixels;
    uint64_t placeholderId = 0;
    std::unique_ptr<Sprite> white;
    bool builtinsRegistered = false;
};

Library& L() {
    static Library* lib = new Library();
    if (!lib->builtinsRegistered) {
        // Set before registering, because RegisterGenerator calls L() again and would otherwise
        // recurse without end.
        lib->builtinsRegistered = true;
        RegisterBuiltinSpriteGenerators();
    }
    return *lib;
}

// Starts at 1, since 0 marks a sprite whose id has not been given yet.
std::atomic<uint64_t> g_nextId{1};

std::shared_ptr<const Pixmap> PlaceholderPixels() {
    auto& lib = L();
    if (!lib.placeholderPixels) {
        // Magenta and black squares: impossible to mistake for real art.
        auto pm = std::make_shared<Pixmap>(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                pm->Set(x, y, ((x / 8 + y / 8) % 2 == 0) ? Color32{255, 0, 255, 255} : Color32{0, 0, 0, 255});
        lib.placeholderPixels = pm;
        // Get reads this id after calling here, so its placeholders all share one texture key.
        lib.placeholderId = SpriteLibrary::NextId();
    }
    return lib.placeholderPixels;
}

const SpriteLibrary::Generator* GeneratorFor(std::string_view name) {
    auto& lib = L();
    const SpriteLibrary::Generator* best = nullptr;
    size_t bestLength = 0;
    for (auto& [prefix, gen] : lib.generators) {
        // The !best test lets an empty prefix match as a last resort, as its length of 0 never
        // beats bestLength. The result points into the vector and holds only until another
        // registration.
        if (name.starts_with(prefix) && (!best || prefix.size() > bestLength)) {
            best = &gen;
            bestLength = prefix.size();
        }
    }
    return best;
}

}  // namespace

void SpriteLibrary::RegisterGenerator(const std::string& prefix, Generator generator) {
    auto& lib = L();
    for (auto& entry : lib.generators) {
        if (entry.first == prefix) {
            // Sprites made by the old generator stay cached until Clear().
            entry.second = std::move(generator);
            return;
        }
    }
    lib.generators.emplace_back(prefix, std::move(generator));
}

void SpriteLibrary::Register(Sprite sprite) {
    auto& lib = L();
    if (sprite.id == 0) sprite.id = NextId();
    // Copied first, because the sprite and its name are moved away in the next statement.
    std::string name = sprite.name;
    lib.registered[name] = std::make_unique<Sprite>(std::move(sprite));
    if (auto it = lib.generated.find(name); it != lib.generated.end()) lib.generated.erase(it);
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    auto& lib = L();
    if (auto it = lib.registered.find(name); it != lib.registered.end()) return it->second.get();
    if (auto it = lib.generated.find(name); it != lib.generated.end()) {
        // A placeholder here records a miss found by Get, so the generator is not asked again,
        // even if one for this prefix arrives later; Clear() or Register ends that.
        return IsPlaceholder(*it->second) ? nullptr : it->second.get();
    }
    const Generator* gen = GeneratorFor(name);
    if (!gen) return nullptr;
    std::optional<Sprite> made;
    try {
        made = (*gen)(name);
    } catch (const std::exception& e) {
        Log::Error("Sprite generator failed for '" + std::string(name) + "': " + e.what());
    }
    if (!made || !made->pixels) return nullptr;
    made->name = std::string(name);
    if (made->id == 0) made->id = NextId();
    // Keyed by the exact spelling asked for: Icon/Coin and Icon/coin become two sprites with two
    // ids.
    auto& slot = lib.generated[std::string(name)];
    slot = std::make_unique<Sprite>(std::move(*made));
    return slot.get();
}

const Sprite& SpriteLibrary::Get(std::string_view name) {
    if (const Sprite* s = Find(name)) return *s;
    auto& lib = L();
    if (auto it = lib.generated.find(name); it != lib.generated.end()) return *it->second;  // a known miss
    Log::Warning("Unknown sprite '" + std::string(name) + "': drawing a placeholder");
    auto sprite = std::make_unique<Sprite>();
    sprite->name = std::string(name);
    sprite->pixels = PlaceholderPixels();
    sprite->pixelsPerUnit = 32;
    sprite->id = lib.placeholderId;
    auto& slot = lib.generated[std::string(name)];
    slot = std::move(sprite);
    return *slot;
}

bool SpriteLibrary::IsPlaceholder(const Sprite& sprite) {
    // Compares identity, not colours, and paints nothing.
    return sprite.pixels && sprite.pixels == L().placeholderPixels;
}

const Sprite& SpriteLibrary::White() {
    auto& lib = L();
    if (!lib.white) {
        auto pm = std::make_shared<Pixmap>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) pm->Set(x, y, {255, 255, 255, 255});
        lib.white = std::make_unique<Sprite>();
        lib.white->name = "White";
        lib.white->pixels = pm;
        lib.white->pixelsPerUnit = 4;
        lib.white->id = NextId();
    }
    return *lib.white;
}

// Registered sprites, the white square and the checker's pixels survive; remembered misses go too,
// so they are logged again.
void SpriteLibrary::Clear() { L().generated.clear(); }

uint64_t SpriteLibrary::NextId() { return g_nextId.fetch_add(1); }

}  // namespace engine
