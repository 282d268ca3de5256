#pragma once
#include <vector>

namespace veyra::bench {

// Median of the values (the mean of the middle two for an even count); 0 for none.
double median(std::vector<double> values);
// The value below which the given fraction of the values lie (nearest rank); 0 for none.
double percentile(std::vector<double> values, double fraction);

}  // namespace veyra::bench
