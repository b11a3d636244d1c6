// `--headless --script -` read from a pipe: a program at the other end sends one command at a
// time and reads the answer before it decides what to send next, the way an outside player
// drives the game step by step. Nothing here closes the pipe before the answers arrive, so a
// program that waited for the end of its input would never answer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

class Conversation {
public:
    Conversation() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(in[1]);
            close(out[0]);
            setenv("GRANDSET_ASSETS", GRANDSET_SOURCE_DIR "/assets", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(GRANDSET_EXE, GRANDSET_EXE, "--headless", "--script", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
        signal(SIGPIPE, SIG_IGN);  // a program that died shows as a failed read, not a killed test
    }
    ~Conversation() {
        if (to_ >= 0) close(to_);
        if (from_ >= 0) close(from_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0 && to_ >= 0; }

    void Send(const std::string& lines) {
        ASSERT_EQ(write(to_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    // Reads until `needle` appears in what came after the last answer; returns that stretch of
    // output, or everything read if the program went quiet for good or the time ran out. The
    // time is generous: the sanitised build loads the board slowly on a busy machine.
    std::string Until(const std::string& needle, int seconds = 90) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;) {
            if (const size_t at = got_.find(needle, cursor_); at != std::string::npos) {
                const std::string answer = got_.substr(cursor_, at + needle.size() - cursor_);
                cursor_ = at + needle.size();
                return answer;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{from_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buf[4096];
            const ssize_t n = read(from_, buf, sizeof buf);
            if (n <= 0) break;
            got_.append(buf, static_cast<size_t>(n));
        }
        return "(no \"" + needle + "\" in the answer) " + got_.substr(cursor_);
    }
    // Closes the program's input and waits for its exit status.
    int Finish() {
        close(to_);
        to_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    std::string got_;
    size_t cursor_ = 0;
};

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST(ScriptPipe, EachCommandIsAnsweredWhileTheInputStaysOpenAndTheAnswerDecidesTheNextMove) {
    Conversation c;
    ASSERT_TRUE(c.Started());
    c.Send("scene Main\nwait 0.5\nexpect shown GameIntro\n");
    const std::string first = c.Until("stdin:3: expect shown GameIntro\n");
    EXPECT_TRUE(Has(first, "PASS stdin:3: expect shown GameIntro")) << first;

    // A malformed line is reported at once and the game goes on.
    c.Send("fly away\n");
    const std::string bad = c.Until("unknown command \"fly\"");
    EXPECT_TRUE(Has(bad, "stdin:4: unknown command \"fly\"")) << bad;

    // What the dump shows decides the next move: the greeting's button is there, so press it,
    // and the greeting turns to the roll prompt.
    c.Send("dump GameIntro\n");
    const std::string dump = c.Until("OKButton [shown]");
    ASSERT_TRUE(Has(dump, "OKButton [shown]")) << dump;
    c.Send("click OKButton\nwait 0.2\nexpect shown RollPrompt\n");
    const std::string after = c.Until("stdin:8: expect shown RollPrompt\n");
    EXPECT_TRUE(Has(after, "PASS stdin:8: expect shown RollPrompt")) << after;
    EXPECT_EQ(c.Finish(), 2) << "the malformed line makes the status 2 once the input ends";
}

}  // namespace
