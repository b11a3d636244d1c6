// The compiled translation table as the game reads it: all of the game's keys in every language,
// the customer lines with their name placeholder, the English texts the game quotes word for word,
// and the typography that French and Spanish readers expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/i18n/TranslationTable.h"

namespace {

using TranslationTable::Find;

// The five languages a player can choose. The table has a sixth, named by the empty string, that
// holds notes; checks on wording and typography loop over this list to leave it out, while the
// checks on names and completeness ask LanguageNames() and so take it in.
constexpr std::array<std::string_view, 5> kLanguages = {"english", "french", "german", "spanish", "portuguese"};
// These two bounds are indexes into Keys() and split it in three: labels from 0 to 266, spoken
// lines from 267 ("DOUBLE RENT") to 337 ("Customer"), and eleven front-end labels from 338 to 348.
// A key added or removed before a bound moves that bound by one.
constexpr std::size_t kLabelKeyCount = 267;  // the voice-line keys follow the label keys
constexpr std::size_t kVoiceKeyEnd = 338;    // the front end's label keys follow the voice lines
constexpr std::string_view kNpc = "[NPC]";

// Works byte by byte. In the C locale a program starts in, only a to z change, so the bytes of a
// UTF-8 character such as the typographic apostrophe pass through whole.
std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a UTF-8 byte has where char is signed.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The full key list, written out by hand so that it is independent of Keys(). Its order is the
// table's and not strictly alphabetical ("GRANDSET" stands after "MEAT"), and it is compared index
// by index, so a new key must go in at the same position here.
std::vector<std::string> ExpectedKeys() {
    // The one key that is computed: it follows the address the table itself gives, so a changed
    // address needs no edit in the list.
    const std::string kContactKey = Upper(TranslationTable::ContactAddress());
    return {
    "YOU-TAKE-A", "[NPC]-BORROWED-TOO", "[NPC]-CAN'T-RESIST", "[NPC]-IS-GIVING", "[NPC]-IS-HERE",
    "[NPC]-IS-HERE-ON", "[NPC]-IS-HERE-TO", "[NPC]-IS-READY", "[NPC]-WANTS-A", "[NPC]-WANTS-TO-BUY-A",
    "[NPC]-WANTS-TO-FEED-THE", "[NPC]-WANTS-TO-GET", "[NPC]-WANTS-TO-GET-A", "[NPC]-WANTS-TO-GO",
    "[NPC]-WANTS-TO-TAKE", "[NPC]-WANTS-YOUR", "ACCESSORIES", "ACCESSORY", "ADVANCE-TO-A-BROWN",
    "ADVANCE-TO-A-DARK", "ADVANCE-TO-A-GREEN", "ADVANCE-TO-A-LIGHT", "ADVANCE-TO-AN", "ADVANCE-TO-A-PINK",
    "ADVANCE-TO-A-RED", "ADVANCE-TO-A-YELLOW", "ADVANCE-TO-GO", "ADVANCE-TO-THE", "ADVANCE-TWO-SPACES",
    "AQUARIUM-CAPS", "AQUARIUM", "ARE-YOU-SURE", "ARMBAND", "A-SWIMMING-POOL", "BACK", "BAKERY-CAPS",
    "BAKERY", "BEARD", "BEING-UP-THIS", "BELTS", "BIRTHDAYCARD", "BOARDWALK-CAPS", "BOARDWALK",
    "BOARDWALK!-IT'S-WHERE", "BUILDING-1", "BUILDING-2", "BUILDING-3", "BUILDING-4", "BUILDING-5",
    "BUILT-DINOSAUR-TOUGH,", "CAKES", "CAN-YOU-SEE", "CARTS", "CHANCE", "CHECK-OUT-THE", "CHECK-OUT-THIS",
    "CHEESE", "CHOOSE-A-TOY", "COLLECT-$2-AS", "CONFIRM-CAPS", "CONFIRM", "CREDITS-CAPS", "CREDITS",
    "CRUNCHY-OR-SOFT,", "DEALS", "DECALS", "DECORATION", "DESIGNS", "DID-YOU-KNOW", "DOLL", "DOLL-CAPS",
    "DRESSES", "DUCK...DUCK...GOOSE!-I-OWN", "ENJOY-THIS-BEAUTIFUL", "EVEN-DINOSAURS-LOVE", "EVEN-DUCKS-LOVE",
    "EVERYTHING-IS-GOING", "EXHIBITS", "FERRIS-WHEEL", "FERRIS-WHEEL-CAPS", "FLAVORS", "FLUFFY-LITTLE-CATS",
    "FLY-HIGH-WITH", "FREE-PARKING-CAPS", "FREE-PARKING", "FREE-SPACE!", "GARNISH", "GET-OUT-OF",
    "GET-READY-FOR", "GIVE-FEEDBACK", "GO", "GO-KARTS", "GO-KARTS-CAPS", "GO-TO-", "GO-TO-JAIL",
    "GRAB-THE-DIE,", "HAIR-CAPS", "HAIR", "HAVE-A-PUPPY", "HI-I'M-MR.", "HOW-TO-PLAY", "I-CAN-TOSS",
    "ICE-CREAM", "ICE-CREAM-PARLOR", "ICING", "I'D-LOVE-TO", "IF-YOU-LOVE", "IF-YOUR-PET", "I-HEAR-YOU",
    "I-LIKE-SLIDING", "I'LL-HAVE-THE", "I-LOVE-THE", "I-LOVE-THE-ZOO", "I'M-ALL-OUT", "I'M-ALWAYS-LOOKING",
    "I'M-EXCITED-ABOUT", kContactKey, "INNER", "I-SELL-THE", "I-SOMETIME-TAKE", "I-THOUGHT-I",
    "IT'S-A-FIESTA", "IT'S-EVEN-MORE", "IT'S-THE-WORLD'S", "IT'S-YOU-BEST", "IT'S-YOUR-BIRTHDAY!",
    "I'VE-GOT-A", "I'VE-GOT-WARM", "I-WISH-I", "JAIL-CAPS", "JAIL", "JOIN-ME-FOR", "JUNIOR",
    "JUST-VISITING-CAPS", "JUST-VISITING", "KART", "KEEP-IN-TOUCH", "KEYCHAINS", "LEARNING-IS-EVEN",
    "LET'S-GO-FOR", "LET'S-HAVE-A", "LIBRARY", "LIBRARY-CAPS", "LOOK-AT-ALL", "LOWER", "MEAT", "GRANDSET",
    "MORE-APPS", "MORE-APPS-CAPS", "MUSEUM", "MUSEUM-CAPS", "MUSEUMS-ARE-A", "MY-FAVORITE-TOYS",
    "MY-ICE-CREAM", "NO-MORE-ARCTIC", "OK", "OUTER", "OWN-THIS-STRIP", "PAINTINGS", "PANTS", "PARENTS-CORNER",
    "PARENTS-CORNER-CAPS", "PARK-PLACE", "PARK-PLACE-CAPS", "PAY-THE-BANK", "PEPPERONI,-MUSHROOMS,-PEPPERS.",
    "PETS-ARE-A", "PET-SHOP", "PET-SHOP-CAPS", "PICK-A-CHANCE", "PIZZA-HOUSE", "PIZZA-HOUSE-CAPS",
    "PRIVACY-POLICY", "PUT-OUR-TOWN", "QUIT-GAME", "RIDE", "ROLLER-COASTER", "ROLLER-COASTER-CAPS",
    "ROLL-THE-DIE!", "ROLL-THE-DIE!-CAPS", "SAUCE", "SAUCES", "SEATS-CAPS", "SEATS", "SELECT-YOUR-CHARACTER!",
    "SETTINGS", "SHAPES", "SHIRT", "SHIRTS", "SHOES-CAPS", "SHOES", "SHORTCUT", "SLICE-OF-PEPPERONI,",
    "SLIDES", "SLIP-AND-SLIDE", "SO-MANY-CUTE", "SO-MANY-EXCITING", "SPOILERS", "STALLS", "START",
    "STAY-AT-THE", "STOMP-ON-OVER", "SWIMMING-POOL", "SWIMMING-POOL-CAPS", "SYRUPS", "TACO-TRUCK-CAPS",
    "TACO-TRUCK", "TELL-US-HOW", "THE-BEST-VIEWS", "THE-BOARDWALK-IS", "THERE'S-A-NEW", "THE-SEALS-ARE",
    "THESE-PIZZAS-SMELL", "THE-ZOO-CAPS", "THE-ZOO", "THIS-CARD-MAY", "THIS-COOL-TREAT",
    "THIS-FISHY-PARADISE", "THIS-IS-THE", "THIS-NEW-SWIMWEAR", "THIS-ROLLER-COASTER", "TIME-TO-BUY",
    "TOPPING-1", "TOPPING-2", "TOPPINGS-CAPS", "TOPPINGS", "TOYS", "TOY-SHOP", "TOY-SHOP-CAPS", "TRIM",
    "UH-OH!-YOU-ARE-COME", "UH-OH!-YOU-ARE-THE", "VASES", "VISIT-THE-SHOPS", "VROOM!-LET'S-BUCKLE",
    "WANT-TO-MAKE", "WANT-TO-PLAY", "WARM-CUPCAKE-CRUMBS", "WED'-LOVE-TO", "WHAT-BEAUTIFUL-FISH",
    "WHAT-YEAR-WERE", "WHEELS-CAPS", "WHEELS", "WHEN-THE-ARCTIC", "WHICH-FLAVOR-ICE", "WHO-DOESN'T-ENJOY",
    "WHO-DOESN'T-LOVE", "WOOF!-WOOF!-YOU'VE", "WOW,-THIS-PLACE", "WRAPPERS", "WRESTLER-CAPS", "WRESTLER",
    "YOU\u2019VE-GOT-TO", "YOU-ARE-FINALLY", "YOU-ARE-IN", "YOU-ATE-TOO-PAY2", "YOU-ATE-TOO-PAY3",
    "YOU-CAN'T-RESIST", "YOU-CHILLED-OUT", "YOU-DID-ALL", "YOU'D-MAKE-A", "YOU-HAVE-A", "YOU-HAVE-RUN-THANK",
    "YOU-HAVE-RUN-THE", "YOU-PASSED-GO!", "YOU-PASSED-GO!-WHAT", "YOU-SPLASHED-AROUND", "DOUBLE RENT",
    "CustomerPayGrandset1", "CustomerPayGrandset2", "Aquarium_Activity", "Bakery_Activity",
    "Boardwalk_Activity", "FerrisWheel_Activity", "GOKarts_Activity", "IceCream_Activity", "Library_Activity",
    "Museum_Activity", "ParkPlace_Activity", "PetShop_Activity", "PizzaHouse_Activity",
    "RollerCoaster_Activity", "SwimmingPool_Activity", "TacoTruck_Activity", "TheZoo_Activity",
    "ToyShop_Activity", "AIBuy1", "AIBuy2", "AIOwned_1", "AIOwned_2", "AIOwned_3", "AIOwned_4",
    "Allproperties_Event", "Chance_Event", "DiceRoll_Event1", "DiceRoll_Event2", "DiceRoll_Event3",
    "JustVisiting_Event", "MoneyLoss_1", "MoneyLoss_2", "MoneyLoss_3", "MoneyLoss_4", "NewGame_Event",
    "PassGo_Event", "PlayerOwned_DoubleColor", "Results1_Event", "Results2_Event", "Results3_Event",
    "Win_Event1", "Win_Event2", "Win_Event3", "Win_Event4", "Name_Dino", "Name_Penguin", "Name_RubberDuck",
    "Name_Scottie", "Place_Aquarium", "Place_Bakery", "Place_Boardwalk", "Place_FerrisWheel", "Place_GOKarts",
    "Place_IceCream", "Place_Library", "Place_Museum", "Place_ParkPlace", "Place_PetShop", "Place_PizzaHouse",
    "Place_RollerCoaster", "Place_SwimmingPool", "Place_TacoTruck", "Place_TheZoo", "Place_ToyShop",
    "PlayerOwned_1", "PlayerOwned_2", "PlayerOwned_3", "PlayerOwned_4", "PlayerOwned_5",
    // The narrator's customer arrival, spoken before the place name.
    "Customer",
    // The front end's labels: menu, narrated tutorial, credits, parents corner.
    "STEP-BY-STEP", "A-GAME-BY", "FONTS", "VOICES", "LIBRARIES", "TOOLS", "THANK-YOU-FOR",
    "CHILDREN'S-PRIVACY", "SOUND-ON", "THESE-BUTTONS-OPEN", "FREE-LEARNING-GAMES",
    };
}

// Counts matches that do not overlap, in bytes, so `part` may be a character of several bytes such
// as the Spanish opening marks. `part` must not be empty: the search would then stay at one
// position and never end.
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    // Each search resumes just behind the last match, so "[NPC] and [NPC]" counts 2.
    for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

std::string_view Text(std::string_view language, std::string_view key) {
    return Find(language, key).value_or("<missing>");
}

}  // namespace

