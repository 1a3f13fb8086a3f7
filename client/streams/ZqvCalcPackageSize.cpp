/*
 * Sums sizes until ten are counted; the next call returns their mean and resets, so ten sizes of
 * 500 give 500.0.
 */
#include "client/streams/ZqvCalcPackageSize.h"

std::optional<float> ZqvCalcPackageSize::Add(int32_t size)
{
    if (m_count < kMessagesPerAverage) {
        m_total += static_cast<uint64_t>(size);
        ++m_count;
        return std::nullopt;
    }
    const float average = static_cast<float>(m_total) / static_cast<float>(m_count);
    m_total = 0;
    m_count = 0;
    return average;
}
