/*
 * Builds the update dialog's file summary and its single target. Describe reads the file's kind
 * and application block and composes the log text. Target fills a DspInfo with only the address
 * and the port, so the worker asks the unit for everything else.
 */
#include "administration/update/UpdateConfigForm.h"

#include "administration/update/UpdateFiles.h"
#include "administration/update/ZqvReadAppInfo.h"

namespace UpdateConfigForm {

FileSummary Describe(const std::filesystem::path& path)
{
    FileSummary summary;
    summary.kind = GetUpdateFileKind(path);
    ZqvReadAppInfo info;
    summary.infoReadable = info.Read(path);
    // The application block is checked before the kind, so an unreadable block reports
    // kReadFailure whatever the kind.
    if (!summary.infoReadable) {
        summary.log = std::string(kReadFailure) + "\n";
        return summary;
    }
    if (summary.kind == UpdateFileNone) {
        summary.log = "Error File Format!\n";
        return summary;
    }
    // Indexed by kind; entry 0 is never reached because kind 0 has already returned above.
    static const char* const boards[] = {
        "",
        "Bellmir-T, Bellmir-M, Bellmir-C, Tamsel VS-8\n",
        "Jorvi-M, Jorvi-X2, Jorvi-HX104, Jorvi-X2104\n",
        "VarnixSD, Ubuntu, RaspberryPI\n",
    };
    summary.log = "Engine file infomation:\n\tApplication Name: " + info.Name()
        + "\n\tApplication version: " + info.Version() + "\n\tBoard Support: " + boards[summary.kind] + "\n";
    return summary;
}

DspInfo Target(const std::string& address, int32_t cameraIndex)
{
    DspInfo target;
    DspInfo::SetText(target.ip, address);
    // Camera index 2 gives port 3003.
    target.port = kBoardPortBase + cameraIndex;
    target.boardClass = 2;
    return target;
}

} // namespace UpdateConfigForm
