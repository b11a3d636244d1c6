// Voice lines made ahead: the clip library prepares scoped clips (speech in a language) on its
// own thread, plays them from its cache, still makes on the spot what was not prepared, keeps the
// cache within its budget and follows a change of language.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace {

// A speaker that says any "Voice/..." path; a line's length tells the language it was made in.
class FakeSpeech : public ::testing::Test {
protected:
    struct Call {
        std::string scope, path;
        bool onMainThread;
    };
    FakeSpeech() {
        audio_.Clips().SetPrepareAhead(true);
        audio_.Clips().SetCacheScope([this] { return language_; });
        audio_.Clips().AddScopedProvider([this](const std::string& scope, const std::string& path, engine::AudioClip& out) {
            if (path.rfind("Voice/", 0) != 0) return false;
            std::lock_guard lock(mutex_);
            calls_.push_back({scope, path, std::this_thread::get_id() == main_});
            out.length = scope == "french" ? 2.0f : 1.0f;
            out.samples = std::make_shared<std::vector<int16_t>>(samples_, int16_t{100});
            return true;
        });
        audio_.Clips().SetFinisher([](engine::AudioClip& clip) {
            clip.ready = clip.samples;
            clip.readyRate = clip.sampleRate;
            clip.readyChannels = 1;
        });
    }
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int CallsFor(const std::string& scope, const std::string& path) {
        int n = 0;
        for (const Call& c : Calls()) n += c.scope == scope && c.path == path;
        return n;
    }

    engine::RecordingAudio audio_;
    std::string language_ = "english";
    size_t samples_ = 1000;
    std::thread::id main_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::vector<Call> calls_;
};

TEST_F(FakeSpeech, APreparedLineIsMadeInTheBackgroundAndPlayedFromTheCache) {
    audio_.Clips().Prepare({"Voice/Greeting", "Voice/Count/3", "Sound/SFX/NoSuchEffect", ""});
    audio_.Clips().WaitUntilPrepared();
    ASSERT_EQ(Calls().size(), 2u) << "the effect is no line: left for when it is played";
    for (const Call& c : Calls()) EXPECT_FALSE(c.onMainThread) << c.path;
    EXPECT_TRUE(audio_.Clips().IsMade("Voice/Greeting"));
    EXPECT_TRUE(audio_.Clips().Get("Voice/Greeting").ready) << "converted for the output ahead too";

    EXPECT_FLOAT_EQ(audio_.Play("Voice/Greeting"), 1.0f);
    EXPECT_FLOAT_EQ(audio_.Play("Voice/Count/3"), 1.0f);
    EXPECT_EQ(Calls().size(), 2u) << "playing made nothing again";
    ASSERT_EQ(audio_.played.size(), 2u);
    EXPECT_EQ(audio_.played[0].path, "Voice/Greeting");
}

TEST_F(FakeSpeech, ALineNotPreparedIsMadeOnTheSpotAndKept) {
    audio_.Clips().Prepare({"Voice/Greeting"});
    audio_.Clips().WaitUntilPrepared();
    EXPECT_FALSE(audio_.Clips().IsMade("Voice/Surprise"));
    EXPECT_FLOAT_EQ(audio_.Play("Voice/Surprise"), 1.0f);
    ASSERT_EQ(CallsFor("english", "Voice/Surprise"), 1);
    EXPECT_TRUE(Calls().back().onMainThread);
    EXPECT_FLOAT_EQ(audio_.Play("Voice/Surprise"), 1.0f);
    EXPECT_EQ(CallsFor("english", "Voice/Surprise"), 1);
    // A fake length stands in for the line and is never made.
    audio_.SetFakeLength("Voice/Faked", 4);
    audio_.Clips().Prepare({"Voice/Faked"});
    audio_.Clips().WaitUntilPrepared();
    EXPECT_FLOAT_EQ(audio_.Play("Voice/Faked"), 4.0f);
    EXPECT_EQ(CallsFor("english", "Voice/Faked"), 0);
}

TEST_F(FakeSpeech, AnOutputNobodyHearsPreparesNothing) {
    engine::RecordingAudio quiet;  // headless: lines are made when played
    quiet.Clips().AddScopedProvider([this](const std::string& scope, const std::string& path, engine::AudioClip& out) {
        std::lock_guard lock(mutex_);
        calls_.push_back({scope, path, std::this_thread::get_id() == main_});
        out.length = 1;
        return true;
    });
    quiet.Clips().Prepare({"Voice/Greeting"});
    quiet.Clips().WaitUntilPrepared();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FLOAT_EQ(quiet.Play("Voice/Greeting"), 1.0f);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(FakeSpeech, TheCacheStaysWithinItsBudgetDroppingTheLeastRecentlyPlayed) {
    // Each line with its converted copy takes two ninths of the budget, so four fit, not six.
    samples_ = engine::ClipLibrary::kScopedBudgetBytes / 9 / sizeof(int16_t);
    audio_.Clips().Prepare({"Voice/1", "Voice/2", "Voice/3"});
    audio_.Clips().WaitUntilPrepared();
    audio_.Play("Voice/1");  // played: newer than 2 and 3
    audio_.Clips().Prepare({"Voice/4", "Voice/5", "Voice/6"});
    audio_.Clips().WaitUntilPrepared();
    EXPECT_LE(audio_.Clips().ScopedBytes(), engine::ClipLibrary::kScopedBudgetBytes);
    for (const char* dropped : {"Voice/2", "Voice/3"}) EXPECT_FALSE(audio_.Clips().IsMade(dropped)) << dropped;
    for (const char* kept : {"Voice/1", "Voice/4", "Voice/5", "Voice/6"}) EXPECT_TRUE(audio_.Clips().IsMade(kept)) << kept;
    // A dropped line still plays: made again.
    EXPECT_FLOAT_EQ(audio_.Play("Voice/2"), 1.0f);
    EXPECT_EQ(CallsFor("english", "Voice/2"), 2);
}

TEST_F(FakeSpeech, AChangeOfLanguagePreparesTheScreensLinesAgainInTheNewOne) {
    audio_.Clips().Prepare({"Voice/Greeting", "Voice/Count/3"});
    audio_.Clips().WaitUntilPrepared();
    language_ = "french";
    EXPECT_FLOAT_EQ(audio_.Play("Voice/Count/3"), 2.0f) << "said in French at once";
    audio_.Clips().WaitUntilPrepared();
    EXPECT_EQ(CallsFor("french", "Voice/Greeting"), 1) << "prepared again in the new language";
    for (const Call& c : Calls()) {
        EXPECT_TRUE(c.path != "Voice/Greeting" || !c.onMainThread);
    }
    EXPECT_FLOAT_EQ(audio_.Play("Voice/Greeting"), 2.0f);
    EXPECT_EQ(CallsFor("french", "Voice/Greeting"), 1);
    EXPECT_EQ(CallsFor("french", "Voice/Count/3"), 1);
}

}  // namespace
