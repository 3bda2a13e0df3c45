/*
 * Drives the audio manager against a backend that records which clips were started and which
 * voices are still playing, and at what volume. The fixture installs the backend before a manager
 * is built, then a test builds one, ticks a frame so that the music begins, and acts through Play
 * and Stop, the settings events or the level events. For a switch the preference is written first
 * and the event raised afterwards. Results are read from the recorder, where music and effects
 * share one list of started clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/AudioManager.h"
#include "game/audio/GameSettings.h"
#include "game/core/PrefKeys.h"
#include "game/level/LevelStartEvents.h"
#include "testsupport/Frames.h"
#include "testsupport/HeardAudio.h"

namespace {

using testsupport::HeardAudio;

// The name is what Play and Stop look up, the clip is what the backend reports. The tests give
// them different spellings, such as "Complete" and "complete", to show which of the two was used.
AudioManager::Sound Named(const char* name, const char* clip) {
    AudioManager::Sound sound;
    sound.name = name;
    sound.clip = clip;
    return sound;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        // The pointer is read before ownership goes to the scene, which keeps the backend alive
        // for the rest of the test.
        auto owned = std::make_unique<HeardAudio>();
        audio = owned.get();
        scene.SetAudioBackend(std::move(owned));
    }

    // The manager as the game authors it: its music player on its object, music started at once.
    AudioManager& Build(std::vector<AudioManager::Sound> sounds) {
        // The scope ends on return, after the fields are filled in and before the caller's first
        // tick, so the manager gets its first frame with the tracks and sounds in place.
        engine::Scene::BuildScope scope(scene);
        engine::SceneObject& object = scene.CreateObject("AudioManager");
        object.AddComponent<engine::AudioPlayer>().loop = true;
        auto& manager = object.AddComponent<AudioManager>();
        manager.mainMusic1 = "tune1";
        manager.mainMusic2 = "tune2";
        manager.musicAtStart = 1;
        manager.sounds = std::move(sounds);
        return manager;
    }

    // The order matters: the two sounds named "Twice" sit at indexes 2 and 3, and one test reaches
    // the second by index. After the single tick "tune1" is the last clip started.
    AudioManager& BuildGame() {
        AudioManager& manager = Build({Named("Complete", "complete"), Named("Fail", "fail"),
                                       Named("Twice", "twice-first"), Named("Twice", "twice-second")});
        testsupport::TickFrames(scene, 1);
        return manager;
    }

    // Writes the preference and nothing more; a running manager is told by raising the matching
    // event.
    void Store(const char* key, int value) { scene.prefs().SetInt(key, value); }

    engine::Scene scene;
    HeardAudio* audio = nullptr;
};

struct Launch {
    const char* name;
    int music;  // stored "Music", -1 for never written
    int sound;  // stored "Sound", -1 for never written
    bool musicAudible;
    bool soundAudible;
};

// "Music" non-zero mutes; "Sound" 0 is on, so any other value is off.
const std::vector<Launch> kLaunches = {
    {"fresh install", -1, -1, true, true}, {"both stored on", 0, 0, true, true},
    {"music muted", 1, 0, false, true},    {"sound off", 0, 1, true, false},
    {"both off", 1, 1, false, false},      {"odd stored values", 7, 2, false, false},
};

TEST_F(AudioManagerTest, TheStoredSwitchesHoldFromLaunchAndMutedMusicStillPlays) {
    for (const Launch& c : kLaunches) {
        SCOPED_TRACE(c.name);
        // A scene of its own for each row keeps stored values from leaking into the next; "fresh
        // install" depends on both keys being absent.
        engine::Scene fresh;
        auto owned = std::make_unique<HeardAudio>();
        HeardAudio& heard = *owned;
        fresh.SetAudioBackend(std::move(owned));
        // Written before the manager exists, as these values must hold from its first frame. With
        // -1 the key is left out altogether, and both switches then count as on.
        if (c.music >= 0) fresh.prefs().SetInt(PrefKeys::Music, c.music);
        if (c.sound >= 0) fresh.prefs().SetInt(PrefKeys::Sound, c.sound);
        AudioManager* manager = nullptr;
        {
            engine::Scene::BuildScope scope(fresh);
            engine::SceneObject& object = fresh.CreateObject("AudioManager");
            object.AddComponent<engine::AudioPlayer>().loop = true;
            manager = &object.AddComponent<AudioManager>();
            manager->mainMusic1 = "tune1";
            manager->musicAtStart = 1;
            manager->sounds = {Named("Complete", "complete")};
        }
        testsupport::TickFrames(fresh, 1);
        EXPECT_EQ(manager->isMusicAvailable, c.musicAudible);
        EXPECT_EQ(manager->isSoundAvailable, c.soundAudible);
        const HeardAudio::Voice* music = heard.Playing("tune1");
        ASSERT_NE(music, nullptr) << "muted music plays all the same";
        EXPECT_FLOAT_EQ(music->volume, c.musicAudible ? 1.0f : 0.0f);
        manager->Play("Complete");
        // Counted by clip because the music is in the same list: with the sound on, "tune1" and
        // "complete" have both been started.
        EXPECT_EQ(std::count(heard.started.begin(), heard.started.end(), "complete"), c.soundAudible ? 1 : 0);
    }
}

TEST_F(AudioManagerTest, SwitchesFollowTheSettingsEventsAndTwoPressesRestoreTheFirstState) {
    AudioManager& manager = BuildGame();
    // The address is kept so that a later comparison can tell a muted voice from one that was
    // stopped and started anew.
    const HeardAudio::Voice* music = audio->Playing("tune1");
    ASSERT_NE(music, nullptr);

    Store(PrefKeys::Sound, 1);
    GameSettings::SoundStatusChanged.Raise();
    manager.Play("Complete");
    // "tune1" still being the latest start proves that the Play just before it added nothing.
    EXPECT_TRUE(audio->started.back() == "tune1") << "sound off: nothing new starts";
    Store(PrefKeys::Sound, 0);
    GameSettings::SoundStatusChanged.Raise();
    manager.Play("Complete");
    EXPECT_EQ(audio->started.back(), "complete") << "the next Play after switching on is heard";

    Store(PrefKeys::Music, 1);
    GameSettings::MusicStatusChanged.Raise();
    ASSERT_EQ(audio->Playing("tune1"), music) << "muting keeps the same voice going";
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FALSE(manager.isMusicAvailable);
    Store(PrefKeys::Music, 0);
    GameSettings::MusicStatusChanged.Raise();
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_TRUE(manager.isMusicAvailable);
    EXPECT_EQ(std::count(audio->started.begin(), audio->started.end(), "tune1"), 1) << "never restarted";
}

TEST_F(AudioManagerTest, ALevelPlaysTheSecondTrackAndTheMapTheFirst) {
    // The returned manager is not needed: the level event and the static MapMusic both reach it on
    // their own.
    BuildGame();
    LevelStartEvents::Starting.Raise();
    EXPECT_NE(audio->Playing("tune2"), nullptr);
    EXPECT_EQ(audio->Playing("tune1"), nullptr);
    LevelStartEvents::Starting.Raise();
    EXPECT_EQ(std::count(audio->started.begin(), audio->started.end(), "tune2"), 1)
        << "a retry keeps the track going";
    AudioManager::MapMusic();
    EXPECT_NE(audio->Playing("tune1"), nullptr);
    EXPECT_EQ(audio->Playing("tune2"), nullptr);
}

// A manager that has sounds ignores a name it lacks without a log entry, unlike the manager with
// an empty list in the next test.
TEST_F(AudioManagerTest, AnUnknownNameIsSilentAndQuiet) {
    AudioManager& manager = BuildGame();
    const std::size_t before = audio->started.size();
    engine::LogCapture log;
    manager.Play("complete");  // names are case-sensitive
    manager.Play("No such sound");
    manager.Stop("No such sound");
    EXPECT_EQ(audio->started.size(), before);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AudioManagerTest, AManagerWithoutSoundsWarnsOnceHoweverOftenItIsAsked) {
    AudioManager& manager = Build({});
    testsupport::TickFrames(scene, 1);
    engine::LogCapture log;
    // Five requests for the same name leave one entry, so a missing sound asked for repeatedly
    // cannot flood the log.
    for (int i = 0; i < 5; ++i) manager.Play("Merge");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].text, "Sound: Merge not found!");
}

TEST_F(AudioManagerTest, TwoSoundsOfOneNameActOnTheFirst) {
    AudioManager& manager = BuildGame();
    manager.Play("Twice");
    EXPECT_EQ(audio->started.back(), "twice-first");
    // Started through its own source, because Play by name reaches just the first of the two.
    manager.sounds[3].source->Play();
    manager.Stop("Twice");
    EXPECT_EQ(audio->Playing("twice-first"), nullptr);
    EXPECT_NE(audio->Playing("twice-second"), nullptr) << "Stop leaves the second one alone";
    // Stopping by name means that indexes 2 and 3 both resolve to index 2, so "twice-second" is
    // never reached.
    manager.StopAll();
    EXPECT_NE(audio->Playing("tune1"), nullptr) << "StopAll is for the sounds, not the music";
    EXPECT_NE(audio->Playing("twice-second"), nullptr) << "StopAll goes by name, so the second still plays";
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsServing) {
    AudioManager& first = BuildGame();
    // The clip "other" shows who answers: had the newcomer taken over, PlayNamed would have
    // started it in place of "complete".
    Build({Named("Complete", "other")});
    testsupport::TickFrames(scene, 1);
    EXPECT_EQ(AudioManager::Instance(), &first);
    AudioManager::PlayNamed("Complete");
    EXPECT_EQ(audio->started.back(), "complete");
    // The extra manager is gone after one frame, and it must not have started a second "tune1"
    // before going.
    EXPECT_EQ(scene.FindComponents<AudioManager>().size(), 1u);
    EXPECT_EQ(std::count(audio->started.begin(), audio->started.end(), "tune1"), 1) << "one music, not two";
}

}  // namespace
