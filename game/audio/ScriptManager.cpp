/*
 * Keeps the narration keys as one compile-time table, a row per property and a column per speaker,
 * and spreads it at construction into six maps from tile to key. GetLine then chooses the
 * speaker's map and searches it for the tile. The strings are translation keys, so a changed
 * character here breaks the match with the translation table even though the code still compiles.
 */
#include "game/audio/ScriptManager.h"

namespace Managers {

namespace {

// The rows below are filled by position, so the order of these fields must stay the order of the
// columns. The six texts share one type, and two swapped columns would compile and give each
// speaker the other's lines.
struct Row {
    TileNames tile;
    const char* nobody;
    const char* scottie;
    const char* dino;
    const char* penguin;
    const char* duck;
    const char* player;
};

// Keys typed exactly as the translation table has them, trailing commas and full stops included;
// "YOU’VE-GOT-TO" carries the typographic apostrophe.
constexpr Row kRows[] = {
    {TileNames::TacoTruck, "IT'S-A-FIESTA", "DID-YOU-KNOW", "I'M-ALL-OUT", "I-HEAR-YOU", "CRUNCHY-OR-SOFT,", "[NPC]-CAN'T-RESIST"},
    {TileNames::PizzaHouse, "PEPPERONI,-MUSHROOMS,-PEPPERS.", "THESE-PIZZAS-SMELL", "STOMP-ON-OVER", "I-CAN-TOSS", "I-LOVE-THE", "SLICE-OF-PEPPERONI,"},
    {TileNames::Bakery, "WOW,-THIS-PLACE", "I'VE-GOT-WARM", "EVEN-DINOSAURS-LOVE", "NO-MORE-ARCTIC", "WARM-CUPCAKE-CRUMBS", "[NPC]-WANTS-YOUR"},
    {TileNames::IceCream, "WHICH-FLAVOR-ICE", "THIS-COOL-TREAT", "MY-ICE-CREAM", "WHO-DOESN'T-LOVE", "EVEN-DUCKS-LOVE", "[NPC]-WANTS-A"},
    {TileNames::Museum, "PUT-OUR-TOWN", "CHECK-OUT-THE", "MUSEUMS-ARE-A", "I'VE-GOT-A", "LEARNING-IS-EVEN", "[NPC]-WANTS-TO-TAKE"},
    {TileNames::Library, "WHO-DOESN'T-ENJOY", "WOOF!-WOOF!-YOU'VE", "PAY-THE-BANK", "YOU-CHILLED-OUT", "YOU-SPLASHED-AROUND", "[NPC]-BORROWED-TOO"},
    {TileNames::GOKarts, "VROOM!-LET'S-BUCKLE", "LET'S-GO-FOR", "I-SOMETIME-TAKE", "I-LIKE-SLIDING", "LET'S-HAVE-A", "[NPC]-WANTS-TO-GO"},
    {TileNames::SwimmingPool, "WANT-TO-MAKE", "JOIN-ME-FOR", "A-SWIMMING-POOL", "WHEN-THE-ARCTIC", "IT'S-THE-WORLD'S", "[NPC]-IS-READY"},
    {TileNames::FerrisWheel, "TIME-TO-BUY", "YOU\u2019VE-GOT-TO", "THE-BEST-VIEWS", "CAN-YOU-SEE", "FLY-HIGH-WITH", "[NPC]-WANTS-TO-GET"},
    {TileNames::RollerCoaster, "GET-READY-FOR", "IT'S-EVEN-MORE", "BEING-UP-THIS", "I-THOUGHT-I", "THIS-ROLLER-COASTER", "[NPC]-IS-GIVING"},
    {TileNames::ToyShop, "THIS-IS-THE", "MY-FAVORITE-TOYS", "BUILT-DINOSAUR-TOUGH,", "IF-YOU-LOVE", "DUCK...DUCK...GOOSE!-I-OWN", "[NPC]-IS-HERE"},
    {TileNames::PetShop, "WANT-TO-PLAY", "HAVE-A-PUPPY", "FLUFFY-LITTLE-CATS", "IF-YOUR-PET", "SO-MANY-CUTE", "[NPC]-WANTS-TO-GET-A"},
    {TileNames::Aquarium, "THIS-FISHY-PARADISE", "THE-SEALS-ARE", "LOOK-AT-ALL", "WHAT-BEAUTIFUL-FISH", "CHECK-OUT-THIS", "[NPC]-WANTS-TO-BUY-A"},
    {TileNames::TheZoo, "YOU'D-MAKE-A", "SO-MANY-EXCITING", "I-LOVE-THE-ZOO", "I'M-EXCITED-ABOUT", "I-WISH-I", "[NPC]-WANTS-TO-FEED-THE"},
    {TileNames::ParkPlace, "OWN-THIS-STRIP", "VISIT-THE-SHOPS", "I'M-ALWAYS-LOOKING", "THIS-NEW-SWIMWEAR", "I-SELL-THE", "[NPC]-IS-HERE-ON"},
    {TileNames::Boardwalk, "BOARDWALK!-IT'S-WHERE", "ENJOY-THIS-BEAUTIFUL", "STAY-AT-THE", "THE-BOARDWALK-IS", "I'D-LOVE-TO", "[NPC]-IS-HERE-TO"},
};

}  // namespace

// Turns rows into columns: the TacoTruck row puts "DID-YOU-KNOW" into ScottieLines and
// "I'M-ALL-OUT" into DinoLines, both under TacoTruck. A second row for the same tile would
// silently replace the first one's keys.
ScriptManager::ScriptManager() {
    for (const Row& r : kRows) {
        NobodyLines[r.tile] = r.nobody;
        ScottieLines[r.tile] = r.scottie;
        DinoLines[r.tile] = r.dino;
        PenguinLines[r.tile] = r.penguin;
        DuckLines[r.tile] = r.duck;
        PlayerLines[r.tile] = r.player;
    }
}

// Dino with Bakery, for example, selects DinoLines and returns "EVEN-DINOSAURS-LOVE".
std::string ScriptManager::GetLine(PlayerAvatarTypes playerName, TileNames tileName) const {
    const Table* table = nullptr;
    switch (playerName) {
        case PlayerAvatarTypes::Scottie: table = &ScottieLines; break;
        case PlayerAvatarTypes::Dino: table = &DinoLines; break;
        case PlayerAvatarTypes::Penguin: table = &PenguinLines; break;
        case PlayerAvatarTypes::RubberDuck: table = &DuckLines; break;
        case PlayerAvatarTypes::Player: table = &PlayerLines; break;
        case PlayerAvatarTypes::Nobody: table = &NobodyLines; break;
    }
    // Still null when the avatar matched none of the cases above.
    if (!table) return {};
    // Only properties have lines; anything else is the caller's slip and gets no text.
    const auto it = table->find(tileName);
    // Searched with find because operator[] would insert an empty entry for an unknown tile, which
    // a const method cannot do.
    return it == table->end() ? std::string() : it->second;
}

}  // namespace Managers
