/*
 * Turns the parsed sound document into a SoundBank, reporting broken rules as it goes instead of
 * stopping at the first. Control runs from the root down: sounds to their layers, music to its
 * loops, tracks and notes, with Number, Flag and ReadWave handling single values. Most readers
 * judge success by comparing the report count on entry and exit, so a failure deep inside an entry
 * rejects the whole entry while its siblings are still read. The bank may be partly filled after a
 * failure, so the reported errors, not its contents, tell whether the document was good.
 */
#include "game/content/SoundBankReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "game/audio/SoundNames.h"
#include "game/content/ContentDocuments.h"
#include "game/content/JsonDocument.h"

namespace {

// Limits: what a phone speaker can play and a player wants to hear. Sounds last at most a few
// seconds and music loops at most a minute, so that synthesising all of them at start-up stays
// within the first frame's budget.
constexpr float kLowestFrequency = 20.0f;
constexpr float kHighestFrequency = 12000.0f;
// Applied to a layer's start, to its length and to each envelope time separately, not to their
// sum.
constexpr float kLongestSegment = 5.0f;
constexpr float kLongestLoopSeconds = 60.0f;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 48000;
constexpr std::size_t kMaxSounds = 64;
constexpr std::size_t kMaxLayers = 8;
constexpr std::size_t kMaxTracks = 6;
constexpr std::size_t kMaxSteps = 256;
// A rounding margin, so that gains authored to add up to exactly 1 pass.
constexpr float kGainSlack = 1e-4f;

// Semitones from A of each letter within its octave.
int LetterOffset(char letter) {
    // Octave numbers change at C, not at A, so C to G lie below the A of their own octave and only
    // B lies above it. C4 is therefore nine semitones under A4.
    switch (letter) {
        case 'C':
            return -9;
        case 'D':
            return -7;
        case 'E':
            return -5;
        case 'F':
            return -4;
        case 'G':
            return -2;
        case 'A':
            return 0;
        case 'B':
            return 2;
        default:
            // Lies outside -9..2, so it cannot be mistaken for an offset; 0 would not do, as that
            // is A itself.
            return 99;
    }
}

// "A4" is 440 Hz; "C#5", "Eb3"; 0 for a token that is not a note.
float NoteFrequency(const std::string& token) {
    // Two characters are a letter and an octave, three have an accidental between them. The check
    // also keeps the indexing below within the token.
    if (token.size() < 2 || token.size() > 3) return 0.0f;
    const int letter = LetterOffset(token[0]);
    if (letter == 99) return 0.0f;
    int accidental = 0;
    std::size_t octaveAt = 1;
    if (token.size() == 3) {
        // The flat sign is a lower-case b, so "Bb3" reads as the letter B lowered by one semitone.
        if (token[1] != '#' && token[1] != 'b') return 0.0f;
        accidental = token[1] == '#' ? 1 : -1;
        octaveAt = 2;
    }
    const char octave = token[octaveAt];
    if (octave < '1' || octave > '8') return 0.0f;
    // "C#4" gives -9 + 1 + 0 = -8 semitones, about 277.2 Hz; "Eb3" gives -5 - 1 - 12 = -18, about
    // 155.6 Hz. The result is above 0 for each valid note, which leaves 0 free to mean "not a
    // note".
    const int semitones = letter + accidental + 12 * (octave - '4');
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

}  // namespace

// In the initialiser list `document` is the parameter, so `fields` gets the whole JsonDocument,
// while the member of the same name refers only to the JSON value inside it.
SoundBankReader::SoundBankReader(const JsonDocument& document, std::vector<ContentError>& errors)
    : document(document.value), fields(ContentDocuments::kSounds, document, errors) {}

void SoundBankReader::Read(SoundBank& out) {
    if (!fields.IsObject(document, "")) return;
    // The range is judged only after a successful read, so a rate that could not be read is not
    // also called out of range.
    if (fields.Read(document, "", "sampleRate", out.sampleRate) &&
        (out.sampleRate < kMinSampleRate || out.sampleRate > kMaxSampleRate))
        fields.Report("/sampleRate", fmt::format("sampleRate must be {}..{} samples a second", kMinSampleRate,
                                                 kMaxSampleRate));
    if (const Json* sounds = fields.Array(document, "", "sounds")) ReadSounds(*sounds, out);
    if (const Json* music = fields.Object(document, "", "music")) ReadMusic(*music, out);
    // Must come after ReadSounds, since it searches the filled bank. A played sound that was
    // rejected for another error is missing from the bank and is reported here as well.
    EveryPlayedNameAuthored(out);
}

void SoundBankReader::ReadSounds(const Json& list, SoundBank& out) {
    // A wrong count is reported but does not end the reading, so the entries' own errors show up
    // in the same pass.
    if (list.empty() || list.size() > kMaxSounds)
        fields.Report("/sounds", fmt::format("sound count must be 1..{}", kMaxSounds));
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string pointer = JsonFields::Child("/sounds", i);
        SoundBank::SoundDef sound;
        // A rejected sound never reaches the name set, so a later, valid sound of the same name is
        // not called a duplicate.
        if (!ReadSound(list[i], pointer, sound)) continue;
        // Play and Stop act on the first sound of a name; a second one could never be heard.
        if (!names.insert(sound.name).second) {
            fields.Report(
                JsonFields::Child(pointer, "name"),
                JsonDocument::QuoteText(sound.name) + " names an earlier sound too; names must be unique");
            continue;
        }
        out.sounds.push_back(std::move(sound));
    }
}

