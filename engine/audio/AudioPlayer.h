#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// Plays one clip through the scene's audio backend; its voice ends when the player is disabled or
// destroyed.
class AudioPlayer : public Component {
public:
    // Restarts the clip if it is already playing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Also applies to the voice that is playing.
    void SetVolume(float value);

    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    // Plays each time the player becomes active and enabled, so looping music resumes with its object.
    bool playOnAwake = false;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    int voice = 0;
};

}  // namespace engine
