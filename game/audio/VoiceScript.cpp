#include "game/audio/VoiceScript.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <regex>

#include "engine/audio/ClipLevel.h"
#include "engine/audio/SpeechSynth.h"
#include "engine/core/Log.h"
#include "game/audio/ScriptManager.h"
#include "game/core/GameTypes.h"

namespace Audio {

namespace {

const std::string kVO = "Sound/VO/";
const std::string kNarrator = "Sound/VO/MrGrandset/";

// Languages

struct LanguageInfo {
    const char* code;
    const char* name;      // the game's name of the language
    const char* espeak;    // espeak-ng language voice
    const char* oneDollar;  // "1 $" in words: espeak-ng would say "uno dólar", "eins Dollar"
    const char* dollars;    // the currency word after any other number
    const char* friendWord;  // stands in for a customer's name inside a customer line
};

const LanguageInfo kLanguages[] = {
    {"en", "english", "en", "one dollar", "dollars", "your friend"},
    {"fr", "french", "fr", "un dollar", "dollars", "ton ami"},
    {"de", "german", "de", "einen Dollar", "Dollar", "dein Freund"},  // amounts are paid or got
    {"es", "spanish", "es", "un dólar", "dólares", "tu amigo"},
    {"pt", "portuguese", "pt-br", "um dólar", "dólares", "seu amigo"},  // the texts are Brazilian
};

// Words espeak-ng misreads in a language, and what it is given to say instead: a spelling it
// reads right, or espeak-ng phonemes between [[ and ]]. Found by reading every word of the table
// through `espeak-ng -x`.
struct Pronunciation {
    const char* code;
    const char* written;
    const char* spoken;
};
const Pronunciation kPronunciations[] = {
    {"de", "Grandset", "[[gr'EntsEt]]"},               // not [gr'ants@t]
    {"de", "Elefantenbaby", "[[e:le:f'ant@nbe:bi]]"},  // read as one English word
    {"de", "cooles", "kuhles"},                        // read as English "cools"
    {"fr", "Grandset", "Grandsette"},                  // the t is said, as the child hears it in English
    {"es", "Grandset", "Grándset"},                    // stressed on "Grand", as in English
    {"pt", "cupcakes", "[[k'apkeiks]]"},               // not [kupk'aky]
    {"pt", "cupcake", "[[k'apkeik]]"},
};

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; }

// Replaces the misread words of the language, whole words only.
void Pronounce(std::string& text, const std::string& code) {
    for (const Pronunciation& p : kPronunciations) {
        if (code != p.code) continue;
        const std::string written = p.written;
        for (size_t at = text.find(written); at != std::string::npos; at = text.find(written, at)) {
            const size_t end = at + written.size();
            if ((at > 0 && IsWordByte(text[at - 1])) || (end < text.size() && IsWordByte(text[end]))) {
                at = end;
                continue;
            }
            text.replace(at, written.size(), p.spoken);
            at += std::strlen(p.spoken);
        }
    }
}

const LanguageInfo& Language(const std::string& language) {
    const std::string code = VoiceLanguageCode(language);
    for (const auto& l : kLanguages)
        if (code == l.code) return l;
    return kLanguages[0];
}

// Speakers: each keeps its voice in every language, so a child knows who talks by the sound.

struct Preset {
    const char* variant;  // espeak-ng variant added to the language voice, "" for none
    int rate[5];          // words a minute asked of espeak-ng, by language as in kLanguages
    int pitch, range, volume;
};

const Preset& PresetOf(Speaker s) {
    // Every speaker lands at 140 to 170 words a minute as heard, the pace a small child follows;
    // espeak-ng's own rate means a different pace in each language (French runs fastest), so
    // each language has its own. Narrator: calm, warm middle voice. Dog: bouncy. Dinosaur: deep,
    // with a wide melody so a low voice is no monotone. Penguin: light and chatty. Duck: bright
    // and high, but not at the very top of the range, where it is hard to make out; on a variant
    // without a breath-noise band so it stays clear.
    //                                      en   fr   de   es   pt
    static const Preset narrator{"",   {134, 120, 154, 147, 155}, 56, 55, 100};
    static const Preset dog{"m3",      {124, 112, 154, 146, 154}, 75, 80, 100};
    static const Preset dino{"m2",     {130, 120, 161, 153, 161}, 0, 85, 100};
    static const Preset penguin{"f2",  {130, 114, 157, 141, 152}, 58, 70, 100};
    static const Preset duck{"f4",     {133, 127, 164, 156, 165}, 85, 90, 100};
    switch (s) {
        case Speaker::Scottie: return dog;
        case Speaker::Dino: return dino;
        case Speaker::Penguin: return penguin;
        case Speaker::Duck: return duck;
        case Speaker::Narrator: break;
    }
    return narrator;
}

// The board and its characters

// What each speaker says about each property: the same tables the buy, rent and get-paid screens
// show their prompts from, so voice and prompt cannot drift apart.
const Managers::ScriptManager& Lines() {
    static const Managers::ScriptManager lines;
    return lines;
}

// The property spaces in board order: the board's spaces that have lines.
const std::vector<std::string>& Tiles() {
    static const std::vector<std::string> tiles = [] {
        std::vector<std::string> t;
        for (std::string_view name : Managers::kTileNameTexts)
            if (!Lines().GetLine(Managers::PlayerAvatarTypes::Nobody, *Managers::TileFromName(name)).empty())
                t.emplace_back(name);
        return t;
    }();
    return tiles;
}

struct Character {
    const char* avatar;  // the character's name in the game
    const char* folder;  // its voice folder
    Speaker speaker;
};

const Character kCharacters[] = {
    {"Scottie", "Scottie", Speaker::Scottie},
    {"Dino", "Dino", Speaker::Dino},
    {"Penguin", "Penguin", Speaker::Penguin},
    {"RubberDuck", "Duck", Speaker::Duck},
};

const Character* FindCharacter(const std::string& avatar) {
    for (const auto& c : kCharacters)
        if (avatar == c.avatar) return &c;
    return nullptr;
}

int TileIndex(const std::string& tile) {
    const auto& t = Tiles();
    const auto it = std::find(t.begin(), t.end(), tile);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}

// A property's stem in the buy and rent clip names: the space name, except where the clips were
// named otherwise.
std::string BuyStem(const std::string& tile) { return tile == "GOKarts" ? "GoKarts" : tile; }
std::string RentStem(const std::string& tile, const std::string& folder) {
    if (tile == "GOKarts") return "GoKarts";
    if (tile == "Boardwalk") return "BoardWalk";
    if (tile == "PizzaHouse" && folder == "Dino") return "PizzaPlace";
    return tile;
}

// Chance cards: the clip of each card number and the key of the words on the card.
struct ChanceLine {
    const char* clip;
    const char* key;
};
const ChanceLine kChance[20] = {
    {"Bakery_Chance", "I'LL-HAVE-THE"},
    {"BankFee_Chance", "YOU-ATE-TOO-PAY3"},
    {"Boardwalk_Chance", "ADVANCE-TO-THE"},
    {"Go_Chance", "ADVANCE-TO-GO"},
    {"LuckyDay_Chance", "YOU-HAVE-A"},
    {"PetShop_Chance", "PETS-ARE-A"},
    {"Shortcut_Chance", "YOU-TAKE-A"},
    {"Bakery_Chance", "I'LL-HAVE-THE"},  // card 8 is never drawn; its clip is the bakery card's
    {"ToyShop_Chance", "YOU-CAN'T-RESIST"},
    {"Zoo_Chance", "THERE'S-A-NEW"},
    {"Chance_Orange", "ADVANCE-TO-AN"},
    {"Chance_Green", "ADVANCE-TO-A-GREEN"},
    {"Chance_Powder", "ADVANCE-TO-A-LIGHT"},
    {"Chance_Red", "ADVANCE-TO-A-RED"},
    {"Chance_Yellow", "ADVANCE-TO-A-YELLOW"},
    {"Chance_Pink", "ADVANCE-TO-A-PINK"},
    {"Chance_Brown", "ADVANCE-TO-A-BROWN"},
    {"Chance_Blue", "ADVANCE-TO-A-DARK"},
    {"Birthday_Chance", "IT'S-YOUR-BIRTHDAY!"},
    {"Homework_Chance", "YOU-DID-ALL"},
};

// The narrator's event clips and the key each one says.
struct EventLine {
    const char* clip;
    const char* key;
};
// A clip with a key of its own name says that key; the others say the prompt shown with them.
const EventLine kEvents[] = {
    {"Allproperties_Event", "Allproperties_Event"},
    {"Chance_Event", "Chance_Event"},
    {"DiceRoll_Event", "DiceRoll_Event1"},
    {"DiceRoll_Event2", "DiceRoll_Event2"},  // with the roll panel's "ROLL-THE-DIE!"
    {"DiceRoll_Event3", "DiceRoll_Event3"},  // with "GRAB-THE-DIE,"
    {"GotoJail_Event", "GO-TO-JAIL"},        // the go-to-jail panel's title
    {"JustVisiting_Event", "JustVisiting_Event"},
    {"NewGame_Event", "NewGame_Event"},
    {"PassGo_Event", "PassGo_Event"},        // with the pass-GO panel's "YOU-PASSED-GO!-WHAT"
    {"PassGo_Event2", "YOU-PASSED-GO!"},
    {"PassGo_Event3", "COLLECT-$2-AS"},
    {"RollPrompt_Event", "DiceRoll_Event1"},  // the opening panel's roll prompt
    {"StartPrompt_Event", "HI-I'M-MR."},      // the opening panel's greeting
    {"DoubleRentNotice", "DOUBLE RENT"},
    {"PlayerOwned_DoubleColor", "PlayerOwned_DoubleColor"},
    {"JailA", "YOU-ARE-IN"},         // the jail panel, held
    {"JailB", "YOU-ARE-FINALLY"},    // and freed
    {"MoneyLoss_1", "MoneyLoss_1"},
    {"MoneyLoss_2", "MoneyLoss_2"},
    {"MoneyLoss_3", "MoneyLoss_3"},
    {"MoneyLoss_4", "MoneyLoss_4"},
    {"Results1_Event", "Results1_Event"},
    {"Results2_Event", "Results2_Event"},
    {"Results3_Event", "Results3_Event"},
    {"Win_Event1", "Win_Event1"},
    {"Win_Event2", "Win_Event2"},
    {"Win_Event3", "Win_Event3"},
    {"Win_Event4", "Win_Event4"},
};

// The how-to-play pages, message 1 first: greeting, character, roll, buy, pass GO, chance, jail,
// the shared win. Each page shows the same key, so the page reads what the narrator says.
const char* const kTutorial[kTutorialPages] = {
    "HI-I'M-MR.", "SELECT-YOUR-CHARACTER!", "GRAB-THE-DIE,", "TIME-TO-BUY",
    "COLLECT-$2-AS", "Chance_Event", "GET-OUT-OF", "Win_Event1",
};

// The whole script, built once: path -> line, and the paths in the order they were added.
struct Script {
    std::map<std::string, VoiceLine, std::less<>> lines;
    std::vector<std::string> order;
    void Add(std::string path, Speaker speaker, std::string key, int number = -1) {
        if (lines.emplace(path, VoiceLine{speaker, std::move(key), number}).second) order.push_back(std::move(path));
    }
};

const Script& TheScript() {
    static const Script script = [] {
        Script s;
        for (const auto& c : kCharacters) s.Add(NameClipPath(c.avatar), Speaker::Narrator, std::string("Name_") + c.avatar);
        for (const auto& t : Tiles()) s.Add(PlaceClipPath(t), Speaker::Narrator, "Place_" + t);
        for (const auto& t : Tiles()) s.Add(BuyLineClipPath(t), Speaker::Narrator, PropertyLineKey("Nobody", t));
        for (const auto& c : kCharacters)
            for (const auto& t : Tiles()) s.Add(RentLineClipPath(t, c.avatar), c.speaker, PropertyLineKey(c.avatar, t));
        for (const auto& t : Tiles()) s.Add(CustomerLineClipPath(t), Speaker::Narrator, PropertyLineKey("Player", t));
        for (const auto& t : Tiles()) s.Add(ActivityClipPath(t), Speaker::Narrator, t + "_Activity");
        for (int i = 1; i <= 4; ++i)
            s.Add(kNarrator + "AIOwned/AIOwned_" + std::to_string(i), Speaker::Narrator, "AIOwned_" + std::to_string(i));
        for (int i = 1; i <= 5; ++i)
            s.Add(kNarrator + "PlayerOwned/PlayerOwned_" + std::to_string(i), Speaker::Narrator,
                  "PlayerOwned_" + std::to_string(i));
        s.Add(kNarrator + "AIBuy/AIBuy1", Speaker::Narrator, "AIBuy1");
        s.Add(kNarrator + "Customer", Speaker::Narrator, "Customer");
        s.Add(kNarrator + "CustomerPayGrandset1", Speaker::Narrator, "CustomerPayGrandset1");
        s.Add(kNarrator + "CustomerPayGrandset2", Speaker::Narrator, "CustomerPayGrandset2");
        // Counting: the die's face, the steps of a move and the bills counted at the bank.
        for (int n = 1; n <= 10; ++n) s.Add(CountClipPath(n), Speaker::Narrator, "", n);
        for (int p = 1; p <= kTutorialPages; ++p) s.Add(TutorialClipPath(p), Speaker::Narrator, kTutorial[p - 1]);
        for (int c = 1; c <= 20; ++c) s.Add(ChanceClipPath(c), Speaker::Narrator, kChance[c - 1].key);
        for (const auto& e : kEvents) s.Add(EventClipPath(e.clip), Speaker::Narrator, e.key);
        return s;
    }();
    return script;
}

// Count clips beyond the listed ones ("Sound/VO/MrGrandset/Count/57"): digits without leading zeros.
std::optional<int> CountNumber(std::string_view path) {
    const std::string_view prefix = "Sound/VO/MrGrandset/Count/";
    if (path.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view digits = path.substr(prefix.size());
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > kMaxCount) return std::nullopt;
    return n;
}

std::string CollapseSpaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::string VoiceLanguageCode(const std::string& language) {
    std::string lower;
    for (char c : language) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& l : kLanguages) {
        if (lower == l.name || lower == l.code) return l.code;
        // "fr_FR", "pt-BR"
        if (lower.size() > 2 && lower.compare(0, 2, l.code) == 0 && (lower[2] == '_' || lower[2] == '-')) return l.code;
    }
    return "en";
}

