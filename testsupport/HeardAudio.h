#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace testsupport {

// An audio device that keeps what plays and at what volume, so that a muted voice can be told from
// a stopped one.
class HeardAudio : public engine::AudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume;
    };

    int Play(const std::string& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void Define(const std::string& clip, const engine::SampleBuffer& samples) override;

    // The first voice still playing the clip, or none.
    const Voice* Playing(const std::string& clip) const;

    // Every clip started, in order.
    std::vector<std::string> started;
    // Every clip given samples, in order.
    std::vector<std::string> defined;

private:
    std::map<int, Voice> voices;
    int lastVoice = 0;
};

}  // namespace testsupport
