// Just enough of a PNG reader to look at a browser's screenshot: 8-bit RGB
// or RGBA, not interlaced (what Chromium writes), every row unfiltered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace publish_test {

struct Image {
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> rgb;   // three bytes a pixel, row by row
    std::uint32_t pixel(std::uint32_t x, std::uint32_t y) const;   // 0xRRGGBB
};

// The image, or nothing (and `error` says why) when the bytes are not a PNG
// this reader knows.
std::optional<Image> DecodePng(const std::string& bytes, std::string& error);

// How many pixels are within `tolerance` of `rgb` in each channel.
std::size_t PixelsNear(const Image& image, std::uint32_t rgb, int tolerance);

// The share of the image the commonest colour covers, 0..1.
double CommonestColourShare(const Image& image);

}  // namespace publish_test
