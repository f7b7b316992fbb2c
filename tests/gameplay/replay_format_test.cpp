/*
 * Checks that a recorded run written as text reads back bit for bit, and that text which is
 * damaged, mislabelled or of a wrong version is refused with a reason. Each test starts from a
 * fresh Sample(), so no state passes between them. The run goes through Write() to text and back
 * through Replay::Read(), which gives either a replay or an error text. Several tests edit the
 * written text by searching for exact pieces of it, so the values in Sample(), the text layout and
 * those pieces must change together.
 */
#include "core/input/key_code.h"
#include "gameplay/replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace game {
namespace {

// Sets nothing but the real time the frame took, so the rest stays at its defaults.
engine::InputFrame Frame(double delta) {
    engine::InputFrame frame;
    frame.realDeltaSeconds = delta;
    return frame;
}

// Gives a float's bytes for comparing, because == takes -0 and 0 for equal and would miss a lost
// sign. Copying through memcpy is the well-defined way to read them.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A run with a bit of everything the input can hold, in values that print badly in decimal.
Replay Sample() {
    Replay replay;
    replay.gameVersion = "0.1.0 beta";
    replay.mode = "parking";
    replay.level = 7;
    replay.levelCheck = "0123456789abcdef";
    replay.seed = 4294967295u;
    replay.screenWidth = 1280;
    replay.screenHeight = 720;
    replay.clock.time = 12.0 / 7;
    replay.clock.fixedAccumulator = 0.1 / 3;
    replay.clock.frameCount = 345;
    replay.clock.timeScale = 0.5f;
    replay.preferences["Coins"] = 1234;
    replay.preferences["Volume"] = 0.3f;
    // A comma, a percent sign, an equals sign and spaces, which a text format could take for its
    // own punctuation.
    replay.preferences["Player Name"] = std::string("Ann, 100% = me");
    replay.preferences["Empty"] = std::string();
    engine::InputFrame held = Frame(1.0 / 60);
    held.keys.assign(static_cast<size_t>(engine::KeyCode::Count), 0);
    held.keys[static_cast<size_t>(engine::KeyCode::UpArrow)] = 3;
    held.keys[static_cast<size_t>(engine::KeyCode::Space)] = 6;
    held.pointer = {0.1f, 719.9f};
    held.touches.push_back({2, {1.f / 3, 2}, {0.25f, -0.5f}, engine::TouchPhase::Moved});
    held.axes["Steer Wheel"] = -1.f / 3;
    held.acceleration = {0.1f, -0.2f, -0.97f};
    held.accelerometerFed = true;
    held.gamepad.connected = true;
    held.gamepad.sticks[0] = {0.7f, -0.3f};
    held.gamepad.triggers[1] = 0.9f;
    engine::InputFrame still = held;
    still.keys[static_cast<size_t>(engine::KeyCode::UpArrow)] = 1;
    still.keys[static_cast<size_t>(engine::KeyCode::Space)] = 0;
    // Each frame's previousPointer is the pointer of the frame before it; without this line the
    // still frames would break that chain.
    still.previousPointer = still.pointer;
    engine::InputFrame moved = still;
    moved.pointer = {5, 6};
    moved.axes.erase("Steer Wheel");
    moved.touches.clear();
    moved.realDeltaSeconds = 0.0171;
    // Six frames: the three still ones are written as one full frame and a *2, so the text has
    // five entries for six frames.
    replay.frames = {Frame(1.0 / 60), held, still, still, still, moved};
    replay.end = {"complete", 1334, 41.0 / 3, {-60.123f, 0.5f, 1e-7f}, {0.1f, 0.2f, 0.3f, 0.927f}};
    // The -0 and the tiny 1e-30 are values that rounding or a short decimal print would lose.
    replay.poses = {{0, {1.f / 3, -0.f, 1e-30f}, {0, 0.7071068f, 0, 0.7071068f}},
                    {0.1 / 3, {-123456.789f, 2, 3}, {0.1f, 0.2f, 0.3f, 0.927f}}};
    replay.zones = {4.0 / 3, 10.0 / 3};
    return replay;
}

TEST(ReplayFormat, WrittenRunReadsBackToTheBit) {
    const Replay written = Sample();
    const std::string text = written.Write();
    std::string error;
    const auto read = Replay::Read(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->gameVersion, written.gameVersion);
    EXPECT_EQ(read->mode, "parking");
    EXPECT_EQ(read->level, 7);
    EXPECT_EQ(read->seed, 4294967295u);
    EXPECT_EQ(read->clock.time, written.clock.time);
    EXPECT_EQ(read->clock.fixedAccumulator, written.clock.fixedAccumulator);
    EXPECT_EQ(read->clock.frameCount, 345);
    EXPECT_EQ(read->preferences, written.preferences);
    ASSERT_EQ(read->frames.size(), written.frames.size());
    for (size_t i = 0; i < written.frames.size(); ++i) {
        const engine::InputFrame& a = read->frames[i];
        const engine::InputFrame& b = written.frames[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(a.realDeltaSeconds, b.realDeltaSeconds);
        // The key lists may differ in length and still mean the same: a key past the end counts as
        // 0.
        for (size_t k = 0; k < static_cast<size_t>(engine::KeyCode::Count); ++k)
            EXPECT_EQ(k < a.keys.size() ? a.keys[k] : 0, k < b.keys.size() ? b.keys[k] : 0) << "key " << k;
        EXPECT_EQ(a.pointer, b.pointer);
        EXPECT_EQ(a.previousPointer, b.previousPointer);
        ASSERT_EQ(a.touches.size(), b.touches.size());
        for (size_t t = 0; t < a.touches.size(); ++t) {
            EXPECT_EQ(a.touches[t].position, b.touches[t].position);
            EXPECT_EQ(a.touches[t].deltaPosition, b.touches[t].deltaPosition);
            EXPECT_EQ(a.touches[t].phase, b.touches[t].phase);
        }
        EXPECT_EQ(a.axes, b.axes);
        EXPECT_EQ(a.acceleration, b.acceleration);
        EXPECT_EQ(a.accelerometerFed, b.accelerometerFed);
        EXPECT_EQ(a.gamepad.connected, b.gamepad.connected);
        EXPECT_EQ(a.gamepad.sticks[0], b.gamepad.sticks[0]);
        EXPECT_EQ(a.gamepad.triggers[1], b.gamepad.triggers[1]);
    }
    EXPECT_EQ(Bits(read->end.position.z), Bits(written.end.position.z));
    EXPECT_EQ(read->end.gameSeconds, written.end.gameSeconds);
    EXPECT_EQ(read->end.DifferenceFrom(written.end), "");
    ASSERT_EQ(read->poses.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read->poses[i].seconds, written.poses[i].seconds);
        EXPECT_EQ(Bits(read->poses[i].position.x), Bits(written.poses[i].position.x));
        EXPECT_EQ(Bits(read->poses[i].position.y), Bits(written.poses[i].position.y)) << "-0 stays -0";
        EXPECT_EQ(Bits(read->poses[i].position.z), Bits(written.poses[i].position.z));
        EXPECT_EQ(read->poses[i].rotation, written.poses[i].rotation);
    }
    EXPECT_EQ(read->zones, written.zones);
    // The three frames alike take one line.
    EXPECT_NE(text.find("\n*2\n"), std::string::npos) << text;
}

TEST(ReplayFormat, AVersionOneFileStillPlaysAndHasNoPath) {
    Replay older = Sample();
    // With no poses and no zones the written text holds nothing that is new in version 2, so
    // changing the header is enough.
    older.poses.clear();
    older.zones.clear();
    std::string text = older.Write();
    // The 9 covers the word, the space, the digit and the line break of the header.
    text.replace(text.find("replay 2\n"), 9, "replay 1\n");
    std::string error;
    const auto read = Replay::Read(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->frames.size(), older.frames.size());
    EXPECT_TRUE(read->poses.empty());
    // What only version 2 has is not taken from a file that says it is version 1.
    const std::string withPath = Sample().Write();
    std::string mislabelled = withPath;
    mislabelled.replace(mislabelled.find("replay 2\n"), 9, "replay 1\n");
    EXPECT_FALSE(Replay::Read(mislabelled, error));
    EXPECT_NE(error.find("cannot read 'zone'"), std::string::npos) << error;
}

TEST(ReplayFormat, AnEndOffByOneBitIsADifference) {
    const ReplayEnd recorded = Sample().end;
    ReplayEnd played = recorded;
    // The next float towards zero: near 60, neighbouring floats lie 2^-18 apart, about 0.0000038.
    played.position.x = std::nextafter(played.position.x, 0.0f);
    EXPECT_NE(played.DifferenceFrom(recorded).find("the vehicle stands elsewhere"), std::string::npos);
    // Starts again from the recorded end, so the position no longer differs and the full text can
    // be compared.
    played = recorded;
    played.result = "fail";
    played.coins = 1234;
    EXPECT_EQ(played.DifferenceFrom(recorded), "the result is fail, recorded complete; the coins are 1234, recorded 1334");
}

TEST(ReplayFormat, DamagedOrForeignFilesAreRefusedWithTheReason) {
    const std::string good = Sample().Write();
    // Replaces the first place where `from` occurs. If Write() stops producing that piece, find
    // gives npos and replace throws, so an outdated case fails instead of testing an undamaged
    // file.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The sample's six frames are written in the order one, one, one, *2, one. Announcing 4 fails
    // at the *2, as 3 + 2 is 5; announcing 5 is filled by it and leaves a frame over; announcing 7
    // runs out at 6. The pose case sets the second time to 0, equal to the first, so equal times
    // are out of order too.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "this is not a Shuttle Trails replay"},
        {"hello\n", "this is not a Shuttle Trails replay"},
        {replaced("replay 2\n", "replay 3\n"), "this replay is in format version 3; this game plays versions 1 to 2 only"},
        {replaced("replay 2\n", "replay 0\n"), "this replay is in format version 0; this game plays versions 1 to 2 only"},
        {replaced("pose 0x1.1111111111111p-5", "pose 0x0p+0"), "a pose out of time order"},
        {replaced(" 0.707106829 0 0.707106829", " 0.707106829 nan 0.707106829"), "a bad pose"},
        {replaced("zone 0x1.5555555555555p+0", "zone -1"), "a bad zone time"},
        {good.substr(0, good.find("end ")), "the replay ends early"},
        {replaced("frames 6", "frames 7"), "fewer frames than announced"},
        {replaced("frames 6", "frames 4"), "a bad run of frames: *2"},
        {replaced("frames 6", "frames 5"), "more frames than announced"},
        {replaced("kUpArrow=3", "kNoSuchKey=3"), "cannot read 'kNoSuchKey=3'"},
        {replaced("kUpArrow=3", "kUpArrow=9"), "cannot read 'kUpArrow=9'"},
        {replaced("level parking 7", "level flying 7"), "a bad level"},
        {replaced("seed 4294967295", "seed 4294967296"), "a bad seed"},
        {good + "more\n", "something after the end"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::Read(c.text, error)) << c.reason;
        // The reason need only occur within the error, which may say more around it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error << "\nwanted: " << c.reason;
    }
}

}  // namespace
}  // namespace game