// Fixes the shape of the table that the other tests and their index bounds build on: names, key
// order, and one text per key in each language.
TEST(TranslationTable, HoldsTheGamesKeysInTableOrderUnderSixLanguageNames) {
    const auto names = TranslationTable::LanguageNames();
    // Order counts here, because a language's position in this list is the index that Texts()
    // takes below.
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()),
              (std::vector<std::string_view>{"english", "french", "german", "spanish", "portuguese", ""}));
    const auto keys = TranslationTable::Keys();
    const auto expected = ExpectedKeys();
    // Checks the hand-written list itself before it is used. A comma forgotten between two
    // literals would join them into one key without any compile error, and the count would come
    // out at 348.
    ASSERT_EQ(expected.size(), 349u);
    // An assertion that stops the test, because the loop below reads both lists with one index.
    ASSERT_EQ(keys.size(), expected.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i], expected[i]) << "at index " << i;
    }
    // Each language's column must be as long as the key list, the notes included.
    for (std::size_t lang = 0; lang < names.size(); ++lang) {
        EXPECT_EQ(TranslationTable::Texts(lang).size(), keys.size()) << names[lang];
    }
    // The index one past the last language gives an empty range.
    EXPECT_TRUE(TranslationTable::Texts(names.size()).empty());
}

// Walks the hand-written list and not Keys(), so a key lost from the table fails here by name, in
// each of the six columns.
TEST(TranslationTable, EveryKeyResolvesToANonEmptyTextInEveryLanguageAndInTheNotes) {
    for (const auto& key : ExpectedKeys()) {
        for (const auto lang : TranslationTable::LanguageNames()) {
            const auto text = Find(lang, key);
            // Must stop the test on failure, since the next line dereferences the optional.
            ASSERT_TRUE(text.has_value()) << key << " in \"" << lang << "\"";
            // The search finds nothing both in an empty text and in one made only of spaces, so
            // either counts as no text.
            EXPECT_NE(text->find_first_not_of(' '), std::string_view::npos) << key << " in \"" << lang << "\"";
        }
    }
}

