/*
 * Covers the sound manager that outlives its scene: the first one stays the shared instance
 * through scene loads, and later copies remove themselves. Effects and music play on separate
 * sources with separate volumes, and a manager without sources logs errors. BuildSoundManager
 * makes a complete manager, which the registered scenes call on each load, noting the result in a
 * Built record. What was played is read from the engine's audio log, where the volume is the
 * source's own times the listener's.
 */
#include "frontend/sound_manager.h"

#include "core/audio/audio_listener.h"
#include "core/audio/audio_log.h"
#include "core/scene/find_objects.h"
#include "core/system/logger.h"
#include "core/scene/scene_manager.h"
#include "tests/support/engine_fixture.h"

#include <memory>
#include <string>

namespace game {
namespace {

using engine::AudioClip;
using engine::AudioLog;
using engine::AudioSource;
using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using engine::SceneRecipe;

// The tests look clips up in the audio log by this name.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds = 0.5f) {
    return std::make_shared<AudioClip>(name, seconds);
}

// The sound manager as a scene holds it, under a holder object: looping music that starts
// with the object, an effects source and a few of its named clips.
SoundManager* BuildSoundManager(const std::string& music) {
    GameObject* holder = GameObject::Create("Managers");
    GameObject* root = GameObject::Create("SoundManager", holder->transform());
    // Inactive until the sources and clips are assigned, so neither the music nor the manager
    // wakes half set up.
    root->SetActive(false);
    auto* musicSource = GameObject::Create("Music", root->transform())->AddComponent<AudioSource>();
    // Two minutes is far longer than the scene test runs, so the music cannot loop round and look
    // as if it had restarted.
    musicSource->clip = Clip(music.c_str(), 120);
    musicSource->loop = true;
    auto* effects = GameObject::Create("Effects", root->transform())->AddComponent<AudioSource>();
    effects->playOnAwake = false;
    auto* manager = root->AddComponent<SoundManager>();
    manager->bgAudioSource = musicSource;
    manager->soundsAudioSource = effects;
    manager->buttonClickClip = Clip("click", 0.2f);
    manager->journeystart = Clip("journey start", 2);
    manager->turnleft = Clip("turn left", 1);
    root->SetActive(true);
    return manager;
}

// What the scenes' builds made, newest last.
struct Built {
    // The references are Refs because a copy destroys itself: lastObject then tests false, where a
    // plain pointer would dangle.
    int count = 0;
    Ref<SoundManager> last;
    Ref<GameObject> lastObject;
};

// The recipe keeps the pointer and writes through it on each load, so the record must live as long
// as the scene can be loaded.
void RegisterSceneWithSoundManager(const std::string& scene, const std::string& music, Built* built) {
    engine::Engine::Current().scenes().Register(
        scene, SceneRecipe{nullptr, [music, built](engine::Scene&, const SceneRecipe::Prepared&) {
                               ++built->count;
                               built->last = BuildSoundManager(music);
                               // Read right after the build, while a copy that is about to go can
                               // still name its object.
                               built->lastObject = built->last->gameObject();
                           }});
}

class SoundManagerTest : public engine::testing::EngineTest {};

TEST_F(SoundManagerTest, FirstManagerLivesAcrossSceneLoadsAndLaterCopiesRemoveTheirObjects) {
    Built built;
    RegisterSceneWithSoundManager("MainMenu", "menu music", &built);
    RegisterSceneWithSoundManager("GamePlay", "level music", &built);
    SceneManager::LoadScene("MainMenu");
    Frames(1);
    // Taken out of the record now, because the next load overwrites it with the copy.
    Ref<SoundManager> first = built.last;
    ASSERT_TRUE(first);
    EXPECT_EQ(SoundManager::instance.get(), first.get());
    EXPECT_EQ(first->gameObject()->scene(), engine::Engine::Current().scenes().dontDestroyOnLoadScene());
    EXPECT_EQ(first->transform()->parent(), nullptr) << "taken out of its holder to outlive the scene";
    Ref<AudioSource> music = first->bgAudioSource;
    ASSERT_TRUE(music->isPlaying());
    // Gives the music 60 frames of play. The two loads below add only four more, so a restarted
    // track would fall short of this time.
    Frames(60);
    const float playedBefore = music->time();

    // The second load returns to the scene that made the first manager, so its own recipe also
    // produces a copy that has to go.
    for (const char* scene : {"GamePlay", "MainMenu"}) {
        SCOPED_TRACE(scene);
        const int before = built.count;
        SceneManager::LoadScene(scene);
        Frames(2);
        EXPECT_EQ(built.count, before + 1);
        EXPECT_FALSE(built.lastObject) << "the copy in the new scene removed its object";
        EXPECT_NE(GameObject::Find("Managers"), nullptr) << "only the copy's own object goes";
        EXPECT_EQ(SoundManager::instance.get(), first.get());
        EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 1u);
    }
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), playedBefore) << "the music played on through both loads, not restarted";

    AudioLog::Current().Clear();
    SoundManager::instance->PlayOneShotClip(SoundManager::instance->buttonClickClip);
    const auto* click = AudioLog::Current().Last("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->source, "Effects");
}