const std::vector<std::string>& VoiceLanguages() {
    static const std::vector<std::string> codes = {"en", "fr", "de", "es", "pt"};
    return codes;
}

engine::SpeechVoice SpeakerVoice(Speaker speaker, const std::string& language) {
    const Preset& p = PresetOf(speaker);
    const LanguageInfo& lang = Language(language);
    engine::SpeechVoice v;
    v.voice = lang.espeak;
    if (*p.variant) v.voice += std::string("+") + p.variant;
    v.rate = p.rate[&lang - kLanguages];
    v.pitch = p.pitch;
    v.range = p.range;
    v.volume = p.volume;
    return v;
}

const char* SpeakerName(Speaker speaker) {
    switch (speaker) {
        case Speaker::Scottie: return "Scottie";
        case Speaker::Dino: return "Dino";
        case Speaker::Penguin: return "Penguin";
        case Speaker::Duck: return "Duck";
        case Speaker::Narrator: break;
    }
    return "MrGrandset";
}

const std::vector<std::string>& PropertyTiles() { return Tiles(); }

const std::vector<std::string>& CharacterAvatars() {
    static const std::vector<std::string> avatars = {"Scottie", "Dino", "Penguin", "RubberDuck"};
    return avatars;
}

std::string NameClipPath(const std::string& avatar) {
    return FindCharacter(avatar) ? kNarrator + "Name/Name_" + avatar : std::string();
}
std::string PlaceClipPath(const std::string& tile) {
    return TileIndex(tile) >= 0 ? kNarrator + "Place/Place_" + tile : std::string();
}
std::string BuyLineClipPath(const std::string& tile) {
    return TileIndex(tile) >= 0 ? kNarrator + "Nobody/" + BuyStem(tile) + "_Nobody" : std::string();
}
std::string RentLineClipPath(const std::string& tile, const std::string& avatar) {
    const Character* c = FindCharacter(avatar);
    if (!c || TileIndex(tile) < 0) return {};
    return kVO + c->folder + "/" + RentStem(tile, c->folder) + "_" + c->folder;
}
std::string CustomerLineClipPath(const std::string& tile) {
    return TileIndex(tile) >= 0 ? kNarrator + "Player/" + tile + "_Player" : std::string();
}
std::string ActivityClipPath(const std::string& tile) {
    return TileIndex(tile) >= 0 ? kNarrator + "Activity/" + tile + "_Activity" : std::string();
}
std::string CountClipPath(int number) {
    return number >= 0 && number <= kMaxCount ? kNarrator + "Count/" + std::to_string(number) : std::string();
}
std::string TutorialClipPath(int page) {
    return page >= 1 && page <= kTutorialPages ? kNarrator + "Tutorial/Tutorial_" + std::to_string(page) : std::string();
}
std::string ChanceClipPath(int card) {
    return card >= 1 && card <= 20 ? kNarrator + "Chance/" + kChance[card - 1].clip : std::string();
}
std::string EventClipPath(const std::string& name) {
    for (const auto& e : kEvents)
        if (name == e.clip) return kNarrator + "Event/" + name;
    return {};
}

