// Narrations of several clips on the real board: the "already owned" announcement in its four
// variants, a friend's purchase, a customer's arrival and payment, a new narration cutting an old
// one, a landing on a friend's property as the game plays it, and every voice clip the manager
// can ask for being in the voice script and spoken.
#include "SoundManagerFixture.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "game/audio/VoiceScript.h"

namespace soundtest {
namespace {

using Managers::SoundManager;

// Resolves at call time, so an expected text follows whatever language is current when the check
// runs.
std::string Text(const std::string& key) { return Localization::ResolveStringValue(key); }

// The assert keeps a null prompt from being dereferenced. A fatal failure leaves only this helper,
// and the calling test goes on.
void ExpectPromptsSay(Managers::PaymentScreen& screens, const std::string& text) {
    ASSERT_TRUE(screens.GetPaidPrompt && screens.PlayerRentPrompt);
    EXPECT_EQ(screens.GetPaidPrompt->text, text);
    EXPECT_EQ(screens.PlayerRentPrompt->text, text);
}

class SoundChains : public SoundFixture {
protected:
    void SetUp() override {
        LoadBoard();
        // At 0.8 s each name is shorter than its owner's pause (1.4 s for Dino, 1.13 s for
        // Penguin, 1.0 s for Scottie and RubberDuck), so the pause alone decides when the next
        // clip starts.
        for (const char* name : {"Dino", "Penguin", "Scottie", "RubberDuck"}) Fake(kVO + "Name/Name_" + name, 0.8f);
        Fake(kVO + "Place/Place_Bakery", 1);
        // Shorter than the 1.8 s after which the place name follows, so the arrival tests see the
        // fixed pause unless they fake a longer clip.
        Fake(kVO + "Customer", 1.5f);
    }
    // Lets the child own a space and, when `whole`, the other space of its colour too.
    void ChildOwns(TileNames t, bool whole) {
        Board().GameTiles.at(t).Owner = PlayerNames::PlayerOne;
        // The partner is written in both cases: passing false after true hands it to AIOne and so
        // breaks up the set that an earlier call made.
        Board().GameTiles.at(Partner(t)).Owner = whole ? PlayerNames::PlayerOne : PlayerNames::AIOne;
    }
    void AskForEverything();
    // Drops the times, so a wrong or missing clip is reported apart from a clip that is merely
    // late.
    static std::vector<std::string> PathsOf(const std::vector<Heard>& heard) {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.path);
        return out;
    }
    // Checks each clip starts at its time, in order, and nothing else is heard.
    static void ExpectTimeline(const std::vector<Heard>& heard, const std::vector<Heard>& expected, const std::string& what) {
        // Must come first and be fatal: equal path lists have equal lengths, which makes
        // expected[i] valid in the loop below.
        ASSERT_EQ(PathsOf(heard), PathsOf(expected)) << what << "\n" << Describe(heard);
        for (size_t i = 0; i < heard.size(); ++i)
            EXPECT_TRUE(SameTime(heard[i].at, expected[i].at))
                << what << ": " << heard[i].path << " at " << heard[i].at << ", wanted " << expected[i].at;
    }
};

// One row of the table below. Times are in seconds, counted from the call to PlayAIOwned.
struct OwnedCase {
    int variant;
    PlayerAvatarTypes owner;
    float lineLength;  // of "AIOwned_<variant>"
    float delay;       // what PlayAIOwned returns
    float lineAt;      // when the line (and its caption) starts
    float placeAt;     // when the place name starts; < 0: never
    float captionEnd;  // when the caption goes
};

// Each row forces one variant, then checks the returned delay, the clips with their start times,
// and the caption just inside and outside its edges.
TEST_F(SoundChains, TheFourOwnedVariantsSpeakInOrderAndReturnTheirDelays) {
    using A = PlayerAvatarTypes;
    // For variant 1 the line waits for the owner's pause and the delay is that pause plus 2.5:
    // Dino gives 1.4 + 2.5 = 3.9, and his 2 s line puts the place at 3.4. The delay ignores the
    // line's length: RubberDuck's 3 s line moves the place to 4.0 but still returns 3.5. Variant
    // 3's caption outlasts its 2 s clip by a second.
    const OwnedCase cases[] = {
        {1, A::Dino, 2.0f, 3.9f, 1.4f, 3.4f, 3.4f},
        {1, A::Penguin, 2.0f, 3.63f, 1.13f, 3.13f, 3.13f},
        {1, A::Scottie, 2.0f, 3.5f, 1.0f, 3.0f, 3.0f},
        {1, A::RubberDuck, 3.0f, 3.5f, 1.0f, 4.0f, 4.0f},
        {2, A::Dino, 2.0f, 2.5f, 0, 2.0f, 2.0f},
        {2, A::Penguin, 4.0f, 2.5f, 0, 4.0f, 4.0f},
        {3, A::Scottie, 2.0f, 3.0f, 0, -1, 3.0f},
        {4, A::RubberDuck, 2.0f, 4.0f, 0, 2.0f, 2.0f},
    };
    const std::string place = " " + Text("Place_Bakery") + ".";
    for (const OwnedCase& c : cases) {
        const std::string what = "variant " + std::to_string(c.variant) + " by " + std::string(Managers::AvatarName(c.owner));
        const std::string line = kVO + "AIOwned/AIOwned_" + std::to_string(c.variant);
        Fake(line, c.lineLength);
        // PlayAIOwned draws its variant from 1 to 4, so the clock has to be set before the call
        // for the draw to give the wanted one.
        SetClockDrawing(1, 4, c.variant);
        // Ends what is left of the previous row's narration, which could otherwise run into this
        // row's timeline.
        Sound().StopSound();
        Hush();
        EXPECT_FLOAT_EQ(Sound().PlayAIOwned(TileNames::Bakery, c.owner), c.delay) << what;
        std::vector<Heard> captions;
        // Listening 1.5 s past the caption's end lets a stray or repeated clip show up, such as a
        // place name after variant 3.
        const auto heard = Listen(c.captionEnd + 1.5f, &captions);

        std::vector<Heard> expected;
        if (c.variant == 1) expected.push_back({0, kVO + "Name/Name_" + std::string(Managers::AvatarName(c.owner))});
        expected.push_back({c.lineAt, line});
        if (c.placeAt >= 0) expected.push_back({c.placeAt, kVO + "Place/Place_Bakery"});
        ExpectTimeline(heard, expected, what);

        // The caption is the sentence heard: the owner's name before line 1, the place after all
        // but line 3, which says no place.
        std::string caption = Text("AIOwned_" + std::to_string(c.variant));
        if (c.variant == 1) caption = Text("Name_" + std::string(Managers::AvatarName(c.owner))) + " " + caption;
        if (c.variant != 3) caption += place;
        // Only variant 1 has a stretch before its line; the others start at 0, so there is no
        // earlier moment to sample.
        if (c.lineAt > 0) {
            EXPECT_EQ(CaptionAt(captions, c.lineAt - 0.05f), "") << what;
        }
        // Sampling 0.05 s either side of an edge pins the caption's start and end without
        // depending on the exact tick.
        EXPECT_EQ(CaptionAt(captions, c.lineAt + 0.05f), caption) << what;
        EXPECT_EQ(CaptionAt(captions, c.captionEnd - 0.05f), caption) << what;
        EXPECT_EQ(CaptionAt(captions, c.captionEnd + 0.05f), "") << what;
    }
}

// What the child reads while a friend's property is announced is one whole sentence in every
// language: a capital first, single spaces, an end mark, and no word run into the place.
TEST_F(SoundChains, EveryOwnedAnnouncementCaptionIsAWholeSentenceInEveryLanguage) {
    for (int variant = 1; variant <= 4; ++variant) Fake(kVO + "AIOwned/AIOwned_" + std::to_string(variant), 2);
    for (const char* language : {"english", "french", "german", "spanish", "portuguese"}) {
        Localization::CurrentLanguage = language;
        for (int variant = 1; variant <= 4; ++variant) {
            for (TileNames tile : {TileNames::Library, TileNames::TheZoo, TileNames::ParkPlace, TileNames::FerrisWheel}) {
                SetClockDrawing(1, 4, variant);
                Sound().StopSound();
                Sound().PlayAIOwned(tile, PlayerAvatarTypes::Dino);
                std::vector<Heard> captions;
                // 1.5 s is just past Dino's 1.4 s pause, so variant 1 has its caption up, and
                // still inside the 2 s line of the other variants, whose captions have not gone
                // yet.
                Listen(1.5f, &captions);
                const std::string what = std::string(language) + " variant " + std::to_string(variant);
                ASSERT_FALSE(captions.empty()) << what;
                // A caption record carries its text in the path field; the last record is the
                // caption showing now.
                const std::string caption = captions.back().path;
                EXPECT_EQ(caption.find("  "), std::string::npos) << what << ": " << caption;
                // 0xC3 is the first UTF-8 byte of accented Latin letters such as É (C3 89), which
                // isupper does not recognise byte by byte. The cast is needed because isupper is
                // undefined for negative char values.
                EXPECT_TRUE(std::isupper(static_cast<unsigned char>(caption[0])) || caption[0] == '\xC3')
                    << what << ": " << caption;
                EXPECT_NE(std::string(".!?").find(caption.back()), std::string::npos) << what << ": " << caption;
                const std::string place = Text("Place_" + std::string(Managers::TileName(tile)));
                if (variant != 3) {
                    // The space before and the full stop after prove that the place is a separate
                    // word and closes its sentence. Variant 3 names no place.
                    EXPECT_NE(caption.find(" " + place + "."), std::string::npos) << what << ": " << caption;
                }
            }
        }
    }
    // The language is shared state outside the fixture, so it is put back for whatever runs next.
    Localization::CurrentLanguage = "english";
}

// The cut comes while the place name is still due (at 3.4 s for variant 1, at 2.0 s for variant
// 4), so the test also covers the part of the chain that has not started.
TEST_F(SoundChains, ARentLineDuringTheOwnedAnnouncementCutsItsClipItsCaptionAndItsRest) {
    Fake(kVO + "AIOwned/AIOwned_1", 2);
    Fake(kVO + "AIOwned/AIOwned_4", 2);
    Fake("Sound/VO/Dino/Bakery_Dino", 3);
    for (int variant : {1, 4}) {
        SetClockDrawing(1, 4, variant);
        Sound().StopSound();
        Hush();
        Sound().PlayAIOwned(TileNames::Bakery, PlayerAvatarTypes::Dino);
        Listen(variant == 1 ? 1.6f : 0.5f);  // variant 1: into the line after the name
        // Without a caption on screen here, the later check that it has gone would prove nothing.
        ASSERT_NE(Caption(), "none") << variant;
        // Counted just before the rent line, so that exactly one stop can be put down to it.
        const int stops = audio_->stopCount;
        Hush();
        EXPECT_FLOAT_EQ(Sound().PlayRentVO(TileNames::Bakery, PlayerAvatarTypes::Dino), 3.5f);
        EXPECT_EQ(audio_->stopCount, stops + 1);
        EXPECT_EQ(Caption(), "none") << variant;
        // Six seconds run well beyond the moment the cancelled place name was due, so a leftover
        // step would appear in this list.
        EXPECT_EQ(PathsOf(Listen(6)), std::vector<std::string>{"Sound/VO/Dino/Bakery_Dino"}) << variant;
    }
}

// The line starts after Penguin's 1.13 s pause and the place 1.2 s after that, at 2.33.
TEST_F(SoundChains, AFriendsPurchaseSaysTheBuyerThenTheLineThenThePlace) {
    Sound().PlayAIBuyAnnounce(TileNames::Bakery, PlayerAvatarTypes::Penguin);
    ExpectTimeline(Listen(4), {{0, kVO + "Name/Name_Penguin"}, {1.13f, kVO + "AIBuy/AIBuy1"},
                               {2.33f, kVO + "Place/Place_Bakery"}}, "penguin buys");
}

// Each step waits for the longer of its pause and the clip being spoken.
TEST_F(SoundChains, ANameOrLineSpokenLongerThanItsPauseIsWaitedOutNotTalkedOverOrCut) {
    // Made voices run longer in some languages than the pauses allow for.
    Fake(kVO + "Name/Name_Scottie", 1.3f);
    Fake(kVO + "AIOwned/AIOwned_1", 2);
    SetClockDrawing(1, 4, 1);
    // Scottie's 1.3 s name outlasts his 1.0 s pause, so the line starts at 1.3, the place at 1.3 +
    // 2 = 3.3, and the returned delay becomes 1.3 + 2.5 = 3.8.
    EXPECT_FLOAT_EQ(Sound().PlayAIOwned(TileNames::Bakery, PlayerAvatarTypes::Scottie), 3.8f);
    ExpectTimeline(Listen(4), {{0, kVO + "Name/Name_Scottie"}, {1.3f, kVO + "AIOwned/AIOwned_1"},
                               {3.3f, kVO + "Place/Place_Bakery"}}, "long name");

    Fake(kVO + "AIBuy/AIBuy1", 2);
    Hush();
    Sound().PlayAIBuyAnnounce(TileNames::Bakery, PlayerAvatarTypes::Dino);
    // Dino's 0.8 s name still fits his pause of 1.4 s, but the 2 s line outlasts its 1.2 s
    // allowance, so the place moves from 2.6 to 3.4.
    ExpectTimeline(Listen(4), {{0, kVO + "Name/Name_Dino"}, {1.4f, kVO + "AIBuy/AIBuy1"},
                               {3.4f, kVO + "Place/Place_Bakery"}}, "long purchase line");

    // 2.3 s is longer than the usual 1.8 s wait, so the place follows at the clip's end.
    Fake(kVO + "Customer", 2.3f);
    ChildOwns(TileNames::Bakery, false);
    Hush();
    Sound().PlayCustomerRing(TileNames::Bakery, PlayerAvatarTypes::Dino);
    ExpectTimeline(Listen(3), {{0, kVO + "Customer"}, {2.3f, kVO + "Place/Place_Bakery"}}, "long arrival");
}

TEST_F(SoundChains, AtAWholeColourSetTheCustomerRingSaysTheNameAndAPayLineButNeverThePlace) {
    ChildOwns(TileNames::Bakery, true);
    for (int pay : {1, 2}) {
        // The pay line is drawn from 1 to 2 inside PlayCustomerRing, so each pass sets the clock
        // first.
        SetClockDrawing(1, 2, pay);
        Hush();
        Sound().PlayCustomerRing(TileNames::Bakery, PlayerAvatarTypes::Dino);
        ExpectTimeline(Listen(6), {{0, kVO + "Name/Name_Dino"}, {1.4f, kVO + "CustomerPayGrandset" + std::to_string(pay)}},
                       "whole set, pay line " + std::to_string(pay));
    }
    // Giving the partner back to AIOne switches the same call to its other form: the arrival clip,
    // then the place at 1.8 s.
    ChildOwns(TileNames::Bakery, false);
    Hush();
    Sound().PlayCustomerRing(TileNames::Bakery, PlayerAvatarTypes::Dino);
    ExpectTimeline(Listen(4), {{0, kVO + "Customer"}, {1.8f, kVO + "Place/Place_Bakery"}}, "one of the pair");
}

TEST_F(SoundChains, ACustomerPaysWithTheNameThenTheLineAndAtAWholeSetTheDoubleRentNotice) {
    const std::string line = kVO + "Player/Bakery_Player";
    Fake(line, 2);
    ChildOwns(TileNames::Bakery, true);
    // Penguin's pause of 1.13 s plus the 2 s line puts the double rent notice at 3.13.
    Sound().PlayCustomer(PlayerAvatarTypes::Penguin, TileNames::Bakery);
    ExpectTimeline(Listen(4), {{0, kVO + "Name/Name_Penguin"}, {1.13f, line}, {3.13f, kVO + "Event/DoubleRentNotice"}},
                   "whole set");
    // The notice is also written, with the same text on both payment prompts.
    ExpectPromptsSay(Payments(), Text("DOUBLE RENT"));

    ChildOwns(TileNames::Bakery, false);
    Hush();
    Sound().PlayCustomer(PlayerAvatarTypes::Scottie, TileNames::Bakery);
    // A notice would be due at 1.0 + 2 = 3.0, so four seconds of listening are enough to show that
    // none comes.
    ExpectTimeline(Listen(4), {{0, kVO + "Name/Name_Scottie"}, {1.0f, line}}, "one of the pair");
}

TEST_F(SoundChains, LandingOnAFriendsPropertyAnnouncesTheOwnerThenTheRentLineCutsIn) {
    GiveTo(TileNames::Bakery, PlayerNames::AIOne);
    // The avatar is read from the running game, not assumed; the name clip, the pause and the rent
    // clip all depend on it.
    const PlayerAvatarTypes owner = Players().CurrentPlayers.at(PlayerNames::AIOne).Avatar;
    const std::string ownerName(Managers::AvatarName(owner));
    const std::string rent = Audio::RentLineClipPath(TileNames::Bakery, owner);
    Fake(kVO + "AIOwned/AIOwned_1", 2);
    Fake(rent, 3);
    // The variant is drawn only after the hops, well after the turn starts, so the drawing has to
    // be held until then.
    PinClockDrawing(1, 4, 1);
    Players().ExecuteTurn(4);
    std::vector<Heard> captions;
    const auto heard = Listen(12, &captions);

    // Gives the first time a clip is heard. A missing clip is recorded as a failure and yields
    // -100, because gtest's fatal asserts cannot be used in a lambda that returns a value.
    auto at = [&](const std::string& path) {
        for (const auto& h : heard)
            if (h.path == path) return h.at;
        ADD_FAILURE() << path << " never heard\n" << Describe(heard);
        return -100.0f;
    };
    // The hops are counted, the owner is named after the last one, then the chain runs on.
    for (int n = 1; n <= 4; ++n) EXPECT_LT(at(kVO + "Count/" + std::to_string(n)), at(kVO + "Name/Name_" + ownerName));
    // The later times are measured from the owner's name, so the test does not depend on how long
    // the hops take.
    const float named = at(kVO + "Name/Name_" + ownerName);
    const float pause = SoundManager::NamePause(owner);
    EXPECT_TRUE(SameTime(at(kVO + "AIOwned/AIOwned_1"), named + pause));
    EXPECT_TRUE(SameTime(at(kVO + "Place/Place_Bakery"), named + pause + 2));
    // The rent line comes 2.5 s after the pause, the delay PlayAIOwned returns, and so cuts in
    // half a second into the 1 s place name.
    EXPECT_TRUE(SameTime(at(rent), named + pause + 2.5f));
    EXPECT_EQ(CaptionAt(captions, named + pause + 0.1f), Text("Name_" + ownerName) + " " + Text("AIOwned_1") + " " + Text("Place_Bakery") + ".");
    EXPECT_EQ(CaptionAt(captions, named + pause + 2.6f), "");
    // Nothing may follow the rent line in the rest of the 12 s, so the cut announcement does not
    // resume.
    EXPECT_EQ(heard.back().path, rent) << Describe(heard);
}

// Every operation with every argument the game can pass, chains run to their end.
void SoundChains::AskForEverything() {
    using A = PlayerAvatarTypes;
    SoundManager& s = Sound();
    auto runFor = [this](float seconds) { Listen(seconds); };
    auto drawNext = [this](int lo, int hi, int want) { SetClockDrawing(lo, hi, want); };
    const A characters[] = {A::Scottie, A::Dino, A::Penguin, A::RubberDuck};
    for (int i = 0; i < Managers::kTileCount; ++i) {
        const TileNames t = Managers::TileAt(i);
        s.PlayPlace(t);
        s.PlayBuyVO(t);
        s.PlayActivityVo(t);
        for (A a : characters) s.PlayRentVO(t, a);
        s.PlayCustomer(A::Dino, t);
        // PlayCustomer is called last and given 1.5 s so that its line, due after Dino's 1.4 s
        // pause, starts before the next tile's calls.
        runFor(1.5f);
    }
    for (A a : characters) s.PlayName(a);
    for (int v = 1; v <= 4; ++v) {
        drawNext(1, 4, v);
        s.PlayAIOwned(TileNames::Bakery, A::Dino);
        // Long enough for the place name at the chain's end to be asked for as well.
        runFor(5);
    }
    for (int n = 1; n <= 5; ++n) {
        drawNext(1, 5, n);
        s.PlayerOwned();
    }
    for (int n = 1; n <= 4; ++n) {
        drawNext(1, 4, n);
        s.PlayWin();
    }
    s.PlayAIBuyAnnounce(TileNames::Bakery, A::Penguin);
    runFor(3);
    // With the pair split, the ring takes the form with the arrival clip and the place; the loop
    // below covers the whole-set form.
    ChildOwns(TileNames::Bakery, false);
    s.PlayCustomerRing(TileNames::Bakery, A::Penguin);
    runFor(3);
    for (int pay : {1, 2}) {
        // Both tiles must be the child's, or the ring would never reach the pay lines.
        Board().GameTiles.at(TileNames::TacoTruck).Owner = PlayerNames::PlayerOne;
        Board().GameTiles.at(TileNames::PizzaHouse).Owner = PlayerNames::PlayerOne;
        drawNext(1, 2, pay);
        s.PlayCustomerRing(TileNames::TacoTruck, A::Penguin);
        runFor(3);
    }
    // Walks the enum by number from 0 up to StartPrompt; an event added after that one is not
    // reached until this bound changes.
    for (int e = 0; e <= static_cast<int>(SoundManager::VOEvents::StartPrompt); ++e)
        s.PlayEventVO(static_cast<SoundManager::VOEvents>(e));
    s.PlayPickChance();
    for (int card = 1; card <= 20; ++card) s.PlayChanceVO(card);
    for (int choice = 1; choice <= 3; ++choice) s.PlayPassGo(choice);
    for (int v : {2, 3}) s.PlayDiceRoll(v);
    for (const char* o : {"A", "B"}) s.PlayJailVO(o);
    for (int v = 1; v <= 4; ++v) s.PlayMoneyLoss(v);
    for (int n = 1; n <= 10; ++n) s.PlayCount(n);
    for (int page = 1; page <= Audio::kTutorialPages; ++page) s.PlayTutorialMsg(page);
    for (int i = 0; i < 8; ++i) s.PlayRoundUp(false);
    s.PlayRoundUp(true);
    s.PlayPlayerGrandset();
    s.PlayGrandsetNotice();
}

// Checks both directions: each voice clip played has a script line and can be heard, and each
// script line was played at least once.
TEST_F(SoundChains, EveryVoiceClipTheGameCanAskForIsInTheVoiceScriptAndIsSpoken) {
    // The fakes from SetUp would give made-up lengths, and the silence check below needs those of
    // the real speech.
    audio_->Clips().Clear();  // no fakes: every line is spoken
    Hush();
    AskForEverything();
    std::set<std::string> asked;
    for (const auto& p : audio_->played) {
        // rfind with position 0 matches only at the start, so it serves as a prefix test and skips
        // sounds that are not voice.
        if (p.path.rfind("Sound/VO/", 0) != 0) continue;
        // Checks each path once, however often it was played, and gathers the set that the reverse
        // check at the end reads.
        if (!asked.insert(p.path).second) continue;
        EXPECT_TRUE(Audio::FindVoiceLine(p.path).has_value()) << p.path << " is not in the voice script";
        EXPECT_GT(p.length, 0.3f) << p.path << " is silent";
    }
    // And the other way: the script holds no line the game never asks for.
    for (const std::string& path : Audio::AllVoiceClipPaths()) EXPECT_TRUE(asked.count(path)) << path << " is never asked for";
}

}  // namespace
}  // namespace soundtest