// For the spoken lines the notes column repeats the English text exactly, so an edit to an English
// voice line has to be made in both places.
TEST(TranslationTable, TheNotesGiveTheEnglishLineOfEveryVoiceKey) {
    const auto keys = TranslationTable::Keys();
    // The range starts at "DOUBLE RENT", which is spelled like a label but grouped with the spoken
    // lines.
    for (std::size_t i = kLabelKeyCount; i < kVoiceKeyEnd; ++i) {
        EXPECT_EQ(Text("", keys[i]), Text("english", keys[i])) << keys[i];
    }
}

// Fifteen is also the number of keys that begin with "[NPC]". As each of those must have a text
// that starts with the placeholder, a total of 15 leaves no room for it in the text of another
// key.
TEST(TranslationTable, FifteenCustomerLinesCarryTheNamePlaceholderOnceInEveryLanguage) {
    for (const auto lang : kLanguages) {
        // Built afresh for each language, so a placeholder dropped in one translation is not
        // hidden by another.
        std::set<std::string_view> withPlaceholder;
        for (const auto key : TranslationTable::Keys()) {
            const auto n = Count(Text(lang, key), kNpc);
            if (n > 0) withPlaceholder.insert(key);
            EXPECT_LE(n, 1u) << key << " in " << lang;
            // The customer's name is spoken before the line, so every customer line starts with it.
            if (key.starts_with(kNpc)) {
                // Stricter than the count above: a translation that moves the name into the middle
                // of the sentence fails, even with the placeholder there once.
                EXPECT_TRUE(Text(lang, key).starts_with(kNpc)) << key << " in " << lang;
            }
        }
        EXPECT_EQ(withPlaceholder.size(), 15u) << lang;
        EXPECT_FALSE(withPlaceholder.contains("SLICE-OF-PEPPERONI,")) << lang;
    }
}

