/*
 * Checks and converts the three overview-image resize edits; it refuses only an empty width or
 * quality while resizing is enabled, and checks the width first.
 */
#include "settings/engineoptions/ResizeOverviewImageForm.h"

#include "foundation/NumberText.h"

std::string ResizeOverviewImageForm::Check(bool enabled, const std::string& width, const std::string& quality)
{
    if (enabled && width.empty())
        return ResizeOverviewImageTexts::kEnterWidth;
    if (enabled && quality.empty())
        return ResizeOverviewImageTexts::kEnterQuality;
    return {};
}

ResizeOverviewImageForm::Values ResizeOverviewImageForm::Read(
    bool enabled, const std::string& width, const std::string& quality)
{
    // Read does no checking of its own and relies on Check having run first.
    return { enabled ? 1 : 0, ParseLeadingInt(width), ParseLeadingInt(quality) };
}
