/*
 * Tests turning PNG and JPEG bytes into RGBA textures, including the refusal of damaged, foreign
 * or oversized input. Pictures are encoded in memory from generated pixels, so a lossless result
 * can be compared byte for byte and a lossy one within a tolerance. Broken inputs are made by
 * patching or cutting those encoded bytes. Decode and Inspect report a failure through an error
 * string, and the size tests hold both to the same wording.
 */
#include "core/graphics/texture2d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <unistd.h>

#include "core/system/logger.h"
#include "tests/support/jpeg_writer.h"
#include "tests/support/png_writer.h"

namespace engine {

namespace {

// Every pixel different, so a swapped channel, row or column shows.
std::vector<uint8_t> Gradient(int width, int height) {
    // Pixels are RGBA, four bytes each, row by row from y = 0. The casts wrap: x = 29 gives 261,
    // stored as 5. Alpha falls with x, so a decoder that drops it is noticed too.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 7),
                                         static_cast<uint8_t>(x + y), static_cast<uint8_t>(255 - x)});
    return pixels;
}

// Owns one file for the length of a test and deletes it at the end. The process id and test name
// in the path keep parallel runs apart. It can be made only while a test is running, because it
// asks GoogleTest for the current one.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("texture2d_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png")) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anyone opens path().
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The PNG with an empty data chunk after its header chunk, and, when `keep` is given, only
// that many bytes after the empty chunk's type.
std::vector<uint8_t> WithEmptyDataChunk(std::vector<uint8_t> png, std::optional<size_t> keep = std::nullopt) {
    // A whole PNG chunk without data takes 12 bytes: a length of zero, the type and a checksum.
    const uint8_t emptyData[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    // The header chunk's 25 bytes are 4 of length, 4 of type, 13 of data and 4 of checksum.
    const auto at = png.begin() + 8 + 25;  // the signature and the header chunk
    png.insert(at, std::begin(emptyData), std::end(emptyData));
    // The second 8 is the empty chunk's length and type. With keep = 3 the file ends after 44
    // bytes, one short of a complete checksum.
    if (keep) png.resize(8 + 25 + 8 + *keep);
    return png;
}

}  // namespace

TEST(Texture2DTest, DecodesPngPixelsExactly) {
    // Wider than one deflate block, so multi-block streams are read too.
    const int width = 130, height = 140;
    // That is 130 * 140 * 4 = 72,800 bytes, while a stored deflate block holds at most 65,535.
    const auto pixels = Gradient(width, height);
    std::string error;
    auto texture = Texture2D::Decode(test::EncodePng(width, height, pixels), &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), width);
    EXPECT_EQ(texture->height(), height);
    EXPECT_EQ(texture->pixels(), pixels);
    // By Gradient's formulas, x = 2 and y = 1 give 2 * 9, 1 * 7, 2 + 1 and 255 - 2.
    EXPECT_EQ(texture->GetPixel(2, 1), Color(18 / 255.0f, 7 / 255.0f, 3 / 255.0f, 253 / 255.0f));
}

// A data chunk may be empty; the decoder once copied from a buffer it had not made yet when
// the first one was (found by fuzzing, fuzz/regressions/picture/).
TEST(Texture2DTest, APngWithAnEmptyFirstDataChunkDecodes) {
    const auto pixels = Gradient(3, 2);
    std::string error;
    auto texture = Texture2D::Decode(WithEmptyDataChunk(test::EncodePng(3, 2, pixels)), &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->pixels(), pixels);
}

