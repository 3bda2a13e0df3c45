/*
 * Checks looping and one-shot voices on the silent backend, then drives an AudioPlayer in a scene
 * whose backend is a fake. The fixture gives the fake to the scene and keeps a raw pointer to it.
 * A test acts on the player or its object, and then reads from the fake which calls arrived, in
 * what order, and which voices still sound. Expected call lists are exact, so an extra or missing
 * stop or play fails a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "testsupport/Frames.h"

namespace engine {
namespace {

TEST(SilentAudioBackend, LoopsPlayUntilStoppedOneShotsEndAtOnce) {
    SilentAudioBackend audio;
    const int music = audio.Play("music", 1.0f, 1.0f, true);
    const int click = audio.Play("click", 1.0f, 1.0f, false);
    EXPECT_NE(music, 0);
    EXPECT_NE(click, 0);
    EXPECT_NE(music, click);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(click));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Stop(12345);  // unknown voices are ignored
    // Zero stands for no voice, which is why both ids above have to differ from it.
    EXPECT_FALSE(audio.IsPlaying(0));
}

// Keeps every call so that tests see what the player asked of the device.
class FakeAudio : public AudioBackend {
public:
    struct Call {
        std::string what;
        int voice;
        float value;
    };

    int Play(const std::string& clip, float volume, float pitch, bool loop) override {
        lastClip = clip;
        lastPitch = pitch;
        lastLoop = loop;
        // The counter goes up before it is used, so the first voice is 1 and 0 is not handed out.
        calls.push_back({"play", ++lastVoice, volume});
        // One-shots stay in this list as well until Stop, unlike in the silent backend, so a voice
        // does not end here by itself.
        playing.push_back(lastVoice);
        return lastVoice;
    }
    void Stop(int voice) override {
        calls.push_back({"stop", voice, 0.0f});
        // The call is recorded even for a voice that is not playing; the erase then removes
        // nothing.
        std::erase(playing, voice);
    }
    bool IsPlaying(int voice) const override {
        return std::find(playing.begin(), playing.end(), voice) != playing.end();
    }
    void SetVolume(int voice, float volume) override { calls.push_back({"volume", voice, volume}); }

    std::vector<Call> calls;
    std::string lastClip;
    float lastPitch = 0.0f;
    bool lastLoop = false;

private:
    int lastVoice = 0;
    std::vector<int> playing;
};

class AudioPlayerTest : public ::testing::Test {
protected:
    AudioPlayerTest() {
        auto owned = std::make_unique<FakeAudio>();
        // The raw pointer has to be taken before the move below, which leaves owned null.
        audio = owned.get();
        scene.SetAudioBackend(std::move(owned));
    }

    // Built inside a scope so that the fields are set before the player wakes.
    AudioPlayer& MakePlayer(bool playOnAwake) {
        Scene::BuildScope scope(scene);
        SceneObject& object = scene.CreateObject("speaker");
        AudioPlayer& player = object.AddComponent<AudioPlayer>();
        player.clip = "theme";
        player.volume = 0.5f;
        player.pitch = 1.25f;
        player.loop = true;
        player.playOnAwake = playOnAwake;
        return player;
    }

    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const auto& call : audio->calls) names.push_back(call.what);
        return names;
    }

    Scene scene;
    FakeAudio* audio = nullptr;  // owned by the scene
};

TEST_F(AudioPlayerTest, PlaysItsClipThroughTheSceneBackend) {
    AudioPlayer& player = MakePlayer(false);
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(audio->lastClip, "theme");
    EXPECT_FLOAT_EQ(audio->calls.back().value, 0.5f);
    EXPECT_FLOAT_EQ(audio->lastPitch, 1.25f);
    EXPECT_TRUE(audio->lastLoop);

    player.SetVolume(0.2f);
    EXPECT_FLOAT_EQ(audio->calls.back().value, 0.2f);
    player.Play();
    // SetVolume changes the running voice in place. The second Play ends the old voice before it
    // starts a new one, which gives the stop between the two plays.
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"play", "volume", "stop", "play"})) << "play restarts";
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, VoiceEndsWithDisableAndDestroyAndResumesOnEnable) {
    AudioPlayer& player = MakePlayer(true);
    EXPECT_TRUE(player.IsPlaying()) << "plays on awake";
    player.object().SetActive(false);
    EXPECT_FALSE(player.IsPlaying());
    player.object().SetActive(true);
    EXPECT_TRUE(player.IsPlaying());
    // The last call so far is the second play, so this is the resumed voice. Its id is kept
    // because the player cannot be asked once its object is destroyed.
    const int voice = audio->calls.back().voice;
    scene.Destroy(player.object());
    // The destroyed object's teardown, and the stop it causes, are expected by the end of this one
    // frame.
    testsupport::TickFrames(scene, 1);
    EXPECT_FALSE(audio->IsPlaying(voice));
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"play", "stop", "play", "stop"}));
}

TEST_F(AudioPlayerTest, MissingClipWarnsAndPlaysNothing) {
    LogCapture log;
    AudioPlayer& player = MakePlayer(false);
    // The player was built without playOnAwake, so no voice has started before the clip is
    // emptied.
    player.clip.clear();
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(audio->calls.empty());
    // The warning names the scene object, so that the player with no clip can be found.
    EXPECT_TRUE(log.Contains("speaker"));
}

}  // namespace
}  // namespace engine
