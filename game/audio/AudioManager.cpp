/*
 * Plays named sounds and one of two music tracks for the whole game through a single registered
 * instance. Register claims the instance and SetUp gives each sound its own player, while both
 * music tracks share the player on this object. Settings events update the mute flags and the
 * music volume, and the level start event switches the track.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/GameSettings.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/level/LevelStartEvents.h"

AudioManager* AudioManager::Instance() {
    // May be called before Awake has run: the component is then looked up in the scene and
    // registered early.
    if (!instance) {
        engine::Scene* scene = engine::Scene::Current();
        if (auto* found = scene ? scene->FindComponent<AudioManager>(true) : nullptr) found->Register();
    }
    return instance.Get();
}

void AudioManager::PlayNamed(const char* name) {
    if (AudioManager* audio = Instance()) audio->Play(name);
}

void AudioManager::Awake() {
    // The instance may already be this one, registered early by Instance(); only a different one
    // makes this a duplicate.
    if (instance && instance.Get() != this) {
        scene().Destroy(object());
        return;
    }
    Register();
}

void AudioManager::Register() {
    if (instance.Get() == this) return;
    // Must come before SetUp, which calls Instance() through the status handlers: with the
    // instance still empty, that would register and set up again without end.
    instance = engine::Ref<AudioManager>(this);
    SetUp();
}

void AudioManager::SetUp() {
    // Taken before the music status is applied, which sets the volume on this player.
    musicSource = engine::Ref<engine::AudioPlayer>(object().GetComponent<engine::AudioPlayer>());
    OnMusicStatusChanged();
    OnSoundStatusChanged();
    // With a player for each sound, different sounds can overlap without one replacing another's
    // clip.
    for (Sound& sound : sounds) {
        engine::SceneObject& holder = scene().CreateObject("Audio", &transform());
        auto& source = holder.AddComponent<engine::AudioPlayer>();
        source.clip = sound.clip;
        source.volume = sound.volume;
        source.pitch = sound.pitch;
        source.loop = sound.loop;
        sound.source = engine::Ref<engine::AudioPlayer>(source);
    }
}

void AudioManager::OnEnable() {
    GameSettings::MusicStatusChanged.Subscribe(*this, [this] { OnMusicStatusChanged(); });
    GameSettings::SoundStatusChanged.Subscribe(*this, [this] { OnSoundStatusChanged(); });
    LevelStartEvents::Starting.Subscribe(*this, [this] {
        if (musicAtStart != 0) MainMusic2();
    });
}

void AudioManager::OnDisable() {
    GameSettings::MusicStatusChanged.UnsubscribeAll(*this);
    GameSettings::SoundStatusChanged.UnsubscribeAll(*this);
    LevelStartEvents::Starting.UnsubscribeAll(*this);
}

void AudioManager::Start() {
    if (musicAtStart == 1) MainMusic1();
    if (musicAtStart == 2) MainMusic2();
}

void AudioManager::OnMusicStatusChanged() {
    AudioManager* shared = Instance();
    if (!shared) return;
    // Muted music keeps playing, so that switching it back on resumes where the loop is.
    const bool muted = PlayerPrefs::GetInt(PrefKeys::Music, 0) != 0;
    shared->isMusicAvailable = !muted;
    if (auto* music = shared->musicSource.Get()) music->SetVolume(muted ? 0.0f : 1.0f);
}

void AudioManager::OnSoundStatusChanged() {
    if (AudioManager* shared = Instance())
        shared->isSoundAvailable = PlayerPrefs::GetInt(PrefKeys::Sound, 0) == 0;
}

// The first sound of that name wins. The pointer leads into sounds, so it must not be kept across
// a change of that list.
AudioManager::Sound* AudioManager::Find(const std::string& name) {
    const auto it =
        std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    return it == sounds.end() ? nullptr : &*it;
}

// Once there are sounds, a name that matches none is ignored without a warning.
void AudioManager::Play(const std::string& name) {
    if (!isSoundAvailable) return;
    if (sounds.empty()) {
        // Once: the game plays sounds on every merge and hit, and one line says it all.
        if (!warnedNoSounds) engine::Log::Warning("Sound: {} not found!", name);
        warnedNoSounds = true;
        return;
    }
    if (Sound* sound = Find(name)) {
        if (auto* source = sound->source.Get()) source->Play();
    }
}

// Does not ask isSoundAvailable, so a sound begun before the mute can still be stopped.
void AudioManager::Stop(const std::string& name) {
    if (Sound* sound = Find(name)) {
        if (auto* source = sound->source.Get()) source->Stop();
    }
}

void AudioManager::StopAll() {
    for (const Sound& sound : sounds) Stop(sound.name);
}

// musicAtStart 0 turns off the automatic music here as well as in Start and at a level's start.
void AudioManager::MapMusic() {
    if (AudioManager* audio = Instance(); audio && audio->musicAtStart != 0) audio->MainMusic1();
}

void AudioManager::MainMusic1() {
    PlayMusic(mainMusic1);
}

void AudioManager::MainMusic2() {
    PlayMusic(mainMusic2);
}

void AudioManager::PlayMusic(const std::string& clip) {
    auto* music = musicSource.Get();
    // Muting does not matter here: the track still starts, at volume 0.
    if (!music) return;
    // A retry goes from one level to the next without a map: its track keeps its place.
    if (music->clip == clip && music->IsPlaying()) return;
    music->clip = clip;
    music->Play();
}