TEST(Texture2DTest, BadBytesFailWithAReason) {
    auto png = test::EncodePng(4, 4, Gradient(4, 4));
    // Kept whole here and cut in the table, so those cases start like real pictures and fail only
    // further in.
    auto jpeg = test::EncodeJpeg(16, 16, Gradient(16, 16));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not an image", {'h', 'e', 'l', 'l', 'o'}},
        {"a JPEG with a Huffman table of too many codes (found by fuzzing)", {0xFF, 0xD8, 0xFF, 0xC4, 0x31, 0xC0, 0x01, 0x01, 'f', 'a', 'l', 's', 'e'}},
        {"a JPEG cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 200)},
        {"a portable anymap, a format left out (found by fuzzing)", {'P', '6', ' ', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9'}},
        {"cut short after an empty data chunk (found by fuzzing)", WithEmptyDataChunk(png, 3)},
        {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Texture2D::Decode(c.bytes, &error), nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix; the next check asks for a reason after it.
        EXPECT_EQ(error.rfind("Cannot decode texture: ", 0), 0u) << error;
        EXPECT_GT(error.size(), std::string("Cannot decode texture: ").size());
    }
}

// Four flat quarters, so a lossy encoding keeps each colour to within a few steps.
std::vector<uint8_t> Quarters(int side) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Blue is 180 in the two quarters on the main diagonal and 60 in the others, so
            // neighbouring quarters differ in two channels and a swapped side or channel shows.
            const bool right = x >= side / 2, low = y >= side / 2;
            pixels.insert(pixels.end(), {static_cast<uint8_t>(right ? 230 : 20), static_cast<uint8_t>(low ? 200 : 40),
                                         static_cast<uint8_t>(right == low ? 180 : 60), 255});
        }
    return pixels;
}

TEST(Texture2DTest, JpegPicturesDecodeBaselineAndProgressive) {
    const std::vector<uint8_t> pixels = Quarters(32);
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        std::string error;
        // The limit of 64 is above the picture's 32 pixels a side, so size plays no part in the
        // result.
        auto texture = Texture2D::Decode(test::EncodeJpeg(32, 32, pixels, progressive), 64, &error);
        ASSERT_NE(texture, nullptr) << error;
        EXPECT_EQ(texture->width(), 32);
        EXPECT_EQ(texture->height(), 32);
        ASSERT_EQ(texture->pixels().size(), pixels.size());
        // One point in each quarter, well away from the borders at 16, where lossy coding blends
        // colours.
        for (int y : {4, 27})
            for (int x : {4, 27}) {
                // Offset of the pixel's first byte: x = 4, y = 27 gives (27 * 32 + 4) * 4 = 3472.
                const size_t at = (static_cast<size_t>(y) * 32 + x) * 4;
                for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(texture->pixels()[at + c], pixels[at + c], 6) << x << "," << y;
                // JPEG carries no alpha, so the decoder has to fill it in.
                EXPECT_EQ(texture->pixels()[at + 3], 255) << "opaque";
            }
    }
}

// A picture's header claiming more than the limit is refused by its size, whatever the
// format, before a pixel is decoded.
TEST(Texture2DTest, APictureTooLargeIsRefusedByItsSize) {
    // The CRC-32 that PNG uses, one bit at a time. Subtracting the low bit from zero gives a mask
    // of all ones or all zeros, so the polynomial is applied only when that bit was set.
    auto crc = [](const uint8_t* data, size_t size) {
        uint32_t value = 0xFFFFFFFFu;
        for (size_t i = 0; i < size; ++i) {
            value ^= data[i];
            for (int bit = 0; bit < 8; ++bit) value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
        }
        return ~value;
    };
    // Writes the highest byte first, the order both formats use: 40000 in four bytes is 00 00 9C
    // 40.
    auto put = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value, int width) {
        for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
    };
    // A whole PNG of 40000 x 40000: its header chunk says so, with a right checksum.
    std::vector<uint8_t> png = test::EncodePng(4, 4, Gradient(4, 4));
    // The width sits after the 8-byte signature and the chunk's 4-byte length and 4-byte type; the
    // height follows at 20.
    put(png, 16, 40000, 4);
    put(png, 20, 40000, 4);
    // The checksum covers the type and the 13 data bytes, 17 from offset 12, so it must be
    // computed after both sizes are patched. Otherwise the picture could be refused for its
    // checksum and not its size.
    put(png, 29, crc(png.data() + 12, 17), 4);
    // A JPEG whose frame header says 40000 x 30000.
    std::vector<uint8_t> jpeg = test::EncodeJpeg(16, 16, Gradient(16, 16));
    // Starts behind the two-byte start marker and looks for 0xFF 0xC0, the baseline frame header.
    size_t frame = 2;
    while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xFF && jpeg[frame + 1] == 0xC0)) ++frame;
    // Makes sure a header was found; the writes below reach frame + 8.
    ASSERT_LT(frame + 9, jpeg.size());
    // Marker, length and precision take five bytes. JPEG then stores the height before the width,
    // the reverse of PNG.
    put(jpeg, frame + 5, 30000, 2);
    put(jpeg, frame + 7, 40000, 2);
    const struct {
        const char* name;
        // A reference, so the table does not copy the pictures. The third case binds a temporary,
        // which lives as long as the array because the array is initialised with braces.
        const std::vector<uint8_t>& bytes;
        int limit;
        const char* reason;
    } cases[] = {
        {"PNG", png, 0, "40000x40000 is larger than 16384 pixels a side"},
        {"JPEG", jpeg, 0, "40000x30000 is larger than 16384 pixels a side"},
        {"JPEG under the caller's limit", test::EncodeJpeg(300, 20, Gradient(300, 20)), 256, "300x20 is larger than 256 pixels a side"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // A limit of 0 leaves the built-in maximum of 16384 in force, as the expected reasons
        // show; 256 lowers it for the last case.
        EXPECT_EQ(Texture2D::Decode(c.bytes, c.limit, &error), nullptr);
        EXPECT_EQ(error, std::string("Cannot decode texture: ") + c.reason);
        std::string inspected;
        EXPECT_FALSE(Texture2D::Inspect(c.bytes, c.limit, nullptr, nullptr, &inspected));
        EXPECT_EQ(inspected, error) << "the header is checked the same way without decoding";
    }
}

