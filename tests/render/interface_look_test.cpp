#include "content/level_panels.h"
#include "content/ui_parts.h"
#include "core/ui/canvas.h"
#include "core/scene/find_objects.h"
#include "core/scene/game_object.h"
#include "core/ui/icon.h"
#include "core/system/logger.h"
#include "core/ui/rect_transform.h"
#include "core/ui/ui_palette.h"
#include "core/ui/ui_queries.h"
#include "frontend/confetti.h"
#include "gameplay/game_manager.h"
#include "render/ui_painter.h"
#include "tests/render/game_window_fixture.h"
#include "tests/render/xvfb_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace render::test {
namespace {

using engine::Color;

// Which pixels of a screen box are lit (brighter than the black behind), row by row.
std::vector<std::vector<bool>> LitMask(const PixelImage& image, const engine::Rect& box) {
    std::vector<std::vector<bool>> mask;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y) {
        mask.emplace_back();
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            const uint8_t* p = image.At(x, y);
            mask.back().push_back(p[0] + p[1] + p[2] > 300);
        }
    }
    return mask;
}

int Count(const std::vector<std::vector<bool>>& mask) {
    int lit = 0;
    for (const auto& row : mask) lit += static_cast<int>(std::count(row.begin(), row.end(), true));
    return lit;
}

class IconWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        canvas_ = Make("canvas")->AddComponent<engine::Canvas>()->transform();
    }
    // An icon in white, `size` reference units square, centred at `position` from the middle;
    // without a fallback word, so a glyph the font lacks leaves it empty.
    engine::Icon* Icon(uint32_t codePoint, engine::Vector2 position, float size = 300) {
        return game::UiParts::Icon(canvas_, "Icon", codePoint, "", game::UiParts::kCentre, position, {size, size});
    }
    // Its rect in top-left screen pixels.
    static engine::Rect OnScreen(const engine::Graphic& graphic) {
        const engine::Rect r = graphic.worldRect();
        return {r.x, static_cast<float>(kHeight) - r.yMax(), r.width, r.height};
    }
    engine::Transform* canvas_ = nullptr;
};

// The pause glyph is two thick bars with a gap between them: neither a box (the mark of a
// code point the font lacks) nor nothing, and not the same picture as another icon.
TEST_F(IconWindowTest, AnIconIsItsFontsGlyphNotABoxOrNothing) {
    ASSERT_TRUE(windowSystem().ui().iconsLoaded()) << "the icon font is installed by scripts/setup-deps";
    engine::Icon* pause = Icon(engine::Icon::kPause, {-320, 0});
    engine::Icon* heart = Icon(engine::Icon::kHeart, {320, 0});
    const PixelImage image = Frame();
    const auto pauseMask = LitMask(image, OnScreen(*pause)), heartMask = LitMask(image, OnScreen(*heart));
    const int area = static_cast<int>(pauseMask.size() * pauseMask.front().size());
    for (const auto* mask : {&pauseMask, &heartMask}) {
        EXPECT_GT(Count(*mask), area / 4) << "the glyph is drawn";
        EXPECT_LT(Count(*mask), area * 9 / 10) << "it is not a filled box";
    }
    // Across the middle of the pause glyph: two lit runs, each a good share of the width.
    const std::vector<bool>& middle = pauseMask[pauseMask.size() / 2];
    std::vector<int> runs;
    for (size_t x = 0; x < middle.size(); ++x)
        if (middle[x]) (x > 0 && middle[x - 1] ? runs.back() : runs.emplace_back(0)) += 1;
    ASSERT_EQ(runs.size(), 2u) << "two bars";
    for (int run : runs) EXPECT_GT(run, static_cast<int>(middle.size()) / 5) << "thick bars, not a box's thin sides";
    int differ = 0;
    for (size_t y = 0; y < std::min(pauseMask.size(), heartMask.size()); ++y)
        for (size_t x = 0; x < std::min(pauseMask[y].size(), heartMask[y].size()); ++x) differ += pauseMask[y][x] != heartMask[y][x];
    EXPECT_GT(differ, area / 8) << "two icons, two pictures";
}