// Returns true only if nothing was reported since entry. The results of the single reads can
// therefore be ignored, and `out` may be half filled when this returns false.
bool SoundBankReader::ReadSound(const Json& entry, const std::string& pointer, SoundBank::SoundDef& out) {
    if (!fields.IsObject(entry, pointer)) return false;
    const int before = fields.ReportCount();
    if (fields.Read(entry, pointer, "name", out.name) && out.name.empty())
        fields.Report(JsonFields::Child(pointer, "name"), "a sound's name must not be empty");
    Number(entry, pointer, "volume", {0.0f, 1.0f}, out.volume);
    // The last argument makes pitch optional: if absent, the value SoundDef starts with stays.
    // Volume has no such fallback and must be given.
    Number(entry, pointer, "pitch", {0.25f, 4.0f}, out.pitch, true);
    Flag(entry, pointer, "loop", out.loop);
    Flag(entry, pointer, "isSFX", out.isSFX);
    if (const Json* layers = fields.Array(entry, pointer, "layers")) {
        const std::string at = JsonFields::Child(pointer, "layers");
        if (layers->empty() || layers->size() > kMaxLayers)
            fields.Report(at, fmt::format("layer count must be 1..{}", kMaxLayers));
        // Sums only the layers that were read without error; a rejected layer has already failed
        // the sound through its own report.
        float gains = 0.0f;
        for (std::size_t i = 0; i < layers->size(); ++i) {
            engine::SynthLayer layer;
            if (!ReadLayer((*layers)[i], JsonFields::Child(at, i), layer)) continue;
            gains += layer.gain;
            out.patch.layers.push_back(layer);
        }
        GainsWithinScale(gains, at, "the layers'");
    }
    return fields.ReportCount() == before;
}

bool SoundBankReader::ReadLayer(const Json& entry, const std::string& pointer, engine::SynthLayer& out) {
    if (!fields.IsObject(entry, pointer)) return false;
    const int before = fields.ReportCount();
    ReadWave(entry, pointer, out.wave);
    Number(entry, pointer, "start", {0.0f, kLongestSegment}, out.start, true);
    // The lower bound of 5 ms rules out a layer of no length.
    Number(entry, pointer, "length", {0.005f, kLongestSegment}, out.length);
    Number(entry, pointer, "frequency", {kLowestFrequency, kHighestFrequency}, out.frequency);
    // Has to stand before the optional read below: a layer without "sweepTo" then ends on the
    // frequency it began with, which means no sweep.
    out.sweepTo = out.frequency;
    Number(entry, pointer, "sweepTo", {kLowestFrequency, kHighestFrequency}, out.sweepTo, true);
    Number(entry, pointer, "gain", {0.0f, 1.0f}, out.gain);
    ReadEnvelope(entry, pointer, out.envelope);
    return fields.ReportCount() == before;
}

// Each part is optional and keeps its starting value when absent. The times are checked one by one
// and not compared with the length of the layer or step they shape.
void SoundBankReader::ReadEnvelope(const Json& entry, const std::string& pointer, engine::Envelope& out) {
    Number(entry, pointer, "attack", {0.0f, kLongestSegment}, out.attack, true);
    Number(entry, pointer, "decay", {0.0f, kLongestSegment}, out.decay, true);
    Number(entry, pointer, "sustain", {0.0f, 1.0f}, out.sustain, true);
    Number(entry, pointer, "release", {0.0f, kLongestSegment}, out.release, true);
}

