/*
 * Turns a Replay into text, one thing a line, and back, so that its numbers read back exactly.
 * Write puts out the header lines, then the frames, each as a difference from the one before, then
 * the end. Read applies those differences in the same order to a frame that starts out default,
 * just as the one in Write does. The writing and reading helpers come in pairs that must change
 * together, since field order and word counts are agreed only between them. Values are compared
 * bit by bit, so a replayed end can be checked exactly against the recorded one.
 */
#include "gameplay/replay.h"

#include "core/input/key_code.h"
#include "core/input/key_names.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace game {

namespace {

// Numbers are written in C's hexadecimal float notation, so they read back to the bit.
std::string Hex(double value) {
    // The longest finite double, such as -0x1.fffffffffffffp+1023, takes 24 characters, so the
    // text is not cut. A float passed in widens to double without change.
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Accepts a number only if it takes up the whole text: "1.5" passes, "1.5x" and "" fail. strtod
// reads hexadecimal and decimal notation alike, so this serves the output of both Hex and Exact.
// `out` may already be overwritten when it fails.
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Goes through double, which holds a float exactly, so a value Hex wrote from a float narrows back
// to the same float. `out` is left alone when the text is refused.
bool ParseFloat(const std::string& text, float& out) {
    double value = 0;
    if (!ParseDouble(text, value)) return false;
    out = static_cast<float>(value);
    return true;
}

// Shorter than hexadecimal and still exact for a float: nine significant digits read back to the bit.
std::string Exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Base 10 only, with the whole-text rule of ParseDouble. strtoll clamps a number outside its range
// rather than failing, so a limit has to be tested by the caller.
bool ParseLong(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// Names and strings go in one word: '%', spaces, '=', ',' and control bytes as %XX.
std::string Escape(std::string_view text) {
    std::string out;
    // Read as unsigned, since with a signed char the bytes of UTF-8 text would be negative, pass
    // the `<= ' '` test and be escaped too. "a b=1" becomes "a%20b%3D1".
    for (unsigned char c : text) {
        if (c <= ' ' || c == '%' || c == '=' || c == ',' || c == 127) {
            // Room for '%', two hexadecimal digits and the closing null.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Undoes Escape. It fails on an escape that is cut short or not hexadecimal, and `out` then holds
// the part decoded so far.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "a%2" the '%' is at 1, and 1 + 2 reaches the
        // size 3, so it is refused.
        if (i + 2 >= text.size()) return false;
        const std::string code(text.substr(i + 1, 2));
        char* end = nullptr;
        const long value = std::strtol(code.c_str(), &end, 16);
        if (!end || *end != '\0' || code.size() != 2) return false;
        out += static_cast<char>(value);
        i += 2;
    }
    return true;
}

// With a space as separator empty words are dropped, so repeated or trailing spaces do not matter.
// With another separator they are kept: "1,,2" gives three parts and "1," gives two, so a missing
// number shows up as a part that cannot be parsed instead of shifting the ones after it.
std::vector<std::string> Words(const std::string& line, char separator = ' ') {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == separator) {
            if (!word.empty() || separator != ' ') words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty() || (separator != ' ' && !line.empty())) words.push_back(word);
    return words;
}

// Compares representations, not values: 0.0 and -0.0 differ, and a NaN equals itself when its bits
// are the same. With == the sign of a zero could get lost, and an unchanged NaN would be written
// as a change on each frame.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(engine::Vector2 a, engine::Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
bool SameBits(engine::Vector3 a, engine::Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

std::string Pair(engine::Vector2 v) { return Hex(v.x) + "," + Hex(v.y); }

// Fails unless the text holds exactly `count` numbers split by commas; `out` must have room for
// them.
bool ParseFloats(const std::string& text, float* out, size_t count) {
    const std::vector<std::string> parts = Words(text, ',');
    if (parts.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!ParseFloat(parts[i], out[i])) return false;
    return true;
}

// Order counts: the same fingers in another order are a change, and the whole list is then written
// again.
bool SameTouches(const std::vector<engine::Touch>& a, const std::vector<engine::Touch>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].fingerId != b[i].fingerId || a[i].phase != b[i].phase || !SameBits(a[i].position, b[i].position) ||
            !SameBits(a[i].deltaPosition, b[i].deltaPosition))
            return false;
    return true;
}

bool SamePad(const engine::GamepadState& a, const engine::GamepadState& b) {
    return a.connected == b.connected && SameBits(a.sticks[0], b.sticks[0]) && SameBits(a.sticks[1], b.sticks[1]) &&
           SameBits(a.triggers[0], b.triggers[0]) && SameBits(a.triggers[1], b.triggers[1]);
}

// An index past the end reads as no bits set, so arrays of different lengths compare as if the
// shorter one were filled up with zeros.
uint8_t BitsAt(const std::vector<uint8_t>& bits, size_t i) { return i < bits.size() ? bits[i] : 0; }

// One letter says which buttons: k keys (by name), m mouse, g pad (by number).
void ButtonChanges(std::string& line, char letter, const std::vector<uint8_t>& now, const std::vector<uint8_t>& before) {
    // Goes up to the longer of the two, so a button that was set before and lies past the end of a
    // shorter `now` is still written, as "=0".
    for (size_t i = 0; i < std::max(now.size(), before.size()); ++i) {
        const uint8_t bits = BitsAt(now, i);
        if (bits == BitsAt(before, i)) continue;
        line += ' ';
        line += letter;
        // Keys are written by name, so a file does not depend on the numbers behind KeyCode; mouse
        // and pad entries do rely on their index.
        line += letter == 'k' ? std::string(engine::KeyName(static_cast<engine::KeyCode>(i))) : std::to_string(i);
        line += '=' + std::to_string(bits);
    }
}

// The tokens that turn `before` into `now`; the dt is written by the caller.
std::string Changes(const engine::InputFrame& now, const engine::InputFrame& before) {
    std::string line;
    ButtonChanges(line, 'k', now.keys, before.keys);
    ButtonChanges(line, 'm', now.mouse, before.mouse);
    ButtonChanges(line, 'g', now.pad, before.pad);
    // A pointer moved to (1, 0.5) is written as " p0x1p+0,0x1p-1".
    if (!SameBits(now.pointer, before.pointer)) line += " p" + Pair(now.pointer);
    // The pointer the frame before saw is nearly always the last frame's.
    if (!SameBits(now.previousPointer, before.pointer)) line += " q" + Pair(now.previousPointer);
    // A changed list is written whole: "t2" announces two words after it, each with six parts
    // split by commas, namely finger id, position x and y, delta x and y, and phase. A list that
    // became empty is just "t0".
    if (!SameTouches(now.touches, before.touches)) {
        line += " t" + std::to_string(now.touches.size());
        for (const engine::Touch& touch : now.touches)
            line += " " + std::to_string(touch.fingerId) + "," + Pair(touch.position) + "," + Pair(touch.deltaPosition) +
                    "," + std::to_string(static_cast<int>(touch.phase));
    }
    for (const auto& [name, value] : now.axes) {
        auto was = before.axes.find(name);
        if (was == before.axes.end() || !SameBits(was->second, value)) line += " a" + Escape(name) + "=" + Hex(value);
    }
    // An axis that has gone is marked by a bare "-", which Hex never writes for a number, so the
    // reader can tell it from a value.
    for (const auto& [name, value] : before.axes)
        if (!now.axes.count(name)) line += " a" + Escape(name) + "=-";
    if (!SameBits(now.acceleration, before.acceleration))
        line += " c" + Hex(now.acceleration.x) + "," + Hex(now.acceleration.y) + "," + Hex(now.acceleration.z);
    if (now.accelerometerFed != before.accelerometerFed) line += std::string(" f") + (now.accelerometerFed ? "1" : "0");
    if (!SamePad(now.gamepad, before.gamepad)) {
        const engine::GamepadState& pad = now.gamepad;
        line += std::string(" j") + (pad.connected ? "1" : "0") + "," + Pair(pad.sticks[0]) + "," + Pair(pad.sticks[1]) +
                "," + Hex(pad.triggers[0]) + "," + Hex(pad.triggers[1]);
    }
    // Empty when nothing changed, which is how Write recognises a frame that can join a run.
    return line;
}

// `count` is the full size of the button array, not a number of buttons to set. A value must fit
// in three bits, 0 to 7. Growing the array fills the new entries with 0, which agrees with how
// BitsAt reads a short one.
bool SetButton(std::vector<uint8_t>& bits, size_t count, size_t index, const std::string& value) {
    long long number = 0;
    if (index >= count || !ParseLong(value, number) || number < 0 || number > 7) return false;
    bits.resize(count, 0);
    bits[index] = static_cast<uint8_t>(number);
    return true;
}

// Applies one frame line's tokens (after the dt) to `frame`, which starts as the frame before.
bool ApplyChanges(const std::vector<std::string>& words, size_t first, engine::InputFrame& frame, std::string& error) {
    // Unless a q word says otherwise, the previous pointer is where the frame before left it,
    // mirroring the test in Changes. It is set ahead of the loop so that a q can override it
    // wherever it stands in the line.
    const engine::Vector2 lastPointer = frame.pointer;
    frame.previousPointer = lastPointer;
    for (size_t w = first; w < words.size(); ++w) {
        const std::string& word = words[w];
        // Words drops empty words between spaces, so a word here has a first letter.
        const char letter = word[0];
        const std::string rest = word.substr(1);
        const size_t equals = rest.find('=');
        bool ok = true;
        if (letter == 'k' || letter == 'm' || letter == 'g') {
            // The comma expression stores the message and still returns false.
            if (equals == std::string::npos) return error = "a button without '=': " + word, false;
            const std::string name = rest.substr(0, equals), value = rest.substr(equals + 1);
            long long index = 0;
            if (letter == 'k') {
                const auto key = engine::KeyByName(name);
                ok = key && SetButton(frame.keys, static_cast<size_t>(engine::KeyCode::Count), static_cast<size_t>(*key), value);
            } else {
                ok = ParseLong(name, index) && index >= 0 &&
                     SetButton(letter == 'm' ? frame.mouse : frame.pad,
                               letter == 'm' ? 5 : static_cast<size_t>(engine::GamepadButton::Count),
                               static_cast<size_t>(index), value);
            }
        } else if (letter == 'p' || letter == 'q') {
            float xy[2];
            ok = ParseFloats(rest, xy, 2);
            (letter == 'p' ? frame.pointer : frame.previousPointer) = {xy[0], xy[1]};
        } else if (letter == 't') {
            long long count = 0;
            // The announced words must all be there: with w = 2 and a count of 2, words 3 and 4
            // are needed, so the line must have at least five words.
            ok = ParseLong(rest, count) && count >= 0 && w + static_cast<size_t>(count) < words.size();
            if (!ok) return error = "a touch list that ends early: " + word, false;
            frame.touches.clear();
            for (long long i = 0; i < count && ok; ++i) {
                // Moves `w` on as well, so the outer loop does not take a touch's word for a
                // change of its own.
                const std::vector<std::string> parts = Words(words[++w], ',');
                float values[4];
                long long id = 0, phase = 0;
                ok = parts.size() == 6 && ParseLong(parts[0], id) && ParseLong(parts[5], phase) && phase >= 0 && phase <= 4;
                for (size_t v = 0; ok && v < 4; ++v) ok = ParseFloat(parts[v + 1], values[v]);
                if (ok)
                    frame.touches.push_back({static_cast<int>(id), {values[0], values[1]}, {values[2], values[3]},
                                             static_cast<engine::TouchPhase>(phase)});
            }
        } else if (letter == 'a') {
            std::string name;
            // The first '=' ends the name, since Escape turns one inside the name into %3D.
            ok = equals != std::string::npos && Unescape(rest.substr(0, equals), name);
            const std::string value = ok ? rest.substr(equals + 1) : std::string();
            float number = 0;
            if (ok && value == "-") frame.axes.erase(name);
            else if (ok && (ok = ParseFloat(value, number))) frame.axes[name] = number;
        } else if (letter == 'c') {
            float xyz[3];
            ok = ParseFloats(rest, xyz, 3);
            frame.acceleration = {xyz[0], xyz[1], xyz[2]};
        } else if (letter == 'f') {
            ok = rest == "0" || rest == "1";
            frame.accelerometerFed = rest == "1";
        } else if (letter == 'j') {
            float v[6];
            const size_t comma = rest.find(',');
            // The digit before the first comma is the connected flag; the six numbers after it are
            // two sticks and then two triggers. The pad is changed only once they have all been
            // read.
            ok = comma != std::string::npos && (rest[0] == '0' || rest[0] == '1') && ParseFloats(rest.substr(comma + 1), v, 6);
            if (ok) {
                frame.gamepad.connected = rest[0] == '1';
                frame.gamepad.sticks[0] = {v[0], v[1]};
                frame.gamepad.sticks[1] = {v[2], v[3]};
                frame.gamepad.triggers[0] = v[4];
                frame.gamepad.triggers[1] = v[5];
            }
        } else {
            // Unknown letters are refused, not skipped, so a change this reader does not know
            // cannot go unnoticed.
            ok = false;
        }
        if (!ok) return error = "cannot read '" + word + "'", false;
    }
    return true;
}

// ReadClock takes the words by position, so a field added or moved here must be added or moved
// there too.
std::string ClockLine(const engine::TimeState& t) {
    return "clock " + Hex(t.time) + " " + Hex(t.unscaledTime) + " " + Hex(t.realtimeSinceStartup) + " " + Hex(t.fixedTime) +
           " " + Hex(t.fixedAccumulator) + " " + Hex(t.deltaTime) + " " + Hex(t.unscaledDeltaTime) + " " +
           Hex(t.realDeltaSeconds) + " " + Hex(t.timeScale) + " " + Hex(t.fixedDeltaTime) + " " +
           Hex(t.maximumDeltaTime) + " " + std::to_string(t.frameCount);
}

// Twelve values after the word "clock" make thirteen words. The chain stops at the first bad one,
// when earlier fields are already set; Read then gives up the whole replay. The frame count is
// assigned in a comma expression so that the chain still ends in true.
bool ReadClock(const std::vector<std::string>& w, engine::TimeState& t) {
    long long frames = 0;
    return w.size() == 13 && ParseDouble(w[1], t.time) && ParseDouble(w[2], t.unscaledTime) &&
           ParseDouble(w[3], t.realtimeSinceStartup) && ParseDouble(w[4], t.fixedTime) &&
           ParseDouble(w[5], t.fixedAccumulator) && ParseFloat(w[6], t.deltaTime) &&
           ParseFloat(w[7], t.unscaledDeltaTime) && ParseDouble(w[8], t.realDeltaSeconds) &&
           ParseFloat(w[9], t.timeScale) && ParseFloat(w[10], t.fixedDeltaTime) &&
           ParseFloat(w[11], t.maximumDeltaTime) && ParseLong(w[12], frames) && (t.frameCount = frames, true);
}

std::string EndLine(const ReplayEnd& end) {
    return "end " + end.result + " " + std::to_string(end.coins) + " " + Hex(end.gameSeconds) + " " + Hex(end.position.x) +
           " " + Hex(end.position.y) + " " + Hex(end.position.z) + " " + Hex(end.rotation.x) + " " + Hex(end.rotation.y) +
           " " + Hex(end.rotation.z) + " " + Hex(end.rotation.w);
}

// Eleven words: "end", the result, the coins, the game seconds, three numbers for the position and
// four for the rotation. Those seven go into `v` first, so the pose is set only when they are all
// good.
bool ReadEnd(const std::vector<std::string>& w, ReplayEnd& end) {
    long long coins = 0;
    float v[7];
    if (w.size() != 11 || !ParseLong(w[2], coins) || !ParseDouble(w[3], end.gameSeconds)) return false;
    for (size_t i = 0; i < 7; ++i)
        if (!ParseFloat(w[4 + i], v[i])) return false;
    end.result = w[1];
    end.coins = static_cast<int>(coins);
    end.position = {v[0], v[1], v[2]};
    end.rotation = {v[3], v[4], v[5], v[6]};
    return true;
}

// The time is a double, for which the nine digits of Exact would be too few, so it stays in Hex;
// the seven floats can take the shorter form.
std::string PoseLine(const ReplayPose& pose) {
    const engine::Vector3& p = pose.position;
    const engine::Quaternion& r = pose.rotation;
    return "pose " + Hex(pose.seconds) + " " + Exact(p.x) + " " + Exact(p.y) + " " + Exact(p.z) + " " + Exact(r.x) + " " +
           Exact(r.y) + " " + Exact(r.z) + " " + Exact(r.w);
}

// Nine words: "pose", the time and seven floats. strtod also reads "inf" and "nan" as numbers, so
// the pose values are tested for being finite as well.
bool ReadPose(const std::vector<std::string>& w, ReplayPose& pose) {
    float v[7];
    if (w.size() != 9 || !ParseDouble(w[1], pose.seconds)) return false;
    for (size_t i = 0; i < 7; ++i)
        if (!ParseFloat(w[2 + i], v[i]) || !std::isfinite(v[i])) return false;
    pose.position = {v[0], v[1], v[2]};
    pose.rotation = {v[3], v[4], v[5], v[6]};
    return true;
}

}  // namespace

// `this` is the run as it ended now and `other` the recorded one; swapping them would turn the
// messages round.
std::string ReplayEnd::DifferenceFrom(const ReplayEnd& other) const {
    std::string out;
    auto add = [&out](const std::string& what) { out += (out.empty() ? "" : "; ") + what; };
    if (result != other.result) add("the result is " + result + ", recorded " + other.result);
    if (coins != other.coins) add("the coins are " + std::to_string(coins) + ", recorded " + std::to_string(other.coins));
    if (!SameBits(gameSeconds, other.gameSeconds))
        add("the game time is " + std::to_string(gameSeconds) + " s, recorded " + std::to_string(other.gameSeconds) + " s");
    // A difference in rotation alone is reported here too, with the two positions. std::to_string
    // shows six decimals, so positions that differ only in their last bits can look the same in
    // the text.
    if (!SameBits(position, other.position) || !SameBits(rotation.x, other.rotation.x) ||
        !SameBits(rotation.y, other.rotation.y) || !SameBits(rotation.z, other.rotation.z) ||
        !SameBits(rotation.w, other.rotation.w))
        add("the vehicle stands elsewhere (" + std::to_string(position.x) + ", " + std::to_string(position.y) + ", " +
            std::to_string(position.z) + "; recorded " + std::to_string(other.position.x) + ", " +
            std::to_string(other.position.y) + ", " + std::to_string(other.position.z) + ")");
    return out;
}

// The frame count must follow the header lines, because Read takes what comes after it as frames
// until the end line. Poses go out in their stored order, which has to be rising in time for Read
// to accept them.
std::string Replay::Write() const {
    std::ostringstream out;
    out << kMagic << " " << kFormatVersion << "\n";
    out << "game " << Escape(gameVersion) << "\n";
    out << "level " << mode << " " << level << " " << levelCheck << "\n";
    out << "seed " << seed << "\n";
    out << "screen " << screenWidth << " " << screenHeight << "\n";
    out << ClockLine(clock) << "\n";
    for (const auto& [key, value] : preferences) {
        // The letter after "pref" keeps the type, so that Read restores an integer, a float or a
        // string and not just text.
        if (const auto* i = std::get_if<std::int32_t>(&value)) out << "pref i " << Escape(key) << " " << *i << "\n";
        else if (const auto* f = std::get_if<float>(&value)) out << "pref f " << Escape(key) << " " << Hex(*f) << "\n";
        else out << "pref s " << Escape(key) << " " << Escape(std::get<std::string>(value)) << "\n";
    }
    for (double zone : zones) out << "zone " << Hex(zone) << "\n";
    for (const ReplayPose& pose : poses) out << PoseLine(pose) << "\n";
    out << "frames " << frames.size() << "\n";
    // A frame the same as the one before (same time, no input changed) adds to a run "*N".
    engine::InputFrame before;
    // Counts the frames waiting to be written as one run. A frame with its own line and four
    // repeats after it becomes that line and "*4".
    size_t same = 0;
    // Read refuses negative times, so -1 matches no valid first frame, and that frame gets a line
    // of its own even if its input is all default.
    double lastDelta = -1;
    for (const engine::InputFrame& frame : frames) {
        const std::string changes = Changes(frame, before);
        if (changes.empty() && SameBits(frame.realDeltaSeconds, lastDelta)) {
            ++same;
        } else {
            // The waiting run belongs before the new line, so it is written first and the count
            // starts again.
            if (same) out << "*" << same << "\n";
            same = 0;
            out << Hex(frame.realDeltaSeconds) << changes << "\n";
        }
        lastDelta = frame.realDeltaSeconds;
        before = frame;
    }
    // A run that lasts to the final frame has no differing frame after it to write it out.
    if (same) out << "*" << same << "\n";
    out << EndLine(end) << "\n";
    return out.str();
}

// Reads in one pass: header lines in any order, the frame count, the frames, the end. The first
// line that cannot be read stops it, with the line's number in `error`, and a half-read replay is
// never returned. Blank lines are skipped but counted, so the number matches the file.
std::optional<Replay> Replay::Read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    ++number;
    const std::string magic = std::string(kMagic) + " ";
    // With position 0, rfind tests only the start of the line.
    if (!std::getline(in, line) || line.rfind(magic, 0) != 0) {
        error = "this is not a Shuttle Trails replay";
        return std::nullopt;
    }
    long long version = 0;
    if (!ParseLong(line.substr(magic.size()), version)) return fail("no format version");
    if (version < kOldestFormatVersion || version > kFormatVersion) {
        error = "this replay is in format version " + std::to_string(version) + "; this game plays versions " +
                std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion) + " only";
        return std::nullopt;
    }
    Replay replay;
    bool inFrames = false, ended = false;
    size_t expected = 0;
    // Has to start out default, like `before` in Write, since the first frame line holds only what
    // differs from that.
    engine::InputFrame last;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        if (ended) return fail("something after the end");
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        // Once the count has been read, a line is a frame unless its first word is "end"; header
        // words are no longer recognised.
        if (inFrames && w[0] != "end") {
            if (replay.frames.size() >= expected) return fail("more frames than announced");
            if (w[0][0] == '*') {
                long long count = 0;
                // The test above leaves fewer frames than expected, so the subtraction cannot wrap
                // round. With 100 announced and 97 read, "*3" is taken and "*4" is refused.
                if (!ParseLong(w[0].substr(1), count) || count < 1 ||
                    static_cast<size_t>(count) > expected - replay.frames.size())
                    return fail("a bad run of frames: " + w[0]);
                // Exactly the frame before, which was seen with the pointer unmoved.
                engine::InputFrame repeated = last;
                // The frame before may have moved the pointer, say from 0 to 5, and so hold 0 as
                // the previous one; a repeat has 5 for both.
                repeated.previousPointer = repeated.pointer;
                for (long long i = 0; i < count; ++i) replay.frames.push_back(repeated);
                last = repeated;
                continue;
            }
            // Starts from a copy, since the line lists changes only. `last` moves on once the line
            // has been read in full.
            engine::InputFrame frame = last;
            if (!ParseDouble(w[0], frame.realDeltaSeconds) || frame.realDeltaSeconds < 0)
                return fail("a frame without its time");
            std::string why;
            if (!ApplyChanges(w, 1, frame, why)) return fail(why);
            replay.frames.push_back(frame);
            last = frame;
            continue;
        }
        const std::string& what = w[0];
        if (what == "game" && w.size() == 2) {
            if (!Unescape(w[1], replay.gameVersion)) return fail("a bad game version");
        } else if (what == "level" && w.size() == 4) {
            long long level = 0;
            if ((w[1] != "mission" && w[1] != "parking") || !ParseLong(w[2], level) || level < 0)
                return fail("a bad level");
            replay.mode = w[1];
            replay.level = static_cast<int>(level);
            replay.levelCheck = w[3];
        } else if (what == "seed" && w.size() == 2) {
            long long seed = 0;
            // The seed is kept in 32 bits, so a larger one is refused here rather than cut by the
            // cast.
            if (!ParseLong(w[1], seed) || seed < 0 || seed > 0xffffffffLL) return fail("a bad seed");
            replay.seed = static_cast<uint32_t>(seed);
        } else if (what == "screen" && w.size() == 3) {
            long long width = 0, height = 0;
            if (!ParseLong(w[1], width) || !ParseLong(w[2], height)) return fail("a bad screen size");
            replay.screenWidth = static_cast<int>(width);
            replay.screenHeight = static_cast<int>(height);
        } else if (what == "clock") {
            // ReadClock tests the word count itself, so a short line is reported as a bad clock
            // and not as an unknown word.
            if (!ReadClock(w, replay.clock)) return fail("a bad clock");
        } else if (what == "pref" && (w.size() == 4 || (w.size() == 3 && w[1] == "s"))) {
            std::string key, value;
            if (!Unescape(w[2], key)) return fail("a bad preference name");
            // Three words mean an empty string value: nothing follows the last space, and Words
            // drops it.
            const std::string raw = w.size() == 4 ? w[3] : std::string();
            long long i = 0;
            float f = 0;
            if (w[1] == "i" && ParseLong(raw, i)) replay.preferences[key] = static_cast<std::int32_t>(i);
            else if (w[1] == "f" && ParseFloat(raw, f)) replay.preferences[key] = f;
            else if (w[1] == "s" && Unescape(raw, value)) replay.preferences[key] = value;
            else return fail("a bad preference " + key);
        } else if (what == "zone" && w.size() == 2 && version >= 2) {
            // In a version 1 file a zone line does not get here but ends in the unknown word error
            // below, as does a pose.
            double seconds = 0;
            // Written as !(seconds >= 0) so that a NaN, for which the comparison is false, is
            // refused as well.
            if (!ParseDouble(w[1], seconds) || !(seconds >= 0)) return fail("a bad zone time");
            replay.zones.push_back(seconds);
        } else if (what == "pose" && version >= 2) {
            ReplayPose pose;
            if (!ReadPose(w, pose) || !(pose.seconds >= 0)) return fail("a bad pose");
            // Times must rise strictly, so a second pose at the same moment is refused too.
            if (!replay.poses.empty() && !(pose.seconds > replay.poses.back().seconds))
                return fail("a pose out of time order");
            replay.poses.push_back(pose);
        } else if (what == "frames" && w.size() == 2) {
            long long count = 0;
            if (!ParseLong(w[1], count) || count < 0 || count > 100'000'000) return fail("a bad frame count");
            expected = static_cast<size_t>(count);
            replay.frames.reserve(expected);
            inFrames = true;
        } else if (what == "end") {
            if (!inFrames) return fail("the end before the frames");
            // Surplus frames were refused as they came, so only a shortage can be left here.
            if (replay.frames.size() != expected) return fail("fewer frames than announced");
            if (!ReadEnd(w, replay.end)) return fail("a bad end");
            ended = true;
        } else {
            return fail("cannot read '" + what + "'");
        }
    }
    // Without its end line the file was cut short, even if each line up to there was good.
    if (!ended) {
        error = "the replay ends early (line " + std::to_string(number) + ")";
        return std::nullopt;
    }
    // Empty only when no level line came, since that line is accepted with one of two mode names
    // and nothing else.
    if (replay.mode.empty()) {
        error = "the replay does not say which level it is";
        return std::nullopt;
    }
    return replay;
}

}  // namespace game
