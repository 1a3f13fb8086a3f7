#pragma once

#include "administration/alertusers/JQWUserInfo.h"

#include <cstddef>
#include <string>
#include <vector>

// The permission dialog's two checkable lists, "Select All" first in each. Entries of the user that no item
// shows (camera positions beyond the unit's names, alert types the unit does not name) are kept as they are.
class JqwPermissionsForm {
public:
    enum class List { Cameras, AlarmTypes };

    JqwPermissionsForm(const JQWUserInfo& user, const std::vector<std::string>& cameraNames,
        const std::vector<std::string>& alarmNames);

    const std::vector<std::string>& Items(List list) const { return Of(list).items; }
    const std::vector<bool>& Checks(List list) const { return Of(list).checks; }

    // The user ticked or unticked an item: "Select All" carries its state to every item; any other item
    // ticks "Select All" exactly when every other item is ticked.
    void SetChecked(List list, std::size_t item, bool checked);

    // The user with the lists the items give; returns the problem text, empty when valid (the record is
    // then filled).
    std::string Apply(JQWUserInfo& record) const;

private:
    struct CheckList {
        std::vector<std::string> items;
        std::vector<bool> checks;
    };
    const CheckList& Of(List list) const { return list == List::Cameras ? m_cameras : m_alarms; }
    CheckList& Of(List list) { return list == List::Cameras ? m_cameras : m_alarms; }

    JQWUserInfo m_user;
    CheckList m_cameras;
    CheckList m_alarms;
    std::vector<int32_t> m_hiddenCameras;
    std::vector<std::string> m_hiddenAlarms;
};