// Lookup does not fold case, apostrophes or separators. Each accepted spelling is paired with a
// near miss that must find nothing, so code that asks for a key has to copy it character for
// character.
TEST(TranslationTable, KeysAreExactSoTheTypographicApostropheAndTheSpaceCount) {
    for (const auto lang : kLanguages) {
        EXPECT_TRUE(Find(lang, "YOU\u2019VE-GOT-TO").has_value()) << lang;
        EXPECT_FALSE(Find(lang, "YOU'VE-GOT-TO").has_value()) << lang;
        EXPECT_TRUE(Find(lang, "DOUBLE RENT").has_value()) << lang;
        EXPECT_FALSE(Find(lang, "DOUBLE-RENT").has_value()) << lang;
        EXPECT_FALSE(Find(lang, "aquarium").has_value()) << lang;
    }
    // An unknown language finds nothing here, even for a key that exists; there is no fall-back to
    // English as there is for money amounts.
    EXPECT_FALSE(Find("italian", "AQUARIUM").has_value());
    // The notes come after the five languages, at index 5, which matches the empty name at the end
    // of LanguageNames().
    EXPECT_EQ(TranslationTable::FindLanguage(TranslationTable::NotesLanguage), 5u);
}

TEST(TranslationTable, EnglishTextsTheGameQuotesStandWordForWord) {
    const struct {
        const char* key;
        const char* text;
    } quoted[] = {
        {"AQUARIUM", "Aquarium"},
        {"AQUARIUM-CAPS", "AQUARIUM"},
        {"ARE-YOU-SURE", "Are you sure you want to quit?"},
        {"DOUBLE RENT", "This property is part of a grandset. That means double rent!"},
        {"AIOwned_1", "already owns"},
        {"AIOwned_3", "This already belongs to someone else."},
        {"JustVisiting_Event", "Lucky you, we're just visiting the jail!"},
        {"Results3_Event", "Let's see how everyone is doing, shall we?"},
        {"Name_Dino", "Little T-Rex"},
        {"Name_RubberDuck", "Toy Ducky"},
        {"Place_IceCream", "the Ice Cream Parlor"},
        {"PizzaHouse_Activity", "Who doesn\u2019t like delicious pizza? Make your perfect slice"},
        {"Library_Activity", "Let's give this old library a new coat of paint. Choose your favorite colors!"},
        {"GRAB-THE-DIE,", "Grab the die, shake and throw to roll!"},
        {"YOU-PASSED-GO!-WHAT", "You passed GO! What a fun trip! You collected $2! Ready to go around again?"},
        {"UH-OH!-YOU-ARE-THE", "Uh-oh! You are out of money! The game is over, but come back soon!"},
        {"WHO-DOESN'T-ENJOY", "Who doesn't enjoy a great book? The Library is yours for $2!"},
        {"[NPC]-BORROWED-TOO", "[NPC] borrowed too many books and now they're overdue! They owe you $2 in fines!"},
        {"CRUNCHY-OR-SOFT,", "Crunchy or soft, these tacos are great! Pay $1 for your own taco platter."},
    };
    for (const auto& q : quoted) {
        // Text() returns a string_view, so this compares the characters and not the pointers.
        EXPECT_EQ(Text("english", q.key), q.text) << q.key;
    }
}

