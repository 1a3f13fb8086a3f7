#pragma once

#include "sim/UnitSimCommand.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

// The JSON commands: the request is a JSON text ("null" without members), the reply the object
// {"ErrorCode":0,"ErrorMsg":""} with the command's data members, or ErrorCode 1 and the reason.
namespace UnitSimJson {

using Json = nlohmann::json;
// Adds the data members to reply; a non-empty result refuses the request with that reason.
using Answer = std::function<std::string(UnitSimContext&, const Json& request, Json& reply)>;

// Checks that the request holds the named members as integers, then answers.
UnitSimAction Command(std::vector<std::string> numbers = {}, Answer answer = {});

// The record's JSON value as the member name.
Answer Member(std::string name, UnitSimRecord record);
// The members of the record's JSON object.
Answer Members(UnitSimRecord record);
// The text of a 256-byte block record as the member name.
Answer TextMember(std::string name, UnitSimRecord record);
// "ListCommand": the ids the main board answers.
Answer SupportedCommands();

// Hardware box: a delay ("Hours", "Minutes", "Seconds") into the member of the state; a port on or off.
Answer SetDelay(std::string member);
Answer SetPoePower();
// Alert-service users: add (0), edit (1) or delete (2) the request's "JQWUserInfo".
Answer EditUser();

// Engine profiles, kept as files of the profile folder; the current one is named by a record.
Answer ProfileList();
Answer CurrentProfile();
Answer SetCurrentProfile();
Answer SwitchProfile();

} // namespace UnitSimJson