TEST_F(SoundManagerTest, EffectsPlayAsOneShotsOnTheEffectsSourceAtItsClampedVolume) {
    SoundManager* manager = BuildSoundManager("menu music");
    // Halves what is logged: a setting of 0.8 plays at 0.4, and 1.5 is clamped to 1 and plays at
    // 0.5.
    engine::AudioListener::SetVolume(0.5f);
    const struct {
        float set;
        float expected;
    } cases[] = {{0.8f, 0.8f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        manager->SetSoundFx(c.set);
        EXPECT_FLOAT_EQ(manager->soundsAudioSource->volume, c.expected);
        manager->PlayOneShotClip(manager->journeystart);
        const auto* played = AudioLog::Current().Last("journey start");
        ASSERT_NE(played, nullptr);
        EXPECT_EQ(played->source, "Effects");
        EXPECT_TRUE(played->oneShot);
        EXPECT_FLOAT_EQ(played->volume, c.expected * 0.5f) << "source volume times the master volume";
    }
    EXPECT_FLOAT_EQ(manager->bgAudioSource->volume, 1) << "the music keeps its own volume";

    manager->SetMusicFx(0.4f);  // what a level does when it starts
    EXPECT_FLOAT_EQ(manager->bgAudioSource->volume, 0.4f);
    // Still 0 from the last case, where -0.2 was clamped, so SetMusicFx did not touch the effects.
    EXPECT_FLOAT_EQ(manager->soundsAudioSource->volume, 0);
    // Played again because the log holds the volume at the time of playing; this entry shows 0.4 *
    // 0.5 = 0.2.
    manager->bgAudioSource->Play();
    EXPECT_FLOAT_EQ(AudioLog::Current().Last("menu music")->volume, 0.4f * 0.5f);
}

TEST_F(SoundManagerTest, StoppingOneShotsSilencesTheEffectsButNotTheMusic) {
    SoundManager* manager = BuildSoundManager("menu music");
    manager->PlayOneShotClip(manager->turnleft);
    manager->PlayOneShotClip(manager->journeystart);
    // Both must be sounding first, or the zero after the stop would prove nothing.
    ASSERT_EQ(manager->soundsAudioSource->activeOneShots(), 2u);
    manager->StopOneShotClip();
    EXPECT_EQ(manager->soundsAudioSource->activeOneShots(), 0u);
    EXPECT_TRUE(manager->bgAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, MissingSourcesAreLoggedAndChangeNothing) {
    engine::LogCapture capture;
    // Neither source is assigned, so each call below has to report that and return without
    // playing.
    auto* manager = Make("SoundManager")->AddComponent<SoundManager>();
    manager->PlayOneShotClip(Clip("click"));
    manager->StopOneShotClip();
    manager->SetSoundFx(0.3f);
    manager->SetMusicFx(0.3f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "has no soundsAudioSource"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "has no bgAudioSource"));
    EXPECT_EQ(AudioLog::Current().Count("click"), 0u);
}

}  // namespace
}  // namespace game
