/*
 * Hands out voice ids without making sound and remembers just the looping ones, which is what
 * makes IsPlaying true.
 */
#include <algorithm>
#include <limits>

#include "engine/audio/SilentAudioBackend.h"

namespace engine {

int SilentAudioBackend::Play(const std::string&, float, float, bool loop) {
    // Ids stay positive so that 0 keeps meaning "no voice".
    lastVoice = lastVoice == std::numeric_limits<int>::max() ? 1 : lastVoice + 1;
    if (loop) loopingVoices.push_back(lastVoice);
    return lastVoice;
}

void SilentAudioBackend::Stop(int voice) {
    // The id of a one-shot is not in the list, so stopping it changes nothing.
    std::erase(loopingVoices, voice);
}

bool SilentAudioBackend::IsPlaying(int voice) const {
    return std::find(loopingVoices.begin(), loopingVoices.end(), voice) != loopingVoices.end();
}

}  // namespace engine
