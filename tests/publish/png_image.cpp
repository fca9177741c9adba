/*
 * Turns the bytes of a PNG into plain RGB rows and measures colours in them, so that a test can
 * tell a drawn page from a blank one. DecodePng walks the chunks, joins the compressed data,
 * inflates it in one go with zlib and undoes the row filters from the top down, each row needing
 * the finished row above it. The two measuring functions work on the resulting Image and do not
 * depend on each other. A failed decode returns nothing and leaves its reason in the caller's
 * error string.
 */
#include "png_image.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace publish_test {

namespace {

// PNG stores its integers high byte first. Each byte is widened before the shift, so a top byte of
// 0x80 or more does not overflow a signed int.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Picks whichever of left, above and upper left is nearest to a + b - c. Ties go to a, then b, an
// order the format fixes. For a=10, b=20, c=15 the estimate is 15, the distances are 5, 5 and 0,
// and the result is 15.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

// The caller keeps x and y inside the image, as nothing is checked here. The row offset is
// computed in size_t so that large images do not wrap at 32 bits.
std::uint32_t Image::pixel(std::uint32_t x, std::uint32_t y) const {
    const std::size_t at = (std::size_t{y} * width + x) * 3;
    return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
}

std::optional<Image> DecodePng(const std::string& bytes, std::string& error) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 8 || std::memcmp(p, kSignature, 8) != 0) {
        error = "not a PNG";
        return std::nullopt;
    }
    Image image;
    int channels = 0;
    std::string compressed;
    // Twelve bytes surround each chunk's data: four of length, four of type and four of checksum.
    // The loop ends when fewer than that remain, even if no IEND was met.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = be32(p + at);
        const std::string type(bytes.data() + at + 4, 4);
        if (at + 12 + length > bytes.size()) {
            error = "chunk " + type + " runs past the end";
            return std::nullopt;
        }
        const unsigned char* data = p + at + 8;
        if (type == "IHDR") {
            image.width = be32(data);
            image.height = be32(data + 4);
            const int depth = data[8], colour = data[9], interlace = data[12];
            if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0) {
                error = "unsupported PNG: depth " + std::to_string(depth) + ", colour type " + std::to_string(colour);
                return std::nullopt;
            }
            // Colour type 2 is RGB and 6 is RGBA. A value of 0 after the loop therefore means that
            // no IHDR was seen.
            channels = colour == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // The image data may be split over several IDAT chunks that form one zlib stream, so
            // they are joined before inflating.
            compressed.append(reinterpret_cast<const char*>(data), length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (channels == 0 || image.width == 0 || image.height == 0) {
        error = "no image header";
        return std::nullopt;
    }
    const std::size_t stride = std::size_t{image.width} * static_cast<std::size_t>(channels);
    // Every row carries one filter byte ahead of its pixels. A 1024 x 1400 RGB image has a stride
    // of 3072 and inflates to 3073 * 1400 = 4302200 bytes; any other size is refused below.
    std::vector<unsigned char> raw((stride + 1) * image.height);
    uLongf raw_size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        raw_size != raw.size()) {
        error = "the image data does not inflate to its size";
        return std::nullopt;
    }
    // The row above the first one counts as all zeros.
    std::vector<unsigned char> prev(stride, 0), row(stride);
    image.rgb.reserve(std::size_t{image.width} * image.height * 3);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        const unsigned char* line = raw.data() + y * (stride + 1);
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int x = line[1 + i];
            // The left neighbour is the same channel one pixel back, hence the step of 3 or 4
            // bytes. The first pixel has none and uses 0.
            const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<std::size_t>(channels) ? prev[i - channels] : 0;
            int v = x;
            switch (filter) {
            case 0: break;
            case 1: v = x + a; break;
            case 2: v = x + b; break;
            case 3: v = x + (a + b) / 2; break;
            case 4: v = x + paeth(a, b, c); break;
            default:
                error = "unknown row filter " + std::to_string(filter);
                return std::nullopt;
            }
            // Filter sums are taken modulo 256: 250 + 10 is stored as 4.
            row[i] = static_cast<unsigned char>(v & 0xFF);
        }
        // Alpha is needed to unfilter an RGBA row but is dropped from the result.
        for (std::uint32_t px = 0; px < image.width; ++px)
            for (int ch = 0; ch < 3; ++ch) image.rgb.push_back(row[px * static_cast<std::size_t>(channels) + ch]);
        // The finished row becomes the one above. The old buffer is reused, and the next pass
        // overwrites all of it.
        prev.swap(row);
    }
    return image;
}

std::size_t PixelsNear(const Image& image, std::uint32_t rgb, int tolerance) {
    std::size_t n = 0;
    const int want[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                         static_cast<int>(rgb & 0xFF)};
    for (std::size_t at = 0; at + 2 < image.rgb.size(); at += 3) {
        bool near = true;
        // The tolerance is inclusive and applies to each channel alone: 0xEE with a tolerance of 4
        // accepts 234 to 242.
        for (int ch = 0; ch < 3; ++ch) near = near && std::abs(image.rgb[at + ch] - want[ch]) <= tolerance;
        if (near) ++n;
    }
    return n;
}

double CommonestColourShare(const Image& image) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::size_t best = 0;
    for (std::uint32_t y = 0; y < image.height; ++y)
        for (std::uint32_t x = 0; x < image.width; ++x) best = std::max(best, ++counts[image.pixel(x, y)]);
    const double all = static_cast<double>(image.width) * image.height;
    // An empty image counts as a single colour, so a test asking for a share below some limit
    // fails on it instead of dividing by zero.
    return all == 0 ? 1.0 : static_cast<double>(best) / all;
}

}  // namespace publish_test
