/*
 * Checks that textures decode from PNG bytes or a file with exact pixels, that unusable input
 * gives null and a reason, and that a texture can be filled with one colour. Gradient makes the
 * pixels, the PNG writer encodes them, and the decoded result must equal the original bytes, four
 * to a pixel in red, green, blue, alpha order and row by row. Damaged inputs are made by editing a
 * good PNG.
 */
#include "core/texture2d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <unistd.h>

#include "core/logger.h"
#include "tests/support/png_writer.h"

namespace engine {

namespace {

// Every pixel different, so a swapped channel, row or column shows.
std::vector<uint8_t> Gradient(int width, int height) {
    // The casts wrap at 256, so x = 29 gives red 261 - 256 = 5; alpha falls by one per column and
    // still tells such columns apart.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 7),
                                         static_cast<uint8_t>(x + y), static_cast<uint8_t>(255 - x)});
    return pixels;
}

// Holds bytes in a file for the length of a scope. The process id and test name keep parallel runs
// apart, but two of these alive in one test would share a path.
class TempFile {
public:
    explicit TempFile(const std::vector<uint8_t>& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("texture2d_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png")) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test opens the path.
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
    // A PNG chunk is a length, a type, the data and a checksum of four bytes, so one without data
    // takes twelve bytes.
    const uint8_t emptyData[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    // The header chunk holds 13 data bytes, which makes 4 + 4 + 13 + 4 = 25. The insert below
    // invalidates this iterator.
    const auto at = png.begin() + 8 + 25;  // the signature and the header chunk
    png.insert(at, std::begin(emptyData), std::end(emptyData));
    // With keep = 3 the result is 8 + 25 + 8 + 3 = 44 bytes, which ends one byte short of the
    // empty chunk's checksum.
    if (keep) png.resize(8 + 25 + 8 + *keep);
    return png;
}

}  // namespace

TEST(Texture2DTest, DecodesPngPixelsExactly) {
    // Wider than one deflate block, so multi-block streams are read too.
    const int width = 130, height = 140;
    // 130 x 140 x 4 is 72800 bytes, more than the 65535 that one stored deflate block can hold.
    const auto pixels = Gradient(width, height);
    std::string error;
    auto texture = Texture2D::Decode(test::EncodePng(width, height, pixels), &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), width);
    EXPECT_EQ(texture->height(), height);
    EXPECT_EQ(texture->pixels(), pixels);
    // From Gradient at x = 2, y = 1: 2 * 9, 1 * 7, 2 + 1 and 255 - 2, each scaled to the range 0
    // to 1.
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
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not an image", {'h', 'e', 'l', 'l', 'o'}},
        {"a JPEG, a format left out (found by fuzzing)", {0xFF, 0xD8, 0xFF, 0xC4, 0x31, 0xC0, 0x01, 0x01, 'f', 'a', 'l', 's', 'e'}},
        {"a portable anymap, a format left out (found by fuzzing)", {'P', '6', ' ', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9', '9'}},
        {"cut short after an empty data chunk (found by fuzzing)", WithEmptyDataChunk(png, 3)},
        {"truncated PNG", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Texture2D::Decode(c.bytes, &error), nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix; the size check below then demands a reason after it.
        EXPECT_EQ(error.rfind("Cannot decode texture: ", 0), 0u) << error;
        EXPECT_GT(error.size(), std::string("Cannot decode texture: ").size());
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
    // Built from a path that does exist, so only the added suffix makes the file missing.
    const auto missing = file.path().string() + ".missing";
    EXPECT_EQ(Texture2D::LoadFromFile(missing, &error), nullptr);
    EXPECT_EQ(error, "Cannot open file");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, missing));
}

TEST(Texture2DTest, CreateFillsWithTheColour) {
    auto texture = Texture2D::Create(3, 2, Color(1, 0.5f, 0, 0.25f));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 3);
    EXPECT_EQ(texture->height(), 2);
    // Channels are rounded, not cut off: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 = 63.75 gives
    // 64.
    const uint8_t pixel[] = {255, 128, 0, 64};
    std::vector<uint8_t> expected(6 * 4);
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = pixel[i % 4];
    EXPECT_EQ(texture->pixels(), expected);

    LogCapture capture;
    // A zero or negative side gives null and one warning, hence two warnings for the two calls.
    EXPECT_EQ(Texture2D::Create(0, 4, Color::white()), nullptr);
    EXPECT_EQ(Texture2D::Create(4, -1, Color::white()), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
}

}  // namespace engine
