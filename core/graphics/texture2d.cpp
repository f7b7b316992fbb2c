#include "core/graphics/texture2d.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "core/assets/jpeg_decoder.h"
#include "core/system/logger.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define STB_IMAGE_IMPLEMENTATION
// Textures come from the network too: nothing but decoding from memory, and only the formats
// pictures are made in. The portable-anymap reader overflows an int on a long number in its
// header, and the JPEG reader writes past its Huffman table on a table of too many codes
// (both found by fuzzing): those two and the Photoshop, Softimage and HDR readers are left
// out. JPEG goes to libjpeg-turbo instead (JpegDecoder).
#define STBI_NO_STDIO
#define STBI_NO_JPEG
#define STBI_NO_PNM
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_HDR
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// stb_image takes the length of its input as an int.
constexpr size_t kMaxBytes = static_cast<size_t>(std::numeric_limits<int>::max());

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// stb_image copies a PNG's first data chunk into a buffer it has not made yet when that
// chunk is empty (memcpy from a null pointer, undefined behaviour). An empty data chunk
// carries nothing, so the PNG is decoded without its empty ones; other bytes, and files
// that are not PNG, stay as they are.
std::vector<uint8_t> WithoutEmptyPngDataChunks(const std::vector<uint8_t>& bytes, bool& changed) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    changed = false;
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return {};
    std::vector<uint8_t> kept(bytes.begin(), bytes.begin() + 8);
    size_t at = 8;
    while (bytes.size() - at >= 8) {  // a chunk's length and type
        const size_t length = (size_t{bytes[at]} << 24) | (size_t{bytes[at + 1]} << 16) | (size_t{bytes[at + 2]} << 8) |
                              size_t{bytes[at + 3]};
        if (length == 0 && std::equal(bytes.begin() + at + 4, bytes.begin() + at + 8, "IDAT")) {
            changed = true;  // left out, with its checksum or what there is of it
            at = std::min(bytes.size(), at + 12);
            continue;
        }
        if (bytes.size() - at < 12 || length > bytes.size() - at - 12) break;  // cut short: the decoder says so
        kept.insert(kept.end(), bytes.begin() + at, bytes.begin() + at + 12 + length);
        at += 12 + length;
    }
    kept.insert(kept.end(), bytes.begin() + at, bytes.end());
    return kept;
}

// The size a PNG's header (its first chunk, IHDR) claims, so a picture too large to decode
// is refused by its size: stb_image refuses one of over 2^30 bytes only as "unknown image type".
bool PngHeaderSize(const std::vector<uint8_t>& bytes, long long& width, long long& height) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR"))
        return false;
    auto word = [&](size_t at) {
        return (static_cast<long long>(bytes[at]) << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    width = word(16);
    height = word(20);
    return true;
}

std::string TooLarge(long long width, long long height, int limit) {
    return "Cannot decode texture: " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
           std::to_string(limit) + " pixels a side";
}

// stb_image leaves its reason unset (null or empty) on some failures of a cut-short file.
std::string DecoderReason() {
    const char* reason = stbi_failure_reason();
    return reason && *reason ? reason : "not a picture the decoder can read";
}

// A PNG ends with its IEND chunk and a JPEG with its end-of-image marker: a download that
// stopped early misses them, found without decoding a pixel. Other formats are not checked.
bool EndsWhole(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr uint8_t kPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    if (bytes.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin()))
        return bytes.size() >= 20 && std::equal(kPngEnd, kPngEnd + 12, bytes.end() - 12);
    if (JpegDecoder::IsJpeg(bytes)) return bytes[bytes.size() - 2] == 0xFF && bytes.back() == 0xD9;
    return true;
}

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

