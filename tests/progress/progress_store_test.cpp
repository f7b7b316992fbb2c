/*
 * Exercises the progress classes against real PlayerPrefs storage. DatabaseManager and
 * Data_Container are two routes to the same stored values, so the tests write through one and read
 * through another, or go to PlayerPrefs directly. They also cover the coin event, the single
 * DatabaseManager instance that outlives a scene load, and values that persist from one engine to
 * the next.
 */
#include "core/storage/player_prefs.h"
#include "core/scene/scene_manager.h"
#include "progress/data_container.h"
#include "progress/database_manager.h"
#include "progress/preference_keys.h"
#include "progress/static_objects.h"
#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace game {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::testing::EngineTest;

class ProgressStoreTest : public EngineTest {
protected:
    // The base SetUp runs first because Make relies on the fixture's engine. The two components
    // sit on separate objects, and the tests use them through plain pointers without deleting
    // them.
    void SetUp() override {
        EngineTest::SetUp();
        database = Make("database")->AddComponent<DatabaseManager>();
        coins = Make("coins")->AddComponent<Data_Container>();
    }
    DatabaseManager* database = nullptr;
    Data_Container* coins = nullptr;
};

TEST_F(ProgressStoreTest, FreshInstallReadsEveryProgressKeyAsItsDefault) {
    EXPECT_EQ(database->GetCoins(), 0);
    EXPECT_EQ(database->GetLevelsUnlocked(), 0);
    EXPECT_EQ(database->GetParkingLevelsUnlocked(), 0);
    EXPECT_EQ(database->GetCurrentVehicle(), 0);
    EXPECT_EQ(database->GetCurrentMode(), 0);
    EXPECT_EQ(database->GetVehicleUnlocked(3), 0);
    EXPECT_EQ(database->GetVehicleUnlocked(9999), 0);  // no such vehicle: harmless
    EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKeys::kPrivacyPolicy));
    EXPECT_EQ(database->GetGenericString("anything"), "");
}

// The keys are written as literals here, so an accessor and a constant that changed together would
// still be caught.
TEST_F(ProgressStoreTest, AccessorsUseTheKeysOfTheTable) {
    struct Case {
        const char* key;
        std::function<void(DatabaseManager&, int)> set;
        std::function<int(const DatabaseManager&)> get;
    };
    const Case cases[] = {
        {"CurrentVehicle", [](auto& d, int v) { d.SetCurrentVehicle(v); }, [](auto& d) { return d.GetCurrentVehicle(); }},
        {"LevelsUnlocked", [](auto& d, int v) { d.SetLevelsUnlocked(v); }, [](auto& d) { return d.GetLevelsUnlocked(); }},
        {"ParkingLevelsUnlocked", [](auto& d, int v) { d.SetParkingLevelsUnlocked(v); },
         [](auto& d) { return d.GetParkingLevelsUnlocked(); }},
        {"CurrentLevel", [](auto& d, int v) { d.SetCurrentLevel(v); }, [](auto& d) { return d.GetCurrentLevel(); }},
        {"CurrentParkingLevel", [](auto& d, int v) { d.SetCurrentParkingLevel(v); },
         [](auto& d) { return d.GetCurrentParkingLevel(); }},
        {"Mode", [](auto& d, int v) { d.SetCurrentMode(v); }, [](auto& d) { return d.GetCurrentMode(); }},
    };
    // Each case gets its own number: CurrentVehicle stores 7 and then 107, LevelsUnlocked 8 and
    // then 108. A getter that read another case's key would return the wrong one.
    int value = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.set(*database, value);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), value);
        PlayerPrefs::SetInt(c.key, value + 100);  // both routes see the same value
        EXPECT_EQ(c.get(*database), value + 100);
        ++value;
    }
    // The setter takes no value and stores 1, while the getter hands back whatever number is
    // stored, not just 0 or 1.
    database->SetVehicleUnlocked(3);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::VehicleOwned(3)), 1);
    PlayerPrefs::SetInt(PreferenceKeys::VehicleOwned(12), 2);
    EXPECT_EQ(database->GetVehicleUnlocked(12), 2);  // returned unchanged
    database->SetGenericFloat("Sound", 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PreferenceKeys::kSound), 0.25f);
}

