#pragma once

#include "administration/alertusers/JqwUserForm.h"

#include <string>

// The unit's alert-service user commands, with the library's buffers released on every path.

// The unit's user array as JSON text; false when the unit did not answer.
bool GetJqwUserListText(void* handle, std::string& text);
// The unit's camera names and alert types, two JSON texts; false when the unit did not answer.
bool GetJqwPermissionTexts(void* handle, std::string& cameras, std::string& alarms);
// Adds, edits or deletes the user given as its compact JSON text; true when the unit accepted.
bool EditJqwUser(void* handle, JqwUserAction action, std::string userText);
