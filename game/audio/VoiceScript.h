// The voice script: every voice clip path the game asks for, mapped to who speaks it and the
// translation key (or number) it says, so the voice always says what the subtitle shows. Also the
// clip provider that speaks a line with espeak-ng in the current language when no recorded file
// exists at the path. The sound manager registers the provider on the clip library once; nothing
// here touches the scene or plays anything.
//
// Contents: speakers and their voices; path builders; the script lookup; speech text; provider.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SpeechSynth.h"
#include "game/core/GameTypes.h"

namespace Audio {

// Speakers

enum class Speaker { Narrator, Scottie, Dino, Penguin, Duck };

// Two-letter code ("en", "fr", "de", "es", "pt") of a language given either way the game names
// it ("french", "fr", "fr_FR"); English for anything else.
std::string VoiceLanguageCode(const std::string& language);
// The five languages voices are made for, as two-letter codes.
const std::vector<std::string>& VoiceLanguages();
// How a speaker sounds in a language: espeak-ng voice with variant, rate, pitch, range, volume.
engine::SpeechVoice SpeakerVoice(Speaker speaker, const std::string& language);
const char* SpeakerName(Speaker speaker);

// Path builders. Tile names are the board's space names ("GOKarts"), avatar names the
// characters' ("RubberDuck"). An empty path means the game has no such clip.

std::string NameClipPath(const std::string& avatar);
std::string PlaceClipPath(const std::string& tile);
std::string BuyLineClipPath(const std::string& tile);                             // narrator offers
std::string RentLineClipPath(const std::string& tile, const std::string& avatar);  // owner asks
std::string CustomerLineClipPath(const std::string& tile);
std::string ActivityClipPath(const std::string& tile);
std::string CountClipPath(int number);
std::string TutorialClipPath(int page);
std::string ChanceClipPath(int card);           // card 1 to 20
std::string EventClipPath(const std::string& name);  // "JailA", "Win_Event2", ...
// The same by the game's enumerations.
std::string NameClipPath(Managers::PlayerAvatarTypes avatar);
std::string PlaceClipPath(Managers::TileNames tile);
std::string BuyLineClipPath(Managers::TileNames tile);
std::string RentLineClipPath(Managers::TileNames tile, Managers::PlayerAvatarTypes avatar);
std::string CustomerLineClipPath(Managers::TileNames tile);
std::string ActivityClipPath(Managers::TileNames tile);

// The 16 property spaces in board order (the board's spaces that have narration lines), and the
// four token characters.
const std::vector<std::string>& PropertyTiles();
const std::vector<std::string>& CharacterAvatars();
// The narrated how-to-play pages have messages 1 to this; page n says (and should show) the key
// TutorialPageKey(n).
constexpr int kTutorialPages = 8;
const char* TutorialPageKey(int page);
// Counting goes at most this high (ten one-dollar bills); clips exist for 0 to kMaxCount.
constexpr int kMaxCount = 100;

// The script

struct VoiceLine {
    Speaker speaker = Speaker::Narrator;
    std::string key;    // translation key of the words; empty for a number
    int number = -1;    // the number a counting clip says, -1 otherwise
};

// The line a clip path speaks; none for a path that is not a voice clip of the game.
std::optional<VoiceLine> FindVoiceLine(std::string_view path);
// Every voice clip path the game can request, in a stable order (counting 1 to 10).
const std::vector<std::string>& AllVoiceClipPaths();

// The translation key of a speaker's line about a property: "Nobody" (the narrator's offer),
// "Player" (a customer pays the child), or an owner's avatar. Empty for anything else.
std::string PropertyLineKey(const std::string& speaker, const std::string& tile);

// Speech text

// Turns a key into the current language's text; language as given by the game.
using ResolveText = std::function<std::string(const std::string& key, const std::string& language)>;

// What the voice says for a line: the resolved text made speakable (the customer placeholder
// and money amounts spelled out), or the number in words of the language. Empty when the text
// cannot be resolved (the resolver returned nothing, or only its "missing" notice).
std::string SpokenText(const VoiceLine& line, const std::string& language, const ResolveText& resolve);

// The clip provider

// Every synthesised line is levelled to this integrated loudness (LUFS), with its true peak at
// most kVoiceTruePeakDbtp, so every speaker in every language is as loud as the others and the
// effects and the music can sit just under them.
constexpr float kVoiceLoudnessLufs = -20;
constexpr float kVoiceTruePeakDbtp = -1;

// Makes a voice clip for a script path in the language currentLanguage() names. A path outside
// the script is left to other providers (returns false). A line that cannot be spoken is logged
// once and comes back silent, length 0, so the game goes on.
engine::ClipProvider MakeVoiceClipProvider(std::function<std::string()> currentLanguage, ResolveText resolve);
// The same for a language given with each line, safe on the clip library's preparing thread
// (the resolver must be too: the compiled table is).
engine::ScopedClipProvider MakeScopedVoiceClipProvider(ResolveText resolve);
// Adds the provider to a library and scopes its cache by language, so a change of language
// makes the lines again in the new one; lines can be prepared ahead in the background. espeak-ng
// starts with the first line spoken or prepared, or the first CheckSpeakerVoices, whichever comes
// first.
void RegisterVoiceClips(engine::ClipLibrary& clips, std::function<std::string()> currentLanguage, ResolveText resolve);
// Checks every speaker's voice in every language against espeak-ng's lists and logs each
// problem; returns the problems (empty when every voice is there).
std::vector<std::string> CheckSpeakerVoices();

}  // namespace Audio
