/*
 * Checks the PuTTY login fields in order and returns the first problem text, or empty text when
 * the login can be used.
 */
#include "administration/hub/PuttyLoginForm.h"

#include <strings.h>

std::string PuttyLoginProblem(const std::string& user, const std::string& password, const std::string& confirm)
{
    if (user.empty())
        return "Please enter user name.";
    if (password.empty())
        return "Please enter password.";
    if (confirm.empty())
        return "Please enter confirm password.";
    // The sizes must match because strncasecmp compares only password.size() characters: "Abc"
    // against "aBC" passes, while "abc" against "abcd" fails.
    if (confirm.size() != password.size() || strncasecmp(confirm.c_str(), password.c_str(), password.size()) != 0)
        return "Confirm password incorrect.";
    return {};
}
