#pragma once
// How long a benchmark runs. A full run times each step as many times as
// its program says and prints its figures against their goals. The short
// mode, asked for by the environment variable RADIO_BENCH_SHORT (any value
// but empty or "0"), is CI's: each step runs once (BenchRuns), so that every
// benchmark's own checks (the pages it opens and the records they write, the
// files and bytes it reads back and compares) run in seconds and fail the
// run when they fail. Its figures are then one sample each: no goal is
// judged on them.
#include <cstdlib>
#include <cstring>

inline bool BenchShortMode()
{
    const char* value = std::getenv("RADIO_BENCH_SHORT");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// The runs of a step: full in a full run, one in the short mode.
inline int BenchRuns(int full)
{
    return BenchShortMode() ? 1 : full;
}
