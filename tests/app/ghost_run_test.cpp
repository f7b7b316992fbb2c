/*
 * Runs parking lot 0 with a replay recorder attached and checks when a ghost of the best run
 * appears, where it drives and that the player's own run stays the same. Restart builds a new
 * engine over an emptied data folder, PlantBest then puts a replay where the recorder keeps the
 * best one, and the level is loaded after that, because a file planted before Restart would be
 * deleted. The first test plays a run, plants its replay and plays again, comparing the two texts.
 * The second goes through a table of planted files and switches and looks for a ghost once the bus
 * is placed.
 */
#include "app/parking_autopilot.h"
#include "core/graphics/mesh_renderer.h"
#include "core/physics/collider.h"
#include "core/physics/rigidbody.h"
#include "core/scene/find_objects.h"
#include "core/scene/scene_manager.h"
#include "core/storage/durable_file.h"
#include "core/storage/player_prefs.h"
#include "core/ui/ui_palette.h"
#include "frontend/ghost_choice.h"
#include "gameplay/game_manager_parking_mode.h"
#include "gameplay/ghost_run.h"
#include "gameplay/replay_recorder.h"
#include "progress/preference_keys.h"
#include "tests/app/registered_game.h"

#include <algorithm>
#include <cstring>

namespace game::testing {
namespace {

using engine::Vector3;
constexpr int kLot = 0;

// Compares raw bytes, so there is no tolerance: a position off by the last bit counts as
// different, and so do 0.0 and -0.0.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each frame once Update has run, while the lot is being driven: how far the ghost stands
// from the player's bus, and on how many frames it stands exactly where the bus does.
class GhostWatch : public engine::EngineSystem {
public:
    static constexpr engine::SystemOrder kOrder = engine::SystemOrder::kFrameWatch;
    void AfterUpdate() override {
        const GhostRun* ghost = engine::FindObjectOfType<GhostRun>();
        const GameManagerParkingMode* level = GameManagerParkingMode::instance.get();
        // The scene takes several frames to load, and until then there may be no ghost, level or
        // bus. Skipped frames leave all three counters alone, so they can neither raise onTheBus
        // nor stretch farthest.
        if (!ghost || !level || !level->vehicleObj || level->isGameOver) return;
        const engine::Transform* bus = level->vehicleObj->transform();
        const Vector3 at = ghost->transform()->position();
        ++frames;
        farthest = std::max(farthest, (at - bus->position()).magnitude());
        // Position has to match to the bit, while rotation goes through its own comparison. A
        // position blended between two poses will rarely pass, so this mainly counts the frames on
        // which a pose was noted.
        if (SameBits(at, bus->position()) && ghost->transform()->rotation() == bus->rotation()) ++onTheBus;
    }
    int frames = 0, onTheBus = 0;
    float farthest = 0;
};

// The parking game with the recorder the launch adds, from a fixed seed; `files` stands for
// the lot's fingerprint.
class GhostRunThreads : public RegisteredGame {
protected:
    // The old engine is destroyed before its folder is removed, so nothing it writes while closing
    // ends up in the emptied folder. This also leaves watch_ dangling until the new watch is added
    // at the end.
    void Restart(const std::string& files, engine::Settings settings = {}) {
        engine_.reset();
        std::filesystem::remove_all(dir_);
        engine::EngineOptions options = engine::EngineOptions::WithDataDir(dir_);
        options.settings = std::move(settings);
        options.seed = 7;  // both runs of a test draw the same numbers
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        content_ = RegisterGameScenes(*engine_, kAssets);
        // The text is captured by value because the recorder keeps the callback long after this
        // call returns. It gives the same fingerprint for whatever mode and level it is asked
        // about.
        engine_->AddSystem<ReplayRecorder>(*engine_, [files](const std::string&, int) { return files; });
        watch_ = &engine_->AddSystem<GhostWatch>();
    }
    // The lot driven by the autopilot; the text of the replay it left.
    std::string PlayLot() {
        // A replay that can't be read becomes an empty text and fails later, when the caller
        // parses or compares it. The check is an EXPECT because a fatal assertion can't be used in
        // a function that returns a value.
        const LevelRunResult result = ParkingAutopilot(*engine_, nullptr).Run(kLot);
        EXPECT_TRUE(result.complete) << result.reason;
        return engine::DurableFile::Read(engine_->GetSystem<ReplayRecorder>()->lastSaved()).value_or("");
    }
    // Call it after Restart and before the level loads. A failed ASSERT here leaves this helper
    // but not the test that called it.
    void PlantBest(const std::string& text) {
        const std::filesystem::path best = ReplayRecorder::BestFileFor(dir_, "parking", kLot);
        std::filesystem::create_directories(best.parent_path());
        ASSERT_TRUE(engine::DurableFile::Replace(best, text));
    }
    // Owned by the engine and replaced by each Restart, so its counts cover the latest engine
    // alone.
    GhostWatch* watch_ = nullptr;
};

TEST_F(GhostRunThreads, DrivesTheBestRunBesideThePlayerAndLeavesTheirRunAsItWas) {
    Restart("lot-files");
    const std::string first = PlayLot();
    EXPECT_EQ(engine::FindObjectOfType<GhostRun>(), nullptr) << "no best run yet, no ghost";
    std::string error;
    const auto recorded = Replay::Read(first, error);
    ASSERT_TRUE(recorded) << error;
    // Both size checks are fatal because poses[0], poses[1] and zones[0] are read below.
    ASSERT_GT(recorded->poses.size(), 50u);
    ASSERT_EQ(recorded->zones.size(), 1u) << "the spot";
    EXPECT_NEAR(recorded->poses[1].seconds - recorded->poses[0].seconds, Replay::kPoseInterval, 0.02);
    EXPECT_LE(recorded->zones[0], recorded->end.gameSeconds);

    // The same run again, with that run's ghost beside it.
    Restart("lot-files");
    PlantBest(first);
    const std::string second = PlayLot();
    // The seed is the same, so a ghost that drew a random number or pushed the bus could shift the
    // input or the path and make the texts differ.
    EXPECT_EQ(second, first) << "every frame's input, the path and the end, to the bit";
    const GhostRun* ghost = engine::FindObjectOfType<GhostRun>();
    ASSERT_NE(ghost, nullptr);
    // With a collider or a rigidbody the ghost could take part in the physics and touch the bus it
    // overlaps.
    EXPECT_TRUE(ghost->gameObject()->GetComponentsInChildren<engine::Collider>(true).empty());
    EXPECT_TRUE(ghost->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true).empty());
    EXPECT_FALSE(ghost->gameObject()->GetComponentsInChildren<engine::MeshRenderer>().empty()) << "it has the bus's looks";
    // It drives where the bus drove at the same game times: on the bus at each noted pose,
    // a blend of two in between.
    EXPECT_GT(watch_->frames, 300);
    // Counts the poses noted strictly before the bus reached the spot. With poses at 0.0, 0.1 and
    // 0.2 s and the spot at 0.15 s this gives 2, so the ghost must have stood exactly on the bus
    // for at least 2 frames. More is fine, as later frames can match too.
    const auto beforeTheSpot = std::count_if(recorded->poses.begin(), recorded->poses.end(),
                                             [&](const ReplayPose& pose) { return pose.seconds < recorded->zones[0]; });
    EXPECT_GE(watch_->onTheBus, beforeTheSpot);
    // Between two poses the ghost follows a blend while the bus follows its real curve, so a small
    // gap is expected there.
    EXPECT_LT(watch_->farthest, 0.25f);
    const GameManagerParkingMode* level = GameManagerParkingMode::instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->ghostSplitText->text, "+0.0 s") << "level with the best run at the spot";
    EXPECT_EQ(level->ghostSplitText->color, engine::UiPalette::kText);
}