TEST_F(ProgressStoreTest, CoinsWriteAnnouncesAndEveryReaderSeesItAtOnce) {
    int announced = 0;
    // Starts at -1 so that a listener that never ran cannot be mistaken for one that read 0 coins.
    int seen = -1;
    // The listener reads through the database, so the new amount must be stored before the event
    // fires; otherwise it would see the old 0. It refers to locals of this test, so the event must
    // not fire after the test returns.
    coins->onCoinsUpdate.AddListener([&] {
        ++announced;
        seen = database->GetCoins();
    });
    coins->SetCoins(250);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(seen, 250);
    EXPECT_EQ(coins->Coins(), 250);
    PlayerPrefs::SetInt(PreferenceKeys::kCoins, 300);  // written directly: read at the moment of use
    EXPECT_EQ(coins->Coins(), 300);
}

TEST_F(ProgressStoreTest, ListenersRunInOrderAndAreRemovedByIdentity) {
    struct Label {
        std::vector<std::string>* log;
        std::string name;
        void Refresh() { log->push_back(name); }
    };
    std::vector<std::string> log;
    Label a{&log, "a"}, b{&log, "b"};
    coins->onCoinsUpdate.AddListener(&a, &Label::Refresh);
    coins->onCoinsUpdate.AddListener(&b, &Label::Refresh);
    coins->SetCoins(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Both listeners share the method Refresh, so removal has to match the object too. Only b is
    // left, and the second SetCoins adds one more "b" to the log.
    EXPECT_TRUE(coins->onCoinsUpdate.RemoveListener(&a, &Label::Refresh));
    coins->SetCoins(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(ProgressStoreTest, ASecondDatabaseManagerRemovesItsObjectAndTheFirstIsKeptAcrossLoads) {
    // A Ref tests false once its object is destroyed, which is what the check after the frames
    // relies on.
    engine::Ref<GameObject> second(Make("second database"));
    second->AddComponent<DatabaseManager>();
    engine().scenes().Register("MainMenu", engine::SceneRecipe{});
    engine::SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_FALSE(second);
    ASSERT_TRUE(DatabaseManager::instance);
    EXPECT_EQ(DatabaseManager::instance.get(), database);
}

// Builds its own engines instead of using the fixture, because the first must be gone before the
// second opens the same folder. The inner blocks set those lifetimes, and the folder is then all
// that links them.
TEST(ProgressStoreRestartTest, ValuesSurviveARestartOfTheEngine) {
    // The process id keeps simultaneous runs apart, and clearing the folder first removes what an
    // earlier run with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("progress-restart-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        engine::Engine engine(engine::EngineOptions::WithDataDir(dir));
        auto* database = GameObject::Create("db")->AddComponent<DatabaseManager>();
        database->SetLevelsUnlocked(4);
        GameObject::Create("coins")->AddComponent<Data_Container>()->SetCoins(1234);
    }
    {
        engine::Engine engine(engine::EngineOptions::WithDataDir(dir));
        auto* database = GameObject::Create("db")->AddComponent<DatabaseManager>();
        EXPECT_EQ(database->GetLevelsUnlocked(), 4);
        EXPECT_EQ(database->GetCoins(), 1234);
    }
    std::filesystem::remove_all(dir);
}

// The spaces are part of the texts, so trimming " : " or "Buy: " would fail here.
TEST(StaticObjectsTest, TagsAndTextsAreTheGamesOwn) {
    EXPECT_EQ(StaticObjects::PlayerTag, "Player");
    EXPECT_EQ(StaticObjects::colonText, " : ");
    EXPECT_EQ(StaticObjects::BuyText, "Buy: ");
    EXPECT_FLOAT_EQ(StaticObjects::waitHalfSecond.seconds, 0.5f);
}

}  // namespace
}  // namespace game
