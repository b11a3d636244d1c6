/*
 * One mutex guards one process-wide set of keys, and inserting a key decides whether its message
 * is printed. The lock is held through the print, so two threads reporting the same key print one
 * line.
 */
#include "engine/assets/AssetLog.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex gMutex;
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}
}  // namespace

bool ReportAssetOnce(const std::string& key, const std::string& message) {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!Reported().insert(key).second) return false;
    std::fprintf(stderr, "%s: %s\n", log::ProgramName(), message.c_str());
    return true;
}

void ResetAssetReports() {
    std::lock_guard<std::mutex> lock(gMutex);
    Reported().clear();
}

}  // namespace engine
