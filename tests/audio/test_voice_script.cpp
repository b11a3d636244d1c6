// The voice script's paths and the text each line speaks, with a small fake translation table.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/audio/VoiceScript.h"

using Audio::FindVoiceLine;
using Audio::Speaker;

namespace {

// There is no field for the line's number, because every case here speaks a text key and must have
// -1.
struct Expected {
    const char* path;
    Speaker speaker;
    const char* key;
};

TEST(VoiceScript, PathsFollowTheClipNamingIncludingTheStemExceptions) {
    const Expected cases[] = {
        {"Sound/VO/MrGrandset/Name/Name_RubberDuck", Speaker::Narrator, "Name_RubberDuck"},
        {"Sound/VO/MrGrandset/Place/Place_GOKarts", Speaker::Narrator, "Place_GOKarts"},
        {"Sound/VO/MrGrandset/Nobody/GoKarts_Nobody", Speaker::Narrator, "VROOM!-LET'S-BUCKLE"},
        {"Sound/VO/MrGrandset/Nobody/Boardwalk_Nobody", Speaker::Narrator, "BOARDWALK!-IT'S-WHERE"},
        {"Sound/VO/Dino/PizzaPlace_Dino", Speaker::Dino, "STOMP-ON-OVER"},
        {"Sound/VO/Duck/BoardWalk_Duck", Speaker::Duck, "I'D-LOVE-TO"},
        {"Sound/VO/Duck/PizzaHouse_Duck", Speaker::Duck, "I-LOVE-THE"},
        {"Sound/VO/Scottie/GoKarts_Scottie", Speaker::Scottie, "LET'S-GO-FOR"},
        {"Sound/VO/Scottie/FerrisWheel_Scottie", Speaker::Scottie, "YOU\u2019VE-GOT-TO"},
        {"Sound/VO/Penguin/BoardWalk_Penguin", Speaker::Penguin, "THE-BOARDWALK-IS"},
        {"Sound/VO/MrGrandset/Player/GOKarts_Player", Speaker::Narrator, "[NPC]-WANTS-TO-GO"},
        {"Sound/VO/MrGrandset/Activity/GOKarts_Activity", Speaker::Narrator, "GOKarts_Activity"},
        {"Sound/VO/MrGrandset/AIOwned/AIOwned_3", Speaker::Narrator, "AIOwned_3"},
        {"Sound/VO/MrGrandset/PlayerOwned/PlayerOwned_5", Speaker::Narrator, "PlayerOwned_5"},
        {"Sound/VO/MrGrandset/AIBuy/AIBuy1", Speaker::Narrator, "AIBuy1"},
        {"Sound/VO/MrGrandset/CustomerPayGrandset2", Speaker::Narrator, "CustomerPayGrandset2"},
        {"Sound/VO/MrGrandset/Event/DoubleRentNotice", Speaker::Narrator, "DOUBLE RENT"},
        {"Sound/VO/MrGrandset/Event/JustVisiting_Event", Speaker::Narrator, "JustVisiting_Event"},
        {"Sound/VO/MrGrandset/Event/Results2_Event", Speaker::Narrator, "Results2_Event"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto line = FindVoiceLine(c.path);
        // An empty result ends the test here, since the checks below dereference it.
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->speaker, c.speaker);
        EXPECT_EQ(line->key, c.key);
        // -1 marks a line spoken from its key. Counting lines carry the number to say instead.
        EXPECT_EQ(line->number, -1);
    }
}

TEST(VoiceScript, PathsTheGameNeverAsksForAreNotInTheScript) {
    // The Count entries show that a number must be written plainly: leading zeros, a sign, no
    // digits at all and a number as large as 5000 are refused, while 57 is accepted further down.
    // A path outside the voice folder and the empty path simply give no line.
    for (const char* path : {
             "Sound/VO/Dino/PizzaHouse_Dino",             // the dinosaur's clip is named PizzaPlace
             "Sound/VO/Duck/Boardwalk_Duck",              // rent folders spell BoardWalk
             "Sound/VO/MrGrandset/Nobody/GOKarts_Nobody",  // buy lines spell GoKarts
             "Sound/VO/MrGrandset/Nobody/BoardWalk_Nobody",
             "Sound/VO/RubberDuck/BoardWalk_RubberDuck",  // the duck's folder is Duck
             "Sound/VO/MrGrandset/Place/Place_Chance1",   // only properties have place clips
             "Sound/VO/MrGrandset/Count/007", "Sound/VO/MrGrandset/Count/-1", "Sound/VO/MrGrandset/Count/",
             "Sound/VO/MrGrandset/Count/5000", "Sound/VO/MrGrandset/Event/DiceRoll_Event1",
             "Sound/VO/MrGrandset/Tutorial/Tutorial_0", "Sound/SFX/PassGo", ""}) {
        EXPECT_FALSE(FindVoiceLine(path).has_value()) << path;
    }
}

TEST(VoiceScript, EveryFamilyIsCompleteAndNoPathIsListedTwice) {
    const auto& paths = Audio::AllVoiceClipPaths();
    // A set drops repeats, so equal sizes mean that no path occurs twice.
    const std::set<std::string> unique(paths.begin(), paths.end());
    EXPECT_EQ(unique.size(), paths.size());
    std::map<std::string, int> perFolder;
    // The folder is everything before the last slash, so "Sound/VO/MrGrandset/Name/Name_Dino"
    // counts under "Sound/VO/MrGrandset/Name". A folder without clips reads as 0 from the map and
    // fails its check.
    for (const auto& p : paths) perFolder[p.substr(0, p.rfind('/'))]++;
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Name"], 4);
    // Sixteen is the number of properties, and it returns for each family with one clip per
    // property.
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Place"], 16);
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Nobody"], 16);
    for (const char* folder : {"Scottie", "Dino", "Penguin", "Duck"})
        EXPECT_EQ(perFolder[std::string("Sound/VO/") + folder], 16) << folder;
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Player"], 16);
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Activity"], 16);
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/AIOwned"], 4);
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/PlayerOwned"], 5);
    // Only ten counting clips are listed, though FindVoiceLine also accepts numbers that are not
    // in the list.
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Count"], 10);
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Tutorial"], Audio::kTutorialPages);
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Chance"], 19);  // card 8 shares the bakery card's clip
    EXPECT_EQ(perFolder["Sound/VO/MrGrandset/Event"], 28);
    // The list and the lookup have to agree: each listed path must lead back to a line.
    for (const auto& p : paths) EXPECT_TRUE(FindVoiceLine(p).has_value()) << p;
}

TEST(VoiceScript, ChanceCardsUseTheirClipsAndCountingAnyNumber) {
    EXPECT_EQ(Audio::ChanceClipPath(1), "Sound/VO/MrGrandset/Chance/Bakery_Chance");
    // Two cards with one clip are why twenty cards make nineteen paths in the count above.
    EXPECT_EQ(Audio::ChanceClipPath(8), Audio::ChanceClipPath(1));
    EXPECT_EQ(Audio::ChanceClipPath(16), "Sound/VO/MrGrandset/Chance/Chance_Pink");
    EXPECT_EQ(Audio::ChanceClipPath(20), "Sound/VO/MrGrandset/Chance/Homework_Chance");
    // A card past the last one gives an empty path, not an error.
    EXPECT_EQ(Audio::ChanceClipPath(21), "");
    // "Nobody" has a folder of buy lines but is no friend who collects rent, and Jail is no
    // property, so both give an empty path.
    EXPECT_EQ(Audio::RentLineClipPath("PizzaHouse", "Nobody"), "");
    EXPECT_EQ(Audio::RentLineClipPath("Jail", "Dino"), "");
    const auto count = FindVoiceLine("Sound/VO/MrGrandset/Count/57");
    ASSERT_TRUE(count.has_value());
    // The number comes out of the path itself, so 57 works although the list stops at ten.
    EXPECT_EQ(count->number, 57);
    EXPECT_EQ(Audio::CountClipPath(0), "Sound/VO/MrGrandset/Count/0");
    using Managers::PlayerAvatarTypes;
    using Managers::TileNames;
    // The overload taking enums must apply the same spelling exceptions as the one taking names:
    // the dinosaur's PizzaHouse clip is PizzaPlace here too.
    EXPECT_EQ(Audio::RentLineClipPath(TileNames::PizzaHouse, PlayerAvatarTypes::Dino), "Sound/VO/Dino/PizzaPlace_Dino");
    EXPECT_EQ(Audio::RentLineClipPath(TileNames::PizzaHouse, PlayerAvatarTypes::Player), "");
    EXPECT_EQ(Audio::BuyLineClipPath(TileNames::GoToJail), "");
    EXPECT_EQ(Audio::PropertyTiles().size(), 16u);
    // The order is fixed as well as the size, and the last name is spelled Boardwalk even though
    // some rent clips write BoardWalk.
    EXPECT_EQ(Audio::PropertyTiles().front(), "TacoTruck");
    EXPECT_EQ(Audio::PropertyTiles().back(), "Boardwalk");
}

TEST(VoiceScript, LanguagesAreKnownByEitherNameAndOthersSpeakEnglish) {
    EXPECT_EQ(Audio::VoiceLanguageCode("french"), "fr");
    EXPECT_EQ(Audio::VoiceLanguageCode("pt"), "pt");
    // Only the language part of a locale name counts, and the capital in "Spanish" below makes no
    // difference.
    EXPECT_EQ(Audio::VoiceLanguageCode("de_DE.UTF-8"), "de");
    EXPECT_EQ(Audio::VoiceLanguageCode("Spanish"), "es");
    // An unknown or empty language falls back to English and is not an error.
    EXPECT_EQ(Audio::VoiceLanguageCode("italian"), "en");
    EXPECT_EQ(Audio::VoiceLanguageCode(""), "en");
}

TEST(VoiceScript, SpokenTextMatchesTheSubtitleMadeSpeakable) {
    const std::map<std::pair<std::string, std::string>, std::string> table = {
        {{"[NPC]-WANTS-A", "english"}, "[NPC] wants a cone. Collect $1!"},
        {{"[NPC]-WANTS-A", "german"}, "Heute kommt [NPC] zu dir: 2 $!"},
        {{"[NPC]-WANTS-A", "spanish"}, "[NPC]  quiere un helado: $1"},
        {{"DOUBLE RENT", "french"}, "Loyer double\u00a0!"},
        {{"[NPC]-WANTS-A", "french"}, "[NPC] veut une glace\u00a0: 2\u00a0$\u00a0!"},
        {{"NewGame_Event", "german"}, "Willkommen in Grandset! Grandsets Stadt."},
        {{"NewGame_Event", "portuguese"}, "Um cupcake, dois cupcakes!"},
        {{"NewGame_Event", "english"}, "Welcome to Grandset! A cupcake!"},
    };
    auto resolve = [&](const std::string& key, const std::string& language) {
        auto it = table.find({key, language});
        return it != table.end() ? it->second : key + " missing in " + language;
    };
    const Audio::VoiceLine customer{Speaker::Narrator, "[NPC]-WANTS-A", -1};
    EXPECT_EQ(Audio::SpokenText(customer, "english", resolve), "wants a cone. Collect one dollar!");
    EXPECT_EQ(Audio::SpokenText(customer, "german", resolve), "Heute kommt dein Freund zu dir: 2 Dollar!");
    EXPECT_EQ(Audio::SpokenText(customer, "spanish", resolve), "quiere un helado: un dólar");
    const std::string french = Audio::SpokenText(customer, "french", resolve);
    EXPECT_NE(french.find("2 dollars"), std::string::npos) << french;
    EXPECT_EQ(french.find('$'), std::string::npos) << french;
    EXPECT_EQ(Audio::SpokenText({Speaker::Narrator, "DOUBLE RENT", -1}, "french", resolve), "Loyer double\u00a0!");
    // Words espeak-ng misreads are said right in their language, whole words only.
    const Audio::VoiceLine welcome{Speaker::Narrator, "NewGame_Event", -1};
    EXPECT_EQ(Audio::SpokenText(welcome, "german", resolve), "Willkommen in [[gr'EntsEt]]! Grandsets Stadt.");
    EXPECT_EQ(Audio::SpokenText(welcome, "portuguese", resolve), "Um [[k'apkeik]], dois [[k'apkeiks]]!");
    EXPECT_EQ(Audio::SpokenText(welcome, "english", resolve), "Welcome to Grandset! A cupcake!");
    // The table's notice for a missing key is never read out.
    EXPECT_EQ(Audio::SpokenText(customer, "portuguese", resolve), "");
    EXPECT_EQ(Audio::SpokenText({Speaker::Narrator, "", 7}, "french", resolve), "7");
}

TEST(VoiceScript, SpeakersKeepTheirVoiceAcrossLanguages) {
    for (const auto& code : Audio::VoiceLanguages()) {
        const std::string base = Audio::SpeakerVoice(Speaker::Narrator, code).voice;
        EXPECT_EQ(base.substr(0, 2), code);
        EXPECT_EQ(Audio::SpeakerVoice(Speaker::Dino, code).voice, base + "+m2");
        EXPECT_EQ(Audio::SpeakerVoice(Speaker::Duck, code).voice, base + "+f4");
    }
    // All speak at a child's pace (the levels test measures it); the pitch tells them apart.
    EXPECT_LT(Audio::SpeakerVoice(Speaker::Dino, "en").pitch, Audio::SpeakerVoice(Speaker::Narrator, "en").pitch);
    EXPECT_GT(Audio::SpeakerVoice(Speaker::Duck, "en").pitch, Audio::SpeakerVoice(Speaker::Penguin, "en").pitch);
    // The texts are Brazilian Portuguese, so is the voice.
    EXPECT_EQ(Audio::SpeakerVoice(Speaker::Narrator, "portuguese").voice, "pt-br");
}

}  // namespace