// A label key is the first words of its English text in capitals, so a text filed under the wrong
// key shows up here.
TEST(TranslationTable, EnglishLabelTextsBeginWithTheWordsOfTheirKey) {
    // Keys whose text goes on with other words before the key's distinguishing last word or digit.
    const std::set<std::string_view> laterWord = {"YOU-HAVE-RUN-THANK", "YOU-HAVE-RUN-THE", "UH-OH!-YOU-ARE-COME",
                                                  "UH-OH!-YOU-ARE-THE", "YOU-ATE-TOO-PAY2", "YOU-ATE-TOO-PAY3"};
    // Keys that keep a slip of the keyboard their text does not repeat, and "GO-TO-", the first line of
    // the go-to-jail corner, whose key ends on an empty word.
    const std::set<std::string_view> keySlips = {"I-SOMETIME-TAKE", "WED'-LOVE-TO", "IT'S-YOU-BEST", "DEALS",
                                                 "BIRTHDAYCARD", "GO-TO-", "HI-I'M-MR."};
    // Cuts a key or a text into capital words at hyphens and spaces and drops empty pieces.
    // Punctuation stays on its word: "Uh-oh! You" gives UH, OH! and YOU.
    const auto tokens = [](std::string_view s) {
        std::vector<std::string> out;
        std::string word;
        for (const char c : Upper(s)) {
            if (c == '-' || c == ' ') {
                if (!word.empty()) out.push_back(word);
                word.clear();
            } else {
                word += c;
            }
        }
        if (!word.empty()) out.push_back(word);
        return out;
    };
    const auto keys = TranslationTable::Keys();
    const std::string contactKey = Upper(TranslationTable::ContactAddress());
    // Stops before the spoken lines, whose keys are mostly identifiers: "AIOwned_1" has the text
    // "already owns".
    for (std::size_t i = 0; i < kLabelKeyCount; ++i) {
        const std::string_view key = keys[i];
        // "-CAPS" is a marker that the text does not contain ("AQUARIUM-CAPS" reads "AQUARIUM"),
        // and the contact key has a test of its own at the end.
        if (key.ends_with("-CAPS") || key == contactKey || keySlips.contains(key)) continue;
        std::string normalized = Upper(Text("english", key));
        // Puts the text in the form of a key: "Are you sure you want to quit?" becomes
        // "ARE-YOU-SURE-YOU-WANT-TO-QUIT?", which begins with "ARE-YOU-SURE".
        std::replace(normalized.begin(), normalized.end(), ' ', '-');
        if (!laterWord.contains(key)) {
            // The key must end where a word ends. Without this, a text "Shirts" filed under
            // "SHIRT" would pass as a prefix.
            const bool wordEnds = normalized.size() == key.size() || normalized[key.size()] == '-';
            EXPECT_TRUE(normalized.starts_with(key) && wordEnds) << key << ": " << Text("english", key);
            continue;
        }
        // The key's words appear in order, the last one perhaps carrying the text's amount ("PAY2" ~ "$2").
        auto want = tokens(key);
        std::string digit;
        // Only a digit at the very end of the last word is split off: "PAY2" becomes the word PAY
        // and the amount 2, and the English text must then contain "$2".
        if (std::isdigit(static_cast<unsigned char>(want.back().back()))) {
            digit = want.back().substr(want.back().size() - 1);
            want.back().pop_back();
            EXPECT_NE(Text("english", key).find("$" + digit), std::string_view::npos) << key;
        }
        const auto have = tokens(Text("english", key));
        // The search below accepts a word anywhere further on, so the first word is tied to the
        // start of the text separately.
        EXPECT_EQ(have.front(), want.front()) << key;
        auto at = have.begin();
        for (const auto& w : want) {
            // Each search starts from the previous hit, which enforces the order but allows other
            // words between. For "UH-OH!-YOU-ARE-THE" the text runs UH, OH!, YOU, ARE, OUT, OF,
            // MONEY!, THE, and the last word is found after three skipped ones.
            at = std::find(at, have.end(), w);
            ASSERT_NE(at, have.end()) << key << ": no \"" << w << "\" in " << Text("english", key);
        }
    }
}

