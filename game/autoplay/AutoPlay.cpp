/*
 * Plays games one after another on the platform and resources the caller passes in, and turns
 * their reports into text and an exit status. RunGames builds fresh settings for each seed, hands
 * them to PlayGame and adds up the reports, passing a game without a proper ending to
 * ReportFailure. RunReplay loads a recording, plays it through the same PlayGame and compares the
 * endings as text. Result lines go to out, failures to err.
 */
#include "game/autoplay/AutoPlay.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "game/autoplay/AutoGame.h"

namespace Autoplay {

namespace {

void ReportFailure(const GameReport& r, std::ostream& err) {
    err << r.mode << " seed " << r.seed << ": " << OutcomeName(r.outcome) << ": " << r.problem << "\n  the last "
        << r.lastEvents.size() << " events:\n";
    for (const std::string& e : r.lastEvents) err << "    " << e << '\n';
    std::error_code ec;
    // With ec passed, a missing temporary folder gives an empty path instead of an exception, so
    // the file name is then relative to the working directory. The same mode and seed overwrite
    // the earlier file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path(ec) / ("grandset-" + r.mode + "-" + std::to_string(r.seed) + ".replay");
    std::ofstream out(file);
    if (out) {
        r.replay.Write(out);
        err << "  replay: grandset --headless --replay " << file.string() << '\n';
    }
}

}  // namespace

int RunGames(const RunSettings& settings, engine::Platform& platform, engine::Resources& resources, std::ostream& out,
             std::ostream& err) {
    const auto start = std::chrono::steady_clock::now();
    int victories = 0, losses = 0, failed = 0;
    long long turns = 0, events = 0;
    double gameSeconds = 0;
    for (int i = 0; i < settings.games; ++i) {
        GameSettings g;
        // First seed 5 with 3 games plays seeds 5, 6 and 7, so one game can be repeated alone by
        // its seed.
        g.seed = settings.firstSeed + static_cast<uint32_t>(i);
        g.monkey = settings.monkey;
        g.checks = settings.checks;
        g.leap = settings.leap;
        g.scene = settings.scene;
        const GameReport r = PlayGame(platform, resources, g);
        // endl flushes, so each result is out before the next game starts.
        out << r.Line() << std::endl;
        turns += r.turns;
        events += static_cast<long long>(r.events);
        gameSeconds += r.gameSeconds;
        if (r.outcome == Outcome::Victory) ++victories;
        else if (r.outcome == Outcome::Loss) ++losses;
        else {
            ++failed;
            ReportFailure(r, err);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At least 1, so a run of no games doesn't divide by zero; a double, so 7 turns in 2 games
    // average 3.5.
    const double n = settings.games > 0 ? settings.games : 1;
    out << (settings.monkey ? "monkey" : "autoplay") << ": " << settings.games << " games from seed " << settings.firstSeed
        << ": " << victories << " victories, " << losses << " losses, " << failed << " failed; " << turns / n
        << " turns, " << events / n << " events and " << gameSeconds / n << " s of game time a game; "
        << (wall > 0 ? settings.games / wall : 0) << " games a second" << std::endl;
    return failed > 0 ? 1 : 0;
}

int RunReplay(const std::string& file, engine::Platform& platform, engine::Resources& resources, std::ostream& out,
              std::ostream& err) {
    std::string error;
    const auto replay = Replay::Load(file, error);
    if (!replay) {
        err << "grandset: " << error << '\n';
        return 2;
    }
    // Seed, mode, language and scene come from the replay; the default settings keep the checks
    // on.
    const GameReport r = PlayGame(platform, resources, GameSettings{}, &*replay);
    out << r.Line() << std::endl;
    const std::string now = r.OutcomeWords();
    // The words hold the outcome, turns and money paid and received, so a victory one turn longer
    // differs. A recording without an outcome matches anything.
    const bool same = replay->outcome.empty() || now == replay->outcome;
    if (same) out << "replay: the same ending as recorded (" << now << ")" << std::endl;
    else err << "replay " << file << ": the recording ended \"" << replay->outcome << "\", this run \"" << now << "\"\n";
    if (r.Failed()) {
        err << "replay " << file << ": " << OutcomeName(r.outcome) << ": " << r.problem << "\n  the last "
            << r.lastEvents.size() << " events:\n";
        for (const std::string& e : r.lastEvents) err << "    " << e << '\n';
    }
    // A failure that repeats exactly as recorded still returns 1.
    return same && !r.Failed() ? 0 : 1;
}

}  // namespace Autoplay
