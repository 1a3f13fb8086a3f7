/*
 * Holds record values in one map keyed by record and key text, with defaults stored under the
 * empty key. Get falls back to that default, and Get, Set and Update all hold one mutex.
 */
#include "sim/UnitSimRecords.h"

UnitSimRecords::UnitSimRecords(std::map<UnitSimRecord, Bytes> defaults)
{
    // Defaults go under the empty key, the slot that Get falls back to.
    for (auto& [record, bytes] : defaults)
        m_values[{ record, {} }] = std::move(bytes);
}

UnitSimRecords::Bytes UnitSimRecords::Get(UnitSimRecord record, const std::string& key) const
{
    const std::lock_guard lock(m_mutex);
    auto found = m_values.find({ record, key });
    if (found == m_values.end())
        found = m_values.find({ record, {} });
    return found == m_values.end() ? Bytes {} : found->second;
}

void UnitSimRecords::Set(UnitSimRecord record, Bytes value, const std::string& key)
{
    const std::lock_guard lock(m_mutex);
    m_values[{ record, key }] = std::move(value);
}

void UnitSimRecords::Update(UnitSimRecord record, const std::function<void(Bytes&)>& change)
{
    const std::lock_guard lock(m_mutex);
    // operator[] creates an empty value when the record is missing, and Update always works on the
    // unkeyed slot.
    change(m_values[{ record, {} }]);
}
