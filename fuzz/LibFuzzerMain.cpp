// libFuzzer's entry for one target, chosen when built (-DGRANDSET_FUZZ_TARGET=fuzz::SceneLoader).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return GRANDSET_FUZZ_TARGET(data, size); }
