// The chance screens on the real board: a throw lands the child on a chance space, three cards
// are dealt, a tap reveals the drawn card in the device's language, a tap on it plays it.
#include "ScreensFixture.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "game/i18n/Localization.h"

namespace screenstest {
namespace {

using Managers::TileNames;

class ChanceScreens : public ScreensFixture {
protected:
    void SetUp() override {
        LoadBoard();
        Screens().GoToMainBoard();
        driver_->Frame();
    }
    // A throw of three from GO: the token hops onto the first chance space.
    void ThrowOntoChance() {
        Heard().clear();
        Players().ExecuteTurn(3);
        driver_->Wait(0.6f * 3 + 0.05f);
        ASSERT_TRUE(Shown("Chance")) << "the landing opens the chance screens";
    }
    engine::SceneObject* Card(int i) { return Find("Card" + std::to_string(i)); }
    std::string FaceSprite() { return Find("CardFace")->GetComponent<engine::Image>()->sprite; }
};

TEST_F(ChanceScreens, TheLandingDealsThreeFaceDownCardsOneAfterAnother) {
    ThrowOntoChance();
    EXPECT_TRUE(Shown("Dimming"));
    EXPECT_TRUE(Shown("Selection"));
    EXPECT_FALSE(Shown("Result"));
    EXPECT_TRUE(WasHeard("PickChance"));
    // Start again from the first frame of the deal, to follow its chain of moves.
    Screens().PlayerChance();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Card(i)->AnchoredPosition(), (engine::Vec3{-29, -224, 0})) << i;
        EXPECT_EQ(Card(i)->LocalScale(), (engine::Vec3{0, 0, 0})) << i;
    }
    driver_->Wait(0.32f);
    EXPECT_NEAR(Card(1)->AnchoredPosition().x, 119.4f, 0.01f);
    EXPECT_NEAR(Card(1)->LocalScale().x, 0.6543f, 0.001f);
    EXPECT_NEAR(Card(3)->AnchoredPosition().x, -29, 0.01f) << "the third card waits for the second";
    driver_->Wait(0.65f);
    const engine::Vec2 dealt[3] = {{119.4f, 33.5f}, {1.4f, 54.4f}, {-124.69f, 37}};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(Card(i)->AnchoredPosition().x, dealt[i - 1].x, 0.01f) << i;
        EXPECT_NEAR(Card(i)->AnchoredPosition().y, dealt[i - 1].y, 0.01f) << i;
        EXPECT_NEAR(Card(i)->LocalScale().y, 0.8199f, 0.001f) << i;
    }
}

TEST_F(ChanceScreens, ATapDuringTheDealRevealsACardAtOnceAndTheNarratorReadsIt) {
    ThrowOntoChance();
    driver_->Wait(0.1f);
    Heard().clear();
    ASSERT_TRUE(driver_->Click("Card2"));
    EXPECT_FALSE(Shown("Selection"));
    EXPECT_TRUE(Shown("Result"));
    const int card = Screens().ChanceCard;
    ASSERT_GE(card, 1);
    ASSERT_LE(card, 20);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"SFX Victory", "ChanceVO " + std::to_string(card)}));
    EXPECT_EQ(FaceSprite(), "Sprites/Chance/en/" + Managers::PlayerManager::ChanceCardNames()[card - 1]);
    // The card pops in: it grows from nothing, then the punch settles back on full size.
    EXPECT_LT(Find("CardGroup")->LocalScale().x, 0.2f);
    driver_->Wait(1.0f);
    EXPECT_NEAR(Find("CardGroup")->LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(Find("Backdrop")->GetComponent<engine::Image>()->Alpha(), 1, 1e-4f);
}

TEST_F(ChanceScreens, ThePlayedCardClosesThePanelAndTheNextLandingStartsOnTheFaceDownCards) {
    ThrowOntoChance();
    driver_->Wait(1);
    ASSERT_TRUE(driver_->Click("Card1"));
    Heard().clear();
    ASSERT_TRUE(driver_->Click("CardFace"));
    EXPECT_EQ(Heard().front(), "SFX SpinWheelVictory");
    driver_->Wait(8);  // whatever the card does, its move and its panels run out
    Screens().GoToMainBoard();
    // The next chance landing: the panel opens on the face-down cards again.
    Screens().PlayerChance();
    EXPECT_TRUE(Shown("Selection"));
    EXPECT_FALSE(Shown("Result"));
}