namespace {
std::string Text(Managers::TileNames t) { return std::string(Managers::TileName(t)); }
std::string Text(Managers::PlayerAvatarTypes a) { return std::string(Managers::AvatarName(a)); }
}  // namespace

std::string NameClipPath(Managers::PlayerAvatarTypes avatar) { return NameClipPath(Text(avatar)); }
std::string PlaceClipPath(Managers::TileNames tile) { return PlaceClipPath(Text(tile)); }
std::string BuyLineClipPath(Managers::TileNames tile) { return BuyLineClipPath(Text(tile)); }
std::string RentLineClipPath(Managers::TileNames tile, Managers::PlayerAvatarTypes avatar) {
    return RentLineClipPath(Text(tile), Text(avatar));
}
std::string CustomerLineClipPath(Managers::TileNames tile) { return CustomerLineClipPath(Text(tile)); }
std::string ActivityClipPath(Managers::TileNames tile) { return ActivityClipPath(Text(tile)); }

std::string PropertyLineKey(const std::string& speaker, const std::string& tile) {
    const auto t = Managers::TileFromName(tile);
    if (!t) return {};
    for (auto a : {Managers::PlayerAvatarTypes::Scottie, Managers::PlayerAvatarTypes::Dino,
                   Managers::PlayerAvatarTypes::Penguin, Managers::PlayerAvatarTypes::RubberDuck,
                   Managers::PlayerAvatarTypes::Player, Managers::PlayerAvatarTypes::Nobody})
        if (speaker == Managers::AvatarName(a)) return Lines().GetLine(a, *t);
    return {};
}

