#include "game/autoplay/GameReport.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace Autoplay {

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Victory: return "victory";
        case Outcome::Loss: return "loss";
        case Outcome::SoftLock: return "soft-lock";
        case Outcome::Broken: return "broken";
        case Outcome::NoEnding: return "no-ending";
        case Outcome::Error: return "error";
    }
    return "?";
}

std::string Seconds(double t) {
    // What a stream prints with fixed and a precision of 2 (to_chars rounds as printf does),
    // without a stream or printf's slow path for every event.
    char text[64];
#ifdef __EMSCRIPTEN__
    // Emscripten's libc++ has no floating-point to_chars; its printf rounds the same way.
    const int n = std::snprintf(text, sizeof text, "%.2f", t);
    return n > 0 && n < static_cast<int>(sizeof text) ? std::string(text, static_cast<size_t>(n)) : std::string("?");
#else
    const auto [end, error] = std::to_chars(text, text + sizeof text, t, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text, end) : std::string("?");
#endif
}

std::string GameReport::OutcomeWords() const {
    std::ostringstream s;
    s << OutcomeName(outcome) << " turns " << turns << " paid " << paid << " received " << received;
    return s.str();
}

std::string GameReport::Line() const {
    std::ostringstream s;
    s << mode << " seed " << seed << " " << OutcomeName(outcome) << " turns " << turns << " paid $" << paid
      << " received $" << received << " properties child " << owned[0] << " friends " << owned[1] << "/" << owned[2]
      << "/" << owned[3] << " game " << Seconds(gameSeconds) << " s wall " << std::lround(wallMs) << " ms frames " << frames
      << " events " << events << " trace " << std::hex << std::setw(16) << std::setfill('0') << trace << std::dec;
    if (!problem.empty()) s << ": " << problem;
    return s.str();
}

}  // namespace Autoplay
