#pragma once
// Timing helpers of the page benchmarks: the median of a set of runs, the
// time of one step (events included) and fixed-width names for records; the
// number of runs of a step (BenchMode.h).
#include "BenchMode.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

inline double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Milliseconds one step takes, with the events it posted handled.
inline double TimeMs(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    QApplication::processEvents();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Copies text into a zero-filled name field, cut to leave its end mark.
template <std::size_t N>
void PutName(char16_t (&field)[N], const std::string& text)
{
    std::fill(std::begin(field), std::end(field), char16_t{0});
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field);
}