// The loops are read straight into the bank and ReadLoop's result is not used, so a faulty loop
// leaves its readable parts in `out`; only the reports mark it as bad.
void SoundBankReader::ReadMusic(const Json& music, SoundBank& out) {
    if (const Json* loop = fields.Object(music, "/music", SoundBank::kMainMusic1))
        ReadLoop(*loop, JsonFields::Child("/music", SoundBank::kMainMusic1), out.mainMusic1);
    if (const Json* loop = fields.Object(music, "/music", SoundBank::kMainMusic2))
        ReadLoop(*loop, JsonFields::Child("/music", SoundBank::kMainMusic2), out.mainMusic2);
    if (music.contains("musicAtStart") && fields.Read(music, "/music", "musicAtStart", out.musicAtStart) &&
        (out.musicAtStart < 0 || out.musicAtStart > 2))
        fields.Report("/music/musicAtStart", "musicAtStart must be 1 or 2 (the track to start with), or 0");
}

// Expects `out` without tracks: an empty track list is how the loop below recognises the track
// that sets the length.
bool SoundBankReader::ReadLoop(const Json& entry, const std::string& pointer, engine::SynthLoop& out) {
    const int before = fields.ReportCount();
    float bpm = 0.0f;
    float stepsPerBeat = 0.0f;
    // Both read, so that one pass reports both.
    const bool bpmRead = Number(entry, pointer, "bpm", {40.0f, 240.0f}, bpm);
    // Number stands left of `&&` so that it runs even when bpm failed; with the operands swapped,
    // a bad bpm would hide a bad stepsPerBeat.
    const bool timed = Number(entry, pointer, "stepsPerBeat", {1.0f, 4.0f}, stepsPerBeat) && bpmRead;
    // Seconds per beat divided by steps per beat: 120 bpm with 4 steps gives 60 / 120 / 4 = 0.125
    // s. Both ranges start above 0, so neither division can be by zero.
    if (timed) out.stepSeconds = 60.0f / bpm / stepsPerBeat;
    const Json* tracks = fields.Array(entry, pointer, "tracks");
    if (!tracks) return false;
    const std::string at = JsonFields::Child(pointer, "tracks");
    if (tracks->empty() || tracks->size() > kMaxTracks)
        fields.Report(at, fmt::format("track count must be 1..{}", kMaxTracks));
    float gains = 0.0f;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
        const std::string trackAt = JsonFields::Child(at, i);
        engine::SynthLoop::Track track;
        if (!ReadTrack((*tracks)[i], trackAt, track)) continue;
        const auto steps = static_cast<int>(track.frequencies.size());
        // The first track read without error sets the step count, which is not the track at index
        // 0 if that one was rejected.
        if (out.tracks.empty()) {
            out.steps = steps;
        } else if (steps != out.steps) {
            fields.Report(JsonFields::Child(trackAt, "notes"),
                          fmt::format("{} steps, but the first track has {}; every track of a loop is "
                                      "as long as the loop",
                                      steps, out.steps));
        }
        gains += track.gain;
        out.tracks.push_back(std::move(track));
    }
    GainsWithinScale(gains, at, "the tracks'");
    // Checked only when the tempo was read, as stepSeconds is not computed otherwise. At 40 bpm
    // and 1 step per beat a step takes 1.5 s, so 40 steps make exactly 60 s and pass, while 41
    // make 61.5 s and are reported.
    if (timed && out.stepSeconds * static_cast<float>(out.steps) > kLongestLoopSeconds)
        fields.Report(at, fmt::format("the loop lasts {:.1f} s; a loop may last at most {:.0f} s",
                                      out.stepSeconds * static_cast<float>(out.steps), kLongestLoopSeconds));
    return fields.ReportCount() == before;
}

bool SoundBankReader::ReadTrack(const Json& entry, const std::string& pointer,
                                engine::SynthLoop::Track& out) {
    if (!fields.IsObject(entry, pointer)) return false;
    const int before = fields.ReportCount();
    ReadWave(entry, pointer, out.wave);
    Number(entry, pointer, "gain", {0.0f, 1.0f}, out.gain);
    Number(entry, pointer, "hold", {0.1f, 16.0f}, out.hold, true);
    ReadEnvelope(entry, pointer, out.envelope);
    ReadNotes(entry, pointer, out.frequencies);
    return fields.ReportCount() == before;
}

