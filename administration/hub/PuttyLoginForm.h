#pragma once

#include <string>

// The problem text of the SSH login entered before PuTTY starts, in the order the fields are checked; empty
// when the login can be used. The confirmation is compared with the password regardless of letter case.
std::string PuttyLoginProblem(const std::string& user, const std::string& password, const std::string& confirm);