// Every pictogram the game names is in the font.
TEST_F(IconWindowTest, EveryIconTheGameUsesIsInTheFont) {
    ASSERT_TRUE(windowSystem().ui().iconsLoaded());
    for (uint32_t code : engine::Icon::kAll) {
        SCOPED_TRACE(code);
        engine::Icon* icon = Icon(code, {0, 0}, 400);
        const auto mask = LitMask(Frame(), OnScreen(*icon));
        const int area = static_cast<int>(mask.size() * mask.front().size());
        EXPECT_GT(Count(mask), area / 8) << "the glyph is drawn";
        icon->gameObject()->SetActive(false);
    }
}

// A button made of the shared parts wears the palette's primary colour, and the coin its gold.
TEST_F(IconWindowTest, ButtonsAndCoinsWearThePalettesColours) {
    auto* button = game::UiParts::Face<engine::Button>(canvas_, "Button", "", game::UiParts::kCentre, {-300, 0}, {400, 200});
    engine::Icon* coin = game::UiParts::CoinIcon(canvas_, game::UiParts::kCentre, {300, 0}, 300);
    const PixelImage image = Frame();
    const engine::Rect face = OnScreen(*button->GetComponent<engine::Image>());
    EXPECT_TRUE(LooksLike(image, static_cast<int>(face.x + face.width * 0.5f), static_cast<int>(face.y + face.height * 0.5f),
                          engine::UiPalette::kPrimary, 0.03f));
    const engine::Rect disc = OnScreen(*coin);
    // Near the disc's rim, clear of the dollar mark in its middle.
    EXPECT_TRUE(LooksLike(image, static_cast<int>(disc.x + disc.width * 0.5f), static_cast<int>(disc.y + disc.height * 0.1f),
                          engine::UiPalette::kCoin, 0.03f));
    EXPECT_TRUE(LooksLike(image, static_cast<int>(disc.x + disc.width * 0.5f), static_cast<int>(disc.y + disc.height * 0.5f),
                          engine::UiPalette::kCoinMark, 0.05f));
}

class MissingIconFontWindowTest : public IconWindowTest {
protected:
    void SetUp() override {
        log_ = std::make_unique<engine::LogCapture>();  // before the window reads its fonts
        IconWindowTest::SetUp();
    }
    std::filesystem::path IconFont() const override { return "/nonexistent/shuttle-trails-icons.ttf"; }
    std::unique_ptr<engine::LogCapture> log_;
};

// Without the icon font an icon says what it stands for in words, and the loss is told once.
TEST_F(MissingIconFontWindowTest, IconsShowTheirWordsAndTheMissingFontIsLoggedOnce) {
    EXPECT_FALSE(windowSystem().ui().iconsLoaded());
    engine::Icon* pause = game::UiParts::Icon(canvas_, "Pause", engine::Icon::kPause, "PAUSE", game::UiParts::kCentre, {},
                                              {720, 240});
    Frame();
    const engine::Rect box = OnScreen(*pause);
    const auto mask = LitMask(Frame(), box);
    int left = static_cast<int>(box.width), right = -1, top = static_cast<int>(box.height), bottom = -1;
    for (size_t y = 0; y < mask.size(); ++y)
        for (size_t x = 0; x < mask[y].size(); ++x)
            if (mask[y][x]) {
                left = std::min(left, static_cast<int>(x));
                right = std::max(right, static_cast<int>(x));
                top = std::min(top, static_cast<int>(y));
                bottom = std::max(bottom, static_cast<int>(y));
            }
    ASSERT_GT(right, left) << "the word is drawn";
    EXPECT_GT(right - left, 3 * (bottom - top)) << "a line of letters, wide and low, not a glyph";
    size_t told = 0;
    for (const engine::LogCapture::Line& line : log_->Lines()) told += line.text.find("Icon font") != std::string::npos;
    EXPECT_EQ(told, 1u);
}

// The screens at the end of a level, as the player sees them.
class ResultScreenWindowTest : public GameWindowTest {
protected:
    void PlayLevelOne() {
        ASSERT_TRUE(OpenMissionLevel(0));
        ASSERT_TRUE(engine::UiQueries::PressButton(game::LevelPanels::kStartButton));
        RunFrames(30);
        ASSERT_TRUE(game::GameManager::instance);
    }
    bool RunUntilShown(const char* panel) {
        return RunUntil([&] {
            engine::GameObject* found = engine::GameObject::Find(panel);
            return found && found->activeInHierarchy();
        }, 600);
    }
    // The right-hand part of the screen, clear of the top banners, the counts, the buttons
    // and the promotion at the left.
    ScreenBox Open() const { return {width() * 72 / 100, height() * 14 / 100, width(), height() * 74 / 100}; }
    static int Changed(const PixelImage& a, const PixelImage& b, ScreenBox box) {
        int changed = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const uint8_t *p = a.At(x, y), *q = b.At(x, y);
                changed += std::abs(p[0] + p[1] + p[2] - q[0] - q[1] - q[2]) > 60;
            }
        return changed;
    }
    static bool Confetti(const Color& c) {
        for (const Color& piece : engine::UiPalette::kConfetti)
            if (Near(c, piece, 0.1f)) return true;
        return false;
    }
};