// The name must match exactly, capitals included; `out` is left alone when it does not.
bool SoundBankReader::ReadWave(const Json& entry, const std::string& pointer, engine::Waveform& out) {
    std::string wave;
    if (!fields.Read(entry, pointer, "wave", wave)) return false;
    static const std::vector<std::pair<std::string, engine::Waveform>> kWaves{
        {"sine", engine::Waveform::Sine},
        {"square", engine::Waveform::Square},
        {"triangle", engine::Waveform::Triangle},
        {"saw", engine::Waveform::Saw},
        {"noise", engine::Waveform::Noise}};
    for (const auto& [name, value] : kWaves) {
        if (name == wave) {
            out = value;
            return true;
        }
    }
    fields.Report(JsonFields::Child(pointer, "wave"), "unknown wave " + JsonDocument::QuoteText(wave) +
                                                          " (expected sine, square, triangle, saw or noise)");
    return false;
}

// Tokens are split at any whitespace, and each one becomes a step. "A4 - C5" is stored as 440, 0
// and about 523.3: the rest takes a place of its own, so the later notes keep their time.
bool SoundBankReader::ReadNotes(const Json& entry, const std::string& pointer, std::vector<float>& out) {
    std::string notes;
    if (!fields.Read(entry, pointer, "notes", notes)) return false;
    const std::string at = JsonFields::Child(pointer, "notes");
    std::istringstream tokens(notes);
    std::string token;
    while (tokens >> token) {
        const float frequency = token == "-" ? 0.0f : NoteFrequency(token);
        // A rest and a failed conversion both give 0, so the token itself has to be looked at
        // again to tell them apart.
        if (token != "-" && frequency == 0.0f) {
            fields.Report(at, JsonDocument::QuoteText(token) +
                                  " is not a note (a letter A-G, an optional # or b, an octave "
                                  "1-8, e.g. \"C#4\"; \"-\" rests)");
            return false;
        }
        out.push_back(frequency);
    }
    // Text made of spaces alone yields no token, so it ends here as a track without steps.
    if (out.empty() || out.size() > kMaxSteps) {
        fields.Report(at, fmt::format("a track has 1..{} steps (notes or \"-\" rests)", kMaxSteps));
        return false;
    }
    return true;
}

// Both ends of the range are allowed. `out` is written only by a value that passes, so on failure,
// or when an optional key is absent, it keeps what the caller put there.
bool SoundBankReader::Number(const Json& object, const std::string& pointer, const char* key, Range range,
                             float& out, bool optional) {
    if (optional && !object.contains(key)) return true;
    float value = 0.0f;
    if (!fields.Read(object, pointer, key, value)) return false;
    if (value < range.low || value > range.high) {
        const std::string at = JsonFields::Child(pointer, key);
        fields.Report(at, fmt::format("{} must be {}..{}, found {}", key, range.low, range.high,
                                      fields.Quote(at, object.at(key))));
        return false;
    }
    out = value;
    return true;
}

// An absent key counts as success and keeps the caller's value. Anything but a JSON boolean, 0 and
// 1 included, is reported, not converted.
bool SoundBankReader::Flag(const Json& object, const std::string& pointer, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        fields.Report(JsonFields::Child(pointer, key), std::string(key) + " must be true or false");
        return false;
    }
    out = it->get<bool>();
    return true;
}

// Adds the gains as if all voices peaked at the same moment, even layers that start at different
// times. Three gains of 0.4 add up to 1.2 and are reported.
void SoundBankReader::GainsWithinScale(float total, const std::string& pointer, const char* what) {
    if (total > 1.0f + kGainSlack)
        fields.Report(pointer,
                      fmt::format("{} gains add up to {:.3f}; at most 1, or the sound clips", what, total));
}

// Gives one report for each missing name, placed on the whole list because there is no entry to
// point to.
void SoundBankReader::EveryPlayedNameAuthored(const SoundBank& bank) {
    for (const char* name : SoundNames::Played) {
        const bool authored = std::any_of(bank.sounds.begin(), bank.sounds.end(),
                                          [&](const SoundBank::SoundDef& s) { return s.name == name; });
        if (!authored)
            fields.Report("/sounds",
                          fmt::format("the game plays \"{}\", but no sound of that name is authored", name));
    }
}