TEST(Texture2DTest, InspectingGivesTheSizeAndRefusesAFileCutShort) {
    const std::vector<uint8_t> png = test::EncodePng(7, 5, Gradient(7, 5));
    const std::vector<uint8_t> jpeg = test::EncodeJpeg(24, 16, Gradient(24, 16));
    // Dropping three bytes leaves the header, and with it the size, intact, so a refusal shows
    // that Inspect also looks at the end of the file.
    auto cut = [](const std::vector<uint8_t>& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end() - 3); };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int width, height;  // 0: refused
        const char* reason;
    } cases[] = {
        {"PNG", png, 7, 5, ""},
        {"JPEG", jpeg, 24, 16, ""},
        {"PNG cut short", cut(png), 0, 0, "Cannot decode texture: the file is cut short"},
        {"JPEG cut short", cut(jpeg), 0, 0, "Cannot decode texture: the file is cut short"},
        {"not a picture", std::vector<uint8_t>(64, 'x'), 0, 0, "Cannot decode texture: unknown image type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int width = 0, height = 0;
        std::string error;
        EXPECT_EQ(Texture2D::Inspect(c.bytes, 64, &width, &height, &error), c.width > 0);
        // A refused picture must leave the sizes at 0, so a caller does not pick up numbers from a
        // damaged file.
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(error, c.reason);
    }
}

TEST(Texture2DTest, LoadsFromFileAndLogsAMissingOne) {
    const auto pixels = Gradient(5, 3);
    TempFile file(test::EncodePng(5, 3, pixels));
    std::string error;
    auto texture = Texture2D::LoadFromFile(file.path(), &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->pixels(), pixels);

    LogCapture capture;
    // A path next to the existing file, with a suffix that nothing in this test creates.
    const auto missing = file.path().string() + ".missing";
    EXPECT_EQ(Texture2D::LoadFromFile(missing, &error), nullptr);
    EXPECT_EQ(error, "Cannot open file");
    // The error string gives the cause alone; the log line is where the path has to appear.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, missing));
}

TEST(Texture2DTest, CreateFillsWithTheColour) {
    auto texture = Texture2D::Create(3, 2, Color(1, 0.5f, 0, 0.25f));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // Channels are scaled by 255 and rounded to the nearest: 0.5 gives 127.5, stored as 128, and
    // 0.25 gives 63.75, stored as 64.
    const uint8_t pixel[] = {255, 128, 0, 64};
    std::vector<uint8_t> expected(6 * 4);
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = pixel[i % 4];
    EXPECT_EQ(texture->pixels(), expected);

    LogCapture capture;
    EXPECT_EQ(Texture2D::Create(0, 4, Color::white()), nullptr);
    EXPECT_EQ(Texture2D::Create(4, -1, Color::white()), nullptr);
    // One warning for the zero width and one for the negative height; neither size yields a
    // texture.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

}  // namespace engine
