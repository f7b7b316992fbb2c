#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Baseline and progressive JPEG through libjpeg-turbo, into four bytes (R, G, B, A) per
// pixel, rows top to bottom. The header's size is checked against `maxSide` before any
// pixel is decoded; every failure names its reason.
class JpegDecoder {
public:
    static bool IsJpeg(const std::vector<uint8_t>& bytes);

    struct Result {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
        std::string error;  // empty on success
    };
    static Result Decode(const std::vector<uint8_t>& bytes, int maxSide);
    // Only the header, with the same checks: the size and the error, no pixels.
    static Result Inspect(const std::vector<uint8_t>& bytes, int maxSide);

private:
    static Result Run(const std::vector<uint8_t>& bytes, int maxSide, bool withPixels);
};

}  // namespace engine
