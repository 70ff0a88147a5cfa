/*
 * Swaps a recording renderer in and out for the drawing tests, and turns PNG bytes back into
 * pixels while checking every layer of the format on the way. DecodePng first walks the chunks,
 * testing each CRC and joining the IDAT data into one zlib stream. It then unpacks the stored
 * blocks, compares the Adler-32 and strips the filter byte from each row. The first check that
 * fails ends the decoding with a short reason.
 */
#include "tests/engine/render/RenderTestSupport.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/render/Png.h"

namespace rendertest {

RecordingScope::RecordingScope() {
    auto r = std::make_unique<RecordingRenderer>();
    // Taken before the move, since Install receives the ownership. The pointer is good only while
    // this renderer stays installed.
    renderer_ = r.get();
    engine::Renderer::Install(std::move(r));
}

RecordingScope::~RecordingScope() { engine::Renderer::Install(nullptr); }

// A file that cannot be opened gives an empty vector, which DecodePng then refuses with
// "signature".
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

namespace {

// Reads four bytes, highest first, so 00 00 00 0D gives 13. The caller makes sure that four bytes
// are there.
uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::optional<DecodedPng> DecodePng(const std::vector<uint8_t>& b, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<DecodedPng> {
        if (why) *why = reason;
        return std::nullopt;
    };
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return fail("signature");
    size_t pos = 8;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> z;
    DecodedPng out;
    bool ended = false;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. Bytes after IEND
    // are not looked at.
    while (pos + 12 <= b.size() && !ended) {
        uint32_t len = Be32(&b[pos]);
        if (pos + 12 + len > b.size()) return fail("chunk length");
        std::string type(b.begin() + static_cast<long>(pos) + 4, b.begin() + static_cast<long>(pos) + 8);
        const uint8_t* data = &b[pos + 8];
        uint32_t crc = Be32(&b[pos + 8 + len]);
        // The CRC covers the type and the data but not the length, hence the start at pos + 4 and
        // the len + 4 bytes.
        if (engine::png::Crc32(std::span<const uint8_t>(&b[pos + 4], len + 4)) != crc) return fail("chunk CRC");
        ++out.chunks;
        if (type == "IHDR") {
            if (len != 13) return fail("IHDR length");
            width = Be32(data);
            height = Be32(data + 4);
            // Accepts only 8 bits a channel, RGBA, the standard compression and filter methods,
            // and no interlacing.
            if (data[8] != 8 || data[9] != 6 || data[10] != 0 || data[11] != 0 || data[12] != 0) return fail("IHDR format");
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        } else if (type == "IEND") {
            ended = true;
        }
        pos += 12 + len;
    }
    if (!ended) return fail("no IEND");
    // The two header bytes read as one number must divide by 31, as 0x7801 = 30721 = 31 * 991
    // does. Six bytes are the header and the checksum.
    if (z.size() < 6 || z[0] != 0x78 || ((z[0] << 8) | z[1]) % 31 != 0) return fail("zlib header");
    std::vector<uint8_t> raw;
    size_t zp = 2;
    for (bool last = false; !last;) {
        if (zp + 5 > z.size()) return fail("truncated block");
        last = (z[zp] & 1) != 0;
        // After the final-block bit come the two type bits, zero for a stored block. The padding
        // must be zero here too.
        if ((z[zp] >> 1) != 0) return fail("not a stored block");
        uint16_t n = static_cast<uint16_t>(z[zp + 1] | (z[zp + 2] << 8));
        uint16_t nn = static_cast<uint16_t>(z[zp + 3] | (z[zp + 4] << 8));
        // The length is stored a second time with its bits inverted: 5 goes with 0xFFFA. The cast
        // undoes the promotion to int that ~ brings.
        if (static_cast<uint16_t>(~n) != nn) return fail("block length check");
        zp += 5;
        if (zp + n > z.size()) return fail("block data");
        raw.insert(raw.end(), z.begin() + static_cast<long>(zp), z.begin() + static_cast<long>(zp + n));
        zp += n;
    }
    if (zp + 4 > z.size() || Be32(&z[zp]) != engine::png::Adler32(raw)) return fail("Adler-32");
    // Each row has a filter byte before its pixels, so a 2x2 picture needs 2 * 9 = 18 bytes.
    if (raw.size() != static_cast<size_t>(height) * (width * 4 + 1)) return fail("image size");
    out.pixels = engine::Pixmap(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = &raw[y * (width * 4 + 1)];
        if (row[0] != 0) return fail("filter type");
        std::copy(row + 1, row + 1 + width * 4, out.pixels.rgba.begin() + static_cast<long>(y * width * 4));
    }
    return out;
}

}  // namespace rendertest