const char* TutorialPageKey(int page) { return page >= 1 && page <= kTutorialPages ? kTutorial[page - 1] : ""; }

std::optional<VoiceLine> FindVoiceLine(std::string_view path) {
    const Script& s = TheScript();
    if (auto it = s.lines.find(path); it != s.lines.end()) return it->second;
    if (auto n = CountNumber(path)) return VoiceLine{Speaker::Narrator, "", *n};
    return std::nullopt;
}

const std::vector<std::string>& AllVoiceClipPaths() { return TheScript().order; }

std::string SpokenText(const VoiceLine& line, const std::string& language, const ResolveText& resolve) {
    if (line.number >= 0) return std::to_string(line.number);  // espeak-ng reads digits in the voice's language
    if (!resolve || line.key.empty()) return {};
    std::string text = resolve(line.key, language);
    const LanguageInfo& lang = Language(language);
    // The table's notice for a key it lacks is for the screen, not for the child's ears.
    if (text.empty() || text.rfind(line.key + " missing in ", 0) == 0) return {};
    if (lang.code == std::string("en")) {
        // "Mr." would end a sentence, with a pause in the middle of the name.
        for (size_t at; (at = text.find("Mr. ")) != std::string::npos;) text.replace(at, 4, "Mister ");
    }

    // A customer line is spoken right after the customer's name, so a leading placeholder is
    // dropped; anywhere else it becomes "your friend".
    const std::string npc = "[NPC]";
    {
        std::string trimmed = text;
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        if (trimmed.rfind(npc, 0) == 0) text = trimmed.substr(npc.size());
        for (size_t at; (at = text.find(npc)) != std::string::npos;) text.replace(at, npc.size(), lang.friendWord);
    }
    // "$2", "2 $" and "2$" are read as "2 dollars" in the language's words, not "dollar two".
    // French puts a no-break space (two bytes in UTF-8) between the number and the sign.
    static const std::regex before("\\$(?:\\s|\xC2\xA0)?(\\d+)"), after("(\\d+)(?:\\s|\xC2\xA0)?\\$");
    auto spellMoney = [&](const std::regex& re) {
        std::string out;
        auto begin = std::sregex_iterator(text.begin(), text.end(), re);
        size_t last = 0;
        for (auto it = begin; it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            out.append(text, last, static_cast<size_t>(m.position(0)) - last);
            const std::string amount = m.str(1);
            out += amount == "1" ? std::string(lang.oneDollar) : amount + " " + lang.dollars;
            last = static_cast<size_t>(m.position(0) + m.length(0));
        }
        out.append(text, last, std::string::npos);
        text = out;
    };
    spellMoney(before);
    spellMoney(after);
    Pronounce(text, lang.code);
    return CollapseSpaces(text);
}

