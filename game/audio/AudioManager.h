#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Plays the named sound effects and the music, following the settings' music and sound switches.
class AudioManager : public engine::Component {
public:
    struct Sound {
        std::string name;  // what Play and Stop look for
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        engine::Ref<engine::AudioPlayer> source;  // made at set-up
        bool isSFX = true;
    };

    std::string mainMusic1;
    std::string mainMusic2;
    engine::Ref<engine::AudioPlayer> musicSource;
    std::vector<Sound> sounds;
    bool isMusicAvailable = true;
    bool isSoundAvailable = true;
    // Authored: the track Start puts on, 1 or 2; 0 starts none, and then no music plays at all.
    // With music on, a level plays track 2 and the map between levels track 1.
    int musicAtStart = 0;

    // The registered manager; the first lookup finds one in the scene and sets it up.
    static AudioManager* Instance();
    // Plays `name` through the manager, when there is one.
    static void PlayNamed(const char* name);
    // The map is back between levels: its track, unless the content plays no music.
    static void MapMusic();

    void Play(const std::string& name);
    void Stop(const std::string& name);
    void StopAll();
    void MainMusic1();
    void MainMusic2();
    void OnMusicStatusChanged();
    void OnSoundStatusChanged();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Register();
    void SetUp();
    void PlayMusic(const std::string& clip);
    Sound* Find(const std::string& name);

    bool warnedNoSounds = false;
    static inline engine::Ref<AudioManager> instance;
};