TEST_F(ResultScreenWindowTest, ACompletedLevelRainsConfettiUnderThreeStars) {
    PlayLevelOne();
    game::GameManager::instance->MissionComplete();
    ASSERT_TRUE(RunUntilShown("MissionCompletePanel"));
    RunFrames(20);
    const PixelImage first = Picture();
    RunFrames(12);
    const PixelImage later = Picture();
    const ScreenBox open = Open();
    EXPECT_GT(Count(first, open, Confetti), 20) << "pieces in the confetti's colours";
    EXPECT_GT(Changed(first, later, open), 40) << "the pieces fall between frames";
    // The stars above the heading, in the palette's accent gold, once they have popped in.
    RunFrames(60);
    const ScreenBox stars{width() * 40 / 100, height() * 6 / 100, width() * 60 / 100, height() * 17 / 100};
    const int area = (stars.x1 - stars.x0) * (stars.y1 - stars.y0);
    EXPECT_GT(Count(Picture(), stars, [](const Color& c) { return Near(c, engine::UiPalette::kAccent, 0.1f); }), area / 10);
}

// Under the heading the stars' reasons: here five seconds were left, so that star stays an
// outline, and so does the heading's third star.
TEST_F(ResultScreenWindowTest, TheStarsSayWhatEarnedThem) {
    PlayLevelOne();
    game::GameManager::instance->timeLeft = 5;
    game::GameManager::instance->MissionComplete();
    ASSERT_TRUE(RunUntilShown("MissionCompletePanel"));
    RunFrames(150);  // the stars have popped in and the coins counted
    const PixelImage picture = Picture();  // kept with ST_RENDER_TEST_PICTURES: the stars and their reasons
    const auto& shown = game::GameManager::instance->starsShown;
    ASSERT_EQ(shown.marks.size(), 3u);
    auto share = [&](const engine::Graphic& graphic, const Color& colour) {
        const ScreenBox box = BoxOf(*graphic.rectTransform());
        const int area = (box.x1 - box.x0) * (box.y1 - box.y0);
        return static_cast<float>(Count(picture, box, [&](const Color& c) { return Near(c, colour, 0.1f); })) / static_cast<float>(area);
    };
    EXPECT_EQ(shown.reasons[0]->text, "Time left 0:05");
    EXPECT_GT(share(*shown.marks[0], engine::UiPalette::kUnlit), 0.05f) << "the clock's star: an outline";
    EXPECT_LT(share(*shown.marks[0], engine::UiPalette::kAccent), 0.01f);
    for (size_t k : {size_t{1}, size_t{2}}) EXPECT_GT(share(*shown.marks[k], engine::UiPalette::kAccent), 0.2f) << "reason " << k + 1;
    EXPECT_GT(share(*shown.stars[1], engine::UiPalette::kAccent), 0.2f);
    EXPECT_LT(share(*shown.stars[2], engine::UiPalette::kAccent), 0.01f) << "two stars of three";
}

TEST_F(ResultScreenWindowTest, AFailedLevelIsCalmWithoutConfetti) {
    PlayLevelOne();
    game::GameManager::instance->MissionFail(0);
    ASSERT_TRUE(RunUntilShown("MissionFailPanel"));
    RunFrames(20);
    const PixelImage first = Picture();
    RunFrames(12);
    const PixelImage later = Picture();
    const ScreenBox open = Open();
    EXPECT_LT(Changed(first, later, open), 10) << "nothing moves on the failure screen";
    const ScreenBox stars{width() * 40 / 100, height() * 6 / 100, width() * 60 / 100, height() * 17 / 100};
    EXPECT_EQ(Count(later, stars, [](const Color& c) { return Near(c, engine::UiPalette::kAccent, 0.1f); }), 0) << "no stars";
}

}  // namespace
}  // namespace render::test
