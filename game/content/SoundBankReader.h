#pragma once

#include <string>
#include <vector>

#include "engine/audio/SynthPatch.h"
#include "game/audio/SoundBank.h"
#include "game/content/ContentError.h"
#include "game/content/Json.h"
#include "game/content/JsonFields.h"

// Reads sounds.json, the synthesis parameters of every sound and of the two music loops, checking
// each rule and range on the way: a sound out of range would be silent, deafening or endless, and
// a sound the game plays but nobody authored would never be heard.
class SoundBankReader {
public:
    // `document` must outlive the reader.
    SoundBankReader(const JsonDocument& document, std::vector<ContentError>& errors);

    void Read(SoundBank& out);

private:
    struct Range {
        float low;
        float high;
    };

    void ReadSounds(const Json& list, SoundBank& out);
    bool ReadSound(const Json& entry, const std::string& pointer, SoundBank::SoundDef& out);
    bool ReadLayer(const Json& entry, const std::string& pointer, engine::SynthLayer& out);
    void ReadMusic(const Json& music, SoundBank& out);
    bool ReadLoop(const Json& entry, const std::string& pointer, engine::SynthLoop& out);
    bool ReadTrack(const Json& entry, const std::string& pointer, engine::SynthLoop::Track& out);
    void ReadEnvelope(const Json& entry, const std::string& pointer, engine::Envelope& out);
    bool ReadWave(const Json& entry, const std::string& pointer, engine::Waveform& out);
    bool ReadNotes(const Json& entry, const std::string& pointer, std::vector<float>& out);
    // The member `key`, a number within `range`; absent is fine when `optional`.
    bool Number(const Json& object, const std::string& pointer, const char* key, Range range, float& out,
                bool optional = false);
    bool Flag(const Json& object, const std::string& pointer, const char* key, bool& out);
    // The gains of a mix may add up to full scale, no more, or the clip would clip.
    void GainsWithinScale(float total, const std::string& pointer, const char* what);
    void EveryPlayedNameAuthored(const SoundBank& bank);

    const Json& document;
    JsonFields fields;
};
