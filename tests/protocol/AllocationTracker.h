#pragma once

#include <cstdint>

namespace wiretest {

// The heap this test program holds: every operator new and delete of the program is counted (in the
// blocks' usable sizes), so a test can see the most that a piece of code had allocated at once.
class PeakAllocation {
public:
    // Starts a measurement at what is held now.
    PeakAllocation();
    // The most bytes held at once since the start, beyond what was held at the start.
    std::uint64_t bytes() const;

private:
    std::int64_t baseline_;
};

} // namespace wiretest