namespace {

// The checks of a picture's header, before any pixel is decoded: what it is, its size within
// `limit` pixels a side.
bool ReadHeader(const std::vector<uint8_t>& bytes, int limit, int& width, int& height, std::string* error) {
    if (bytes.empty()) {
        SetError(error, "Cannot decode texture: no data");
        return false;
    }
    if (bytes.size() > kMaxBytes) {
        SetError(error, "Cannot decode texture: data too large");
        return false;
    }
    if (JpegDecoder::IsJpeg(bytes)) {
        const JpegDecoder::Result jpeg = JpegDecoder::Inspect(bytes, limit);
        if (!jpeg.error.empty()) {
            SetError(error, "Cannot decode texture: " + jpeg.error);
            return false;
        }
        width = jpeg.width;
        height = jpeg.height;
        return true;
    }
    long long pngWidth = 0, pngHeight = 0;
    if (PngHeaderSize(bytes, pngWidth, pngHeight) && (pngWidth > limit || pngHeight > limit)) {
        SetError(error, TooLarge(pngWidth, pngHeight, limit));
        return false;
    }
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        SetError(error, "Cannot decode texture: " + DecoderReason());
        return false;
    }
    if (width <= 0 || height <= 0) {  // a header may claim no pixels at all
        SetError(error, "Cannot decode texture: the picture has no pixels");
        return false;
    }
    if (width > limit || height > limit) {
        SetError(error, TooLarge(width, height, limit));
        return false;
    }
    return true;
}

}  // namespace

bool Texture2D::Inspect(const std::vector<uint8_t>& bytes, int maxSide, int* width, int* height, std::string* error) {
    const int limit = maxSide > 0 ? std::min(maxSide, kMaxDimension) : kMaxDimension;
    int w = 0, h = 0;
    if (!ReadHeader(bytes, limit, w, h, error)) return false;
    if (!EndsWhole(bytes)) {
        SetError(error, "Cannot decode texture: the file is cut short");
        return false;
    }
    if (width) *width = w;
    if (height) *height = h;
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
    return Decode(bytes, 0, error);
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::vector<uint8_t>& original, int maxSide, std::string* error) {
    bool changed = false;
    const std::vector<uint8_t> cleaned = WithoutEmptyPngDataChunks(original, changed);
    const std::vector<uint8_t>& bytes = changed ? cleaned : original;
    // Keeps a hostile image header from asking for gigabytes.
    const int limit = maxSide > 0 ? std::min(maxSide, kMaxDimension) : kMaxDimension;
    if (JpegDecoder::IsJpeg(bytes) && bytes.size() <= kMaxBytes) {
        JpegDecoder::Result jpeg = JpegDecoder::Decode(bytes, limit);
        if (!jpeg.error.empty()) {
            SetError(error, "Cannot decode texture: " + jpeg.error);
            return nullptr;
        }
        return std::shared_ptr<Texture2D>(new Texture2D(jpeg.width, jpeg.height, std::move(jpeg.pixels)));
    }
    int width = 0, height = 0;
    if (!ReadHeader(bytes, limit, width, height, error)) return nullptr;
    const auto size = static_cast<int>(bytes.size());
    int channels = 0;
    const int headerWidth = width, headerHeight = height;
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (!decoded) {
        SetError(error, "Cannot decode texture: " + DecoderReason());
        return nullptr;
    }
    if (width != headerWidth || height != headerHeight) {  // the limits were checked on the header's size
        stbi_image_free(decoded);
        SetError(error, "Cannot decode texture: its pixels do not match its header");
        return nullptr;
    }
    std::vector<uint8_t> pixels(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, std::move(pixels)));
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& path, std::string* error) {
    std::string reason;
    std::shared_ptr<Texture2D> texture;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = "Cannot open file";
    } else {
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (file.bad())
            reason = "Cannot read file";
        else
            texture = Decode(bytes, &reason);
    }
    if (!texture) {
        Logger::Warning("Texture load failed: " + path.string() + ": " + reason);
        SetError(error, std::move(reason));
    }
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, Color color) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        Logger::Warning("Texture create failed: invalid size " + std::to_string(width) + "x" +
                        std::to_string(height));
        return nullptr;
    }
    const uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, std::move(pixels)));
}

Color Texture2D::GetPixel(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