// Keeps a line break from parting a mark from its word. The rule holds for each occurrence, so a
// mark at the start of a text, a colon in a time like 5:30, or the second mark of "?!" fails as
// well.
TEST(TranslationTable, FrenchPutsANoBreakSpaceBeforeEveryTallPunctuationMark) {
    constexpr std::string_view nbsp = "\u00a0", narrowNbsp = "\u202f";
    for (const auto key : TranslationTable::Keys()) {
        const std::string_view text = Text("french", key);
        // Going byte by byte is sound because the four marks are ASCII, and in UTF-8 an ASCII byte
        // never occurs inside a longer character.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (std::string_view("!?:;").find(text[i]) == std::string_view::npos) continue;
            const std::string_view before = text.substr(0, i);
            // An ordinary space would fail the next check too; this one gives the commoner slip
            // its own message.
            EXPECT_FALSE(before.ends_with(' ')) << key << ": ordinary space before '" << text[i] << "' in " << text;
            // Either width of no-break space is accepted, and they are two and three bytes long,
            // hence the comparison of endings and not of a single char.
            EXPECT_TRUE(before.ends_with(nbsp) || before.ends_with(narrowNbsp))
                << key << ": no no-break space before '" << text[i] << "' in " << text;
        }
    }
}

TEST(TranslationTable, SpanishOpensEveryQuestionAndExclamation) {
    for (const auto key : TranslationTable::Keys()) {
        const std::string_view text = Text("spanish", key);
        EXPECT_EQ(Count(text, "\u00a1"), Count(text, "!")) << key << ": " << text;
        EXPECT_EQ(Count(text, "\u00bf"), Count(text, "?")) << key << ": " << text;
    }
}

// The address serves as both key and text, so the key in capitals must lead back to the address
// unchanged in each of the five languages.
TEST(TranslationTable, TheContactKeyIsTheAddressInCapitalsAndReadsAsTheAddressEverywhere) {
    const std::string_view address = TranslationTable::ContactAddress();
    ASSERT_NE(address.find('@'), std::string_view::npos);
    // The table's address has to be free of capitals, as its key differs from it only in case.
    for (const char c : address) EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << address;
    for (const auto lang : kLanguages) {
        // The string made by Upper() lives until the end of the full expression, long enough for
        // the view of it that Text() takes.
        EXPECT_EQ(Text(lang, Upper(address)), address) << lang;
    }
}
