/*
 * Builds the permission dialog's two checklists from a user record and the unit's names, keeps
 * "Select All" in step with the other ticks, and turns the ticks back into the record. Each list
 * holds "Select All" at index 0, so item k of the camera list stands for camera position k - 1. An
 * empty permission list in the record means every item, both when the lists are built and when
 * they are written back.
 */
#include "administration/alertusers/JqwPermissionsForm.h"

#include "administration/alertusers/JqwUserForm.h"

#include <algorithm>

namespace {

constexpr const char* kSelectAll = "Select All";

} // namespace

JqwPermissionsForm::JqwPermissionsForm(
    const JQWUserInfo& user, const std::vector<std::string>& cameraNames, const std::vector<std::string>& alarmNames)
    : m_user(user)
{
    const std::vector<int32_t>& cameras = user.m_vecPerCam;
    m_cameras.items.push_back(kSelectAll);
    // An empty m_vecPerCam means every camera, so "Select All" and each item start ticked.
    m_cameras.checks.push_back(cameras.empty());
    for (std::size_t k = 0; k < cameraNames.size(); ++k) {
        m_cameras.items.push_back(cameraNames[k]);
        m_cameras.checks.push_back(
            cameras.empty() || std::find(cameras.begin(), cameras.end(), static_cast<int64_t>(k)) != cameras.end());
    }
    // Positions outside the names have no row, e.g. 7 with five names or any negative one; they
    // are kept so they can be sent back unchanged.
    for (const int32_t camera : cameras) {
        if (camera < 0 || static_cast<std::size_t>(camera) >= cameraNames.size())
            m_hiddenCameras.push_back(camera);
    }

    const std::vector<std::string>& alarms = user.m_vecPerAlarmType;
    // Alert types match regardless of ASCII letter case, both when an item is ticked and when
    // types the unit does not name are found.
    const auto holds = [](const std::vector<std::string>& names, const std::string& name) {
        return std::any_of(names.begin(), names.end(),
            [&name](const std::string& other) { return JqwNamesEqualIgnoringCase(other, name); });
    };
    m_alarms.items.push_back(kSelectAll);
    m_alarms.checks.push_back(alarms.empty());
    for (const std::string& name : alarmNames) {
        m_alarms.items.push_back(name);
        m_alarms.checks.push_back(alarms.empty() || holds(alarms, name));
    }
    for (const std::string& alarm : alarms) {
        if (!holds(alarmNames, alarm))
            m_hiddenAlarms.push_back(alarm);
    }
}

void JqwPermissionsForm::SetChecked(List list, std::size_t item, bool checked)
{
    std::vector<bool>& checks = Of(list).checks;
    // Out-of-range items are ignored; index 0 always exists because the constructor adds "Select
    // All" first.
    if (item >= checks.size())
        return;
    checks[item] = checked;
    if (item == 0)
        std::fill(checks.begin() + 1, checks.end(), checked);
    else
        checks[0] = std::all_of(checks.begin() + 1, checks.end(), [](bool ticked) { return ticked; });
}

std::string JqwPermissionsForm::Apply(JQWUserInfo& record) const
{
    std::vector<int32_t> cameras;
    // A ticked "Select All" sends an empty list, which the constructor reads as every camera; the
    // hidden entries are not sent then.
    if (!m_cameras.checks[0]) {
        for (std::size_t k = 1; k < m_cameras.checks.size(); ++k) {
            if (m_cameras.checks[k])
                cameras.push_back(static_cast<int32_t>(k - 1));
        }
        cameras.insert(cameras.end(), m_hiddenCameras.begin(), m_hiddenCameras.end());
        if (cameras.empty())
            return "Please select at least 1 camera.";
    }
    std::vector<std::string> alarms;
    if (!m_alarms.checks[0]) {
        for (std::size_t k = 1; k < m_alarms.checks.size(); ++k) {
            if (m_alarms.checks[k])
                alarms.push_back(m_alarms.items[k]);
        }
        alarms.insert(alarms.end(), m_hiddenAlarms.begin(), m_hiddenAlarms.end());
        if (alarms.empty())
            return "Please select at least 1 permission.";
    }
    // The record is written only once both lists are valid, so it keeps its old contents when a
    // problem text is returned.
    record = m_user;
    record.m_vecPerCam = std::move(cameras);
    record.m_vecPerAlarmType = std::move(alarms);
    return {};
}
