#pragma once

#include <cstdint>
#include <optional>

// Average size of plate messages: sums ten messages, and the eleventh yields their average and starts over
// (it is not counted itself).
class ZqvCalcPackageSize {
public:
    static constexpr uint64_t kMessagesPerAverage = 10;

    std::optional<float> Add(int32_t size);

private:
    uint64_t m_total = 0;
    uint64_t m_count = 0;
};