engine::ScopedClipProvider MakeScopedVoiceClipProvider(ResolveText resolve) {
    return [resolve = std::move(resolve)](const std::string& language, const std::string& path, engine::AudioClip& out) {
        const auto line = FindVoiceLine(path);
        if (!line) return false;
        const std::string code = VoiceLanguageCode(language);
        const std::string text = SpokenText(*line, language, resolve);
        std::string problem;
        engine::AudioClip clip;
        clip.path = path;
        if (text.empty()) {
            problem = "no text for key \"" + line->key + "\" in " + language;
        } else if (!engine::SpeechSynth::Instance().Speak(text, SpeakerVoice(line->speaker, code), clip, &problem)) {
            problem = "cannot speak \"" + text + "\" (" + code + "): " + problem;
        } else {
            // Every line at one loudness, whoever speaks, with its peaks under full scale.
            engine::NormalizeLoudness(clip, kVoiceLoudnessLufs, kVoiceTruePeakDbtp);
        }
        if (!problem.empty()) {
            engine::log::WarnOnce("voice " + path + ": " + problem + "; playing silence instead");
            clip = engine::AudioClip{};
            clip.path = path;
        }
        out = std::move(clip);
        return true;
    };
}

engine::ClipProvider MakeVoiceClipProvider(std::function<std::string()> currentLanguage, ResolveText resolve) {
    return [currentLanguage = std::move(currentLanguage), scoped = MakeScopedVoiceClipProvider(std::move(resolve))](
               const std::string& path, engine::AudioClip& out) {
        return scoped(currentLanguage ? currentLanguage() : std::string("english"), path, out);
    };
}

void RegisterVoiceClips(engine::ClipLibrary& clips, std::function<std::string()> currentLanguage, ResolveText resolve) {
    // The scope is the language's own name, which the voice speaks in and the resolver reads.
    clips.SetCacheScope([currentLanguage] { return Language(currentLanguage ? currentLanguage() : "").name; });
    clips.AddScopedProvider(MakeScopedVoiceClipProvider(std::move(resolve)));
}

std::vector<std::string> CheckSpeakerVoices() {
    std::vector<std::string> problems;
    for (const auto& code : VoiceLanguages()) {
        for (Speaker s : {Speaker::Narrator, Speaker::Scottie, Speaker::Dino, Speaker::Penguin, Speaker::Duck}) {
            const engine::SpeechVoice v = SpeakerVoice(s, code);
            std::string problem;
            if (!engine::SpeechSynth::Instance().HasVoice(v.voice, &problem)) {
                problems.push_back(std::string(SpeakerName(s)) + " in " + code + ": " + problem);
                engine::log::WarnOnce("voice of " + problems.back());
            }
        }
    }
    return problems;
}

}  // namespace Audio