TEST_F(GhostRunThreads, NoGhostWithoutACompletedBestOfTheseFilesOrWhenSwitchedOff) {
    Replay best;
    best.gameVersion = "0.1.0";
    best.mode = "parking";
    best.level = kLot;
    best.levelCheck = "lot-files";
    // A single pose at time 0 leaves the ghost one place to stand, whatever the game time is when
    // the test looks.
    best.poses = {{0, {1, 2, 3}, engine::Quaternion::identity()}};
    best.end.result = "complete";
    Replay failed = best;
    failed.end.result = "fail";
    Replay pathless = best;
    pathless.poses.clear();
    const struct {
        const char* what;
        std::string files;
        std::string planted;
        // 0 switches the ghost off and 1 switches it on. With -1 no choice is made, so the setting
        // or its default decides.
        int chosen;  // -1 none
        nlohmann::json settings;
        bool ghost;
    } cases[] = {
        {"the best run", "lot-files", best.Write(), -1, {}, true},
        {"no best run", "lot-files", "", -1, {}, false},
        {"a changed lot", "other-files", best.Write(), -1, {}, false},
        {"a failed run", "lot-files", failed.Write(), -1, {}, false},
        {"a run without a path", "lot-files", pathless.Write(), -1, {}, false},
        {"a damaged file", "lot-files", "shuttle-trails replay 2\ngarbage\n", -1, {}, false},
        {"switched off on the Settings screen", "lot-files", best.Write(), 0, {}, false},
        {"switched off by the setting", "lot-files", best.Write(), -1, {{"ghost", {{"enabled", false}}}}, false},
        {"on again over the setting", "lot-files", best.Write(), 1, {{"ghost", {{"enabled", false}}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty pair of braces in the table gives a null JSON value, which is turned into
        // default settings here.
        Restart(c.files, c.settings.is_null() ? engine::Settings() : engine::Settings(c.settings));
        if (!c.planted.empty()) PlantBest(c.planted);
        // The choice comes after Restart has emptied the data folder and before the scene loads,
        // so the new level starts with it.
        if (c.chosen >= 0) GhostChoice::Choose(c.chosen == 1);
        engine::PlayerPrefs::SetInt(PreferenceKeys::kCurrentParkingLevel, kLot);
        engine::SceneManager::LoadScene(GameManagerParkingMode::kParkingScene);
        auto placed = [] { return GameManagerParkingMode::instance && GameManagerParkingMode::instance->vehicleObj; };
        // Loading goes on in the background, so the number of frames it needs isn't fixed. The
        // loop stops as soon as the bus exists and gives up after 600 frames, which the assertion
        // below then reports.
        for (int frame = 0; frame < 600 && !placed(); ++frame)
            LevelAutopilot::StepFrame(*engine_, LevelAutopilot::PrepareDeadline());
        ASSERT_TRUE(placed());
        // One more frame gives a ghost time to appear after the bus. Without it, the cases that
        // expect none could pass merely by looking too early.
        LevelAutopilot::StepFrame(*engine_, LevelAutopilot::PrepareDeadline());
        const GhostRun* ghost = engine::FindObjectOfType<GhostRun>();
        EXPECT_EQ(ghost != nullptr, c.ghost);
        if (ghost) {
            EXPECT_EQ(ghost->transform()->position(), (Vector3{1, 2, 3})) << "on the recorded path";
        }
    }
}

}  // namespace
}  // namespace game::testing
