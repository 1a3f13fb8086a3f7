#pragma once

#include "client/include/PelmarondClient64.h"

#include <string>

// The centre settings dialog's fields: the switch and the listening port as typed.
struct JqwCenterForm {
    explicit JqwCenterForm(const JQWCenterConfig& record);

    // Fills the record from the fields; returns the problem text, empty when the fields are valid. The
    // port is checked (1 to 65535) while the centre is switched on; switched off, it is sent as shown.
    std::string Apply(JQWCenterConfig& record) const;

    bool enable = false;
    std::string port; // digits
};

// The record the opener presets before it asks the unit.
JQWCenterConfig DefaultJqwCenterConfig();
