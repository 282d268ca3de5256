/*
 * Order statistics over a copy of the values, which each function sorts.
 */
#include "driver/stats.h"

#include <algorithm>
#include <cmath>

namespace veyra::bench {

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    // For example, 3, 1, 2, 4 sorts to 1, 2, 3, 4 and mid is 2, giving (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: 0.9 of 10 values gives rank 9 and index 8, while a fraction of 0 gives rank 0
    // and index 0.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return values[std::min(index, values.size() - 1)];
}

}  // namespace veyra::bench
