/*
 * Plays clips through SDL_mixer and hands out voice numbers in place of channels. Open brings up
 * SDL audio and the mixer, or falls back to a silent backend. Play takes its chunk from the cache,
 * which Define fills from samples and Load fills from files on first use. channelVoices ties each
 * channel to the voice it last started, and Stop, IsPlaying and SetVolume use it to find the
 * channel, so a voice whose channel has been reused is ignored.
 */
#include "client/platform/SdlAudioBackend.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

#include "client/platform/AlsaErrorRoute.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/Log.h"

namespace client {

namespace {

constexpr int kChannels = 32;
constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

int MixerVolume(float volume) {
    // Maps 0-1 onto the mixer's 0-128 and truncates, so 0.5 gives 64.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

// A 16-bit mono WAV image of the samples: SDL_mixer converts it to the device's format as it loads.
std::vector<std::uint8_t> WavImage(const engine::SampleBuffer& buffer) {
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    std::vector<std::uint8_t> image;
    image.reserve(44 + dataBytes);
    const auto text = [&](const char* four) { image.insert(image.end(), four, four + 4); };
    // Writes the low byte first, as WAV requires: 44100 in four bytes comes out as 44 AC 00 00 in
    // hex.
    const auto number = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) image.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto rate = static_cast<std::uint32_t>(buffer.sampleRate);
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 36 is the rest of the 44-byte header.
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);  // PCM
    number(1, 2);  // mono
    number(rate, 4);
    // Bytes per second, then bytes per frame, then bits per sample; all three follow from one
    // channel of 16 bits and must change together with it.
    number(rate * 2, 4);
    number(2, 2);
    number(16, 2);
    text("data");
    number(dataBytes, 4);
    for (const float sample : buffer.samples) {
        // Clamped before the cast, since a sample beyond 1 would not fit 16 bits. Full scale is
        // 32767 either way, so -1 becomes -32767.
        const auto value = static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        number(static_cast<std::uint16_t>(value), 2);
    }
    return image;
}

}  // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<engine::AudioBackend> SdlAudioBackend::Open(const std::string& soundFolder) {
    // Before SDL's driver loads ALSA; without a device the one line below says all there is to say.
    auto alsaErrors = std::make_unique<AlsaErrorRoute>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning("No audio device ({}); playing silently", SDL_GetError());
        return std::make_unique<engine::SilentAudioBackend>();
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        engine::Log::Warning("No audio device ({}); playing silently", Mix_GetError());
        // Undoes the SDL_InitSubSystem above, because no backend object will exist to do it in its
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<engine::SilentAudioBackend>();
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<engine::AudioBackend>(new SdlAudioBackend(soundFolder, std::move(alsaErrors)));
}

SdlAudioBackend::SdlAudioBackend(std::string soundFolder, std::unique_ptr<AlsaErrorRoute> route)
    : alsaErrors(std::move(route)), folder(std::move(soundFolder)), channelVoices(kChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Halts every channel first, so that nothing plays from a chunk while it is being freed.
    Mix_HaltChannel(-1);
    // Members are destroyed only after this body, which would free the chunks with the mixer
    // already closed.
    chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Load(const std::string& clip) {
    if (const auto found = chunks.find(clip); found != chunks.end()) return found->second.get();
    Mix_Chunk* chunk = nullptr;
    for (const char* extension : {".ogg", ".wav"}) {
        const std::filesystem::path path = std::filesystem::path(folder) / (clip + extension);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;
        chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk) engine::Log::Warning("Cannot read sound file {}: {}", path.string(), Mix_GetError());
        // The first file that exists decides: an .ogg that cannot be read does not fall back to
        // the .wav.
        break;
    }
    if (!chunk) engine::Log::Info("No sound file for clip \"{}\" in {}", clip, folder);
    // Cached even when missing, so the lookup and its log line happen once per clip.
    return chunks.emplace(clip, Chunk(chunk)).first->second.get();
}

void SdlAudioBackend::Define(const std::string& clip, const engine::SampleBuffer& samples) {
    const std::vector<std::uint8_t> image = WavImage(samples);
    // The 1 makes SDL_mixer close the stream. The chunk gets its own copy of the audio, so image
    // may go when this method returns.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    if (!chunk)
        engine::Log::Warning("Cannot use the sound \"{}\": {}; it stays silent", clip, Mix_GetError());
    // Replacing an entry frees the old chunk. A null one is stored too, so Load returns silence
    // and does not look for a file.
    chunks.insert_or_assign(clip, Chunk(chunk));
}

int SdlAudioBackend::Play(const std::string& clip, float volume, float, bool loop) {
    Mix_Chunk* chunk = Load(clip);
    if (!chunk) return 0;
    // Channel -1 asks for any free one, and the call fails when all are busy. A loop count of -1
    // repeats until stopped.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    Mix_Volume(channel, MixerVolume(volume));
    // Voices count up from 1, which leaves 0 to mean that nothing was started. Overwriting the
    // entry retires the channel's previous voice.
    channelVoices[static_cast<std::size_t>(channel)] = ++lastVoice;
    return lastVoice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (std::size_t channel = 0; channel < channelVoices.size(); ++channel) {
        if (channelVoices[channel] == voice) return static_cast<int>(channel);
    }
    return -1;
}

void SdlAudioBackend::Stop(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    // A channel keeps its voice number after the sound ends, so a match alone is not enough and
    // the mixer has to be asked.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace client