TEST_F(ChanceScreens, TheRevealedCardShowsAHandAfterAShortPauseUntilItIsTapped) {
    ThrowOntoChance();
    driver_->Wait(1);
    ASSERT_TRUE(driver_->Click("Card3"));
    engine::SceneObject* hand = Find("CardHint");
    driver_->Wait(1);
    EXPECT_FALSE(hand->Shown()) << "not while the card still pops in";
    driver_->Wait(1.2f);
    ASSERT_TRUE(hand->Shown());
    const engine::Vec3 at = hand->LocalPosition();
    driver_->Wait(0.4f);
    EXPECT_NE(hand->LocalPosition().x, at.x) << "it taps towards the card";
    // The hand lies over the card and takes no tap of its own.
    ASSERT_TRUE(driver_->ClickAt(hand->ScreenCenter()));
    EXPECT_FALSE(Shown("Result")) << "a tap on the hand plays the card";
    EXPECT_FALSE(hand->ActiveSelf());
    // The next reveal starts without it again.
    driver_->Wait(8);
    Screens().GoToMainBoard();
    Screens().PlayerChance();
    driver_->Wait(1);
    ASSERT_TRUE(driver_->Click("Card1"));
    EXPECT_FALSE(hand->Shown());
}

// The clock seeds every draw, so this runs the same way every time; the bounds hold for the
// draws of any clock (each is more than five deviations wide).
TEST_F(ChanceScreens, OverManyDealsCardEightNeverComesAndCardTwelveComesTwiceAsOften) {
    constexpr int kDeals = 2000;
    std::map<int, int> counts;
    for (int i = 0; i < kDeals; ++i) {
        clock_->Set(kStartTicks + static_cast<int64_t>(i) * 7919 * 10007);
        Screens().PlayerChance();
        ASSERT_TRUE(driver_->Click("Card" + std::to_string(1 + i % 3)));
        ++counts[Screens().ChanceCard];
        Find("Result")->SetActive(false);
        Find("Selection")->SetActive(true);
    }
    EXPECT_EQ(counts.count(8), 0u);
    for (int card = 1; card <= 20; ++card) {
        if (card == 8 || card == 12) continue;
        EXPECT_GT(counts[card], 55) << card;
        EXPECT_LT(counts[card], 150) << card;
    }
    EXPECT_GT(counts[12], 150);
    EXPECT_LT(counts[12], 260);
}

TEST_F(ChanceScreens, TheCardFaceFollowsTheDeviceLanguageAndEnglishServesAnyOther) {
    const std::pair<const char*, const char*> rows[] = {
        {"en", "en"}, {"fr", "fr"}, {"de", "de"}, {"es", "es"}, {"pt", "pt"}, {"it", "en"}, {"ja", "en"}};
    for (const auto& [device, folder] : rows) {
        platform_.GetDevice().language = device;
        Screens().PlayerChance();
        driver_->Click("Card3");
        const int card = Screens().ChanceCard;
        EXPECT_EQ(FaceSprite(), std::string("Sprites/Chance/") + folder + "/" +
                                    Managers::PlayerManager::ChanceCardNames()[card - 1]) << device;
        Find("Result")->SetActive(false);
        Find("Selection")->SetActive(true);
    }
}

// Every card in every language is a picture whose words come from the translation table in that
// language, so no language can show a card the others lack or words the narrator does not say.
TEST_F(ChanceScreens, EveryCardHasItsPictureAndWordsInAllFiveLanguages) {
    const std::pair<const char*, const char*> languages[] = {
        {"en", "english"}, {"fr", "french"}, {"de", "german"}, {"es", "spanish"}, {"pt", "portuguese"}};
    for (const auto& [code, language] : languages) {
        Localization::CurrentLanguage = language;
        for (int card = 1; card <= 20; ++card) {
            const std::string path = Managers::UIManager::ChanceCardSprite(card, code);
            SCOPED_TRACE(path);
            ASSERT_TRUE(resources_->Exists(path, engine::Resources::PictureExtensions()));
            std::ifstream in(std::string(GRANDSET_SOURCE_DIR "/assets/") + path + ".recipe.json");
            const nlohmann::json recipe = nlohmann::json::parse(in);
            int texts = 0, pictures = 0;
            for (const auto& layer : recipe.at("layers")) {
                if (layer.contains("svg")) {
                    ++pictures;
                    EXPECT_TRUE(resources_->Exists(layer.at("svg").get<std::string>(), engine::Resources::PictureExtensions()));
                }
                if (!layer.contains("text")) continue;
                ++texts;
                EXPECT_EQ(layer.at("lang"), code);
                const std::string words = Localization::ResolveStringValue(layer.at("text").get<std::string>());
                EXPECT_EQ(words.find("missing"), std::string::npos) << words;
            }
            EXPECT_EQ(texts, 2) << "the title and the card's words";
            EXPECT_EQ(pictures, 2) << "the card and its own picture";
        }
    }
}

}  // namespace
}  // namespace screenstest
