/*
 * Splits marked-up text into runs of one style each. The text is first cut into literals and
 * candidate tags, then a second pass marks the tags that pair up, and only then are runs built,
 * since a start tag can't be judged before its end tag is found. A stack holds the style in force
 * during that last step. Tokens are views into the caller's text, while the finished runs own
 * their copies.
 */
#include "core/ui/rich_text.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

enum class TagKind { None, Bold, Italic, Size, Colour };

struct Token {
    std::string_view text;  // the raw characters, tag brackets included
    TagKind kind = TagKind::None;
    bool closing = false;
    Color colour;
    int size = 0;
    bool matched = false;
};

// The whole value must be a number from 1 to 1000: "12px" fails because parsing stops at the p,
// and 0 is refused, which leaves it free to mean the Text's own size.
bool ParseSize(std::string_view value, int& out) {
    int parsed = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error != std::errc() || end != value.data() + value.size() || parsed <= 0 || parsed > 1000) return false;
    out = parsed;
    return true;
}

// Reads the tag between '<' and '>'; false when it is not one we know.
bool ReadTag(std::string_view inner, Token& token) {
    // The token may already be marked closing when this returns false, so the caller starts with a
    // fresh one for each '<'.
    if (!inner.empty() && inner.front() == '/') {
        token.closing = true;
        inner.remove_prefix(1);
        if (inner == "b") token.kind = TagKind::Bold;
        else if (inner == "i") token.kind = TagKind::Italic;
        else if (inner == "size") token.kind = TagKind::Size;
        else if (inner == "color") token.kind = TagKind::Colour;
        return token.kind != TagKind::None;
    }
    if (inner == "b") token.kind = TagKind::Bold;
    else if (inner == "i") token.kind = TagKind::Italic;
    else if (inner.starts_with("size=") && ParseSize(inner.substr(5), token.size)) token.kind = TagKind::Size;
    else if (inner.starts_with("color=") && RichText::ParseColor(inner.substr(6), token.colour)) token.kind = TagKind::Colour;
    return token.kind != TagKind::None;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t literalStart = 0;
    auto flushLiteral = [&](size_t end) {
        if (end <= literalStart) return;
        Token literal;
        literal.text = text.substr(literalStart, end - literalStart);
        tokens.push_back(literal);
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t reopen = text.find('<', i + 1);
        Token tag;
        // If another '<' comes before the next '>', as in "a < b" followed by a tag, the first one
        // is plain text and the scan goes on to the later one.
        if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close) ||
            !ReadTag(text.substr(i + 1, close - i - 1), tag)) {
            ++i;  // a lone '<' stays literal
            continue;
        }
        // literalStart stays put through failed tags, so one flush emits all the plain text since
        // the last accepted tag.
        flushLiteral(i);
        tag.text = text.substr(i, close - i + 1);
        tokens.push_back(tag);
        i = close + 1;
        literalStart = i;
    }
    flushLiteral(text.size());
    return tokens;
}

// Pairs each end tag with the innermost open tag of its kind; the rest stay literal.
void MatchTags(std::vector<Token>& tokens) {
    // Only the top of the stack is compared. If bold and then italic open and the bold end tag
    // comes next, it meets the italic on top, so none of the three pairs and all of them show as
    // text.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (token.kind == TagKind::None) continue;
        if (!token.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == token.kind) {
            tokens[open.back()].matched = true;
            token.matched = true;
            open.pop_back();
        }
    }
}

// Extends the last run when the style is the same, so an unmatched tag or an empty pair leaves no
// seam in the text around it.
void Append(std::vector<TextRun>& runs, const TextRun& style, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty()) {
        TextRun& last = runs.back();
        if (last.color == style.color && last.bold == style.bold && last.italic == style.italic && last.size == style.size) {
            last.text += text;
            return;
        }
    }
    TextRun run = style;
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return false;
        // Alpha stays at 1 when only six digits are given: FF8000 becomes 1, about 0.5 (128 /
        // 255), 0 and 1. The result is written to out after every digit has passed.
        float channels[4] = {1, 1, 1, 1};
        for (size_t c = 0; c < value.size() / 2; ++c) {
            int high = HexDigit(value[c * 2]), low = HexDigit(value[c * 2 + 1]);
            if (high < 0 || low < 0) return false;
            channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},
        {"green", Color::green()}, {"blue", Color::blue()},   {"yellow", Color::yellow()},
    };
    for (const auto& [name, colour] : names) {
        if (value == name) {
            out = colour;
            return true;
        }
    }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The bottom entry is the base style. Matched tags nest properly, so each end tag pops the
    // style its own start tag pushed, and the base stays.
    std::vector<TextRun> styles{base};
    styles.back().text.clear();
    for (const Token& token : tokens) {
        if (!token.matched) {
            Append(runs, styles.back(), token.text);
            continue;
        }
        if (token.closing) {
            styles.pop_back();
            continue;
        }
        TextRun style = styles.back();
        switch (token.kind) {
            case TagKind::Bold: style.bold = true; break;
            case TagKind::Italic: style.italic = true; break;
            case TagKind::Size: style.size = token.size; break;
            case TagKind::Colour: style.color = token.colour; break;
            case TagKind::None: break;
        }
        styles.push_back(style);
    }
    return runs;
}

// Tags that did not pair remain in the result, just as Parse keeps them in its runs.
std::string RichText::Strip(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text, TextRun{})) plain += run.text;
    return plain;
}

}  // namespace engine
