/*
 * Turns an RGBA pixmap into the bytes of a PNG and saves them. Encode lays out the scanlines,
 * wraps them in a zlib stream closed by an Adler-32 sum, and has Chunk frame that with a length,
 * type and CRC-32. Write runs Encode first and opens the file afterwards. The CRC table is built
 * on first use and then read-only.
 */
#include "engine/render/Png.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine::png {
namespace {

// Entry n is the CRC remainder of the single byte n, worked out low bit first, which lets Crc32
// take a whole byte per step.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The CRC covers type and data but not the length, so start is taken after the length goes out.
// data must not point into out, since the inserts may reallocate it.
void Chunk(std::vector<uint8_t>& out, const char type[5], std::span<const uint8_t> data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(std::span<const uint8_t>(out.data() + start, out.size() - start)));
}

}  // namespace

// Inverting on the way in and out lets calls chain: Crc32(b, Crc32(a)) equals the CRC of a
// followed by b. Empty input gives crc back.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
    const auto& t = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (uint8_t b : bytes) c = t[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::span<const uint8_t> bytes, uint32_t adler) {
    constexpr uint32_t kMod = 65521;
    uint32_t a = adler & 0xFFFFu, b = adler >> 16;
    size_t i = 0;
    while (i < bytes.size()) {
        // 5552 bytes is the most that cannot overflow before the modulo.
        size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kMod;
        b %= kMod;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> Encode(const Pixmap& pm) {
    const uint32_t w = static_cast<uint32_t>(std::max(pm.width, 0));
    const uint32_t h = static_cast<uint32_t>(std::max(pm.height, 0));
    // Scanlines, each behind filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (w * 4 + 1));
    for (uint32_t y = 0; y < h; ++y) {
        raw.push_back(0);
        const uint8_t* row = pm.rgba.data() + static_cast<size_t>(y) * w * 4;
        raw.insert(raw.end(), row, row + static_cast<size_t>(w) * 4);
    }
    std::vector<uint8_t> z;
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78);  // deflate, 32K window
    z.push_back(0x01);  // no preset dictionary, fastest; (0x78 << 8 | 0x01) % 31 == 0
    size_t pos = 0;
    // A do-while, so a picture without rows still gets one final, empty block. 100000 raw bytes
    // become blocks of 65535 and 34465, as a stored block's length field has 16 bits.
    do {
        size_t len = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    } while (pos < raw.size());
    Put32(z, Adler32(raw));

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, w);
    Put32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filtering, no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool Write(const std::filesystem::path& path, const Pixmap& pm) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Encoded before the open, because trunc empties an existing file.
    std::vector<uint8_t> bytes = Encode(pm);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        Log::Error("Could not write the picture " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine::png
