/*
 * Converts the RTSP stream record to and from the dialog's six number texts, whose index order is
 * fixed by Numbers. Read takes the record by value, so every field it does not set, such as the
 * frame sizes, passes through unchanged.
 */
#include "settings/engineoptions/RTSPStreamForm.h"

#include "foundation/NumberText.h"

RTSPStreamSetting RTSPStreamForm::Defaults()
{
    RTSPStreamSetting record {};
    // These values fill the record only until the unit's copy is fetched over them.
    record.m_iIRFramerate = 30;
    record.m_iColorFramerate = 30;
    record.m_iIRFrameWidth = 1640;
    record.m_iIRFrameHeight = 922;
    record.m_iColorFrameWidth = 1640;
    record.m_iColorFrameHeight = 922;
    record.m_iIRJpegQuality = 70;
    record.m_iColorJpegQuality = 70;
    record.m_iIRDownRatio = 4;
    record.m_iColorDownRatio = 4;
    return record;
}

RTSPStreamForm::Numbers RTSPStreamForm::Show(const RTSPStreamSetting& record)
{
    return { FormatInt(record.m_iIRFramerate), FormatInt(record.m_iColorFramerate), FormatInt(record.m_iIRJpegQuality),
        FormatInt(record.m_iIRDownRatio), FormatInt(record.m_iColorJpegQuality), FormatInt(record.m_iColorDownRatio) };
}

RTSPStreamSetting RTSPStreamForm::Read(
    RTSPStreamSetting record, const Numbers& numbers, bool irResize, bool colorResize)
{
    // Each text's leading number is taken with no range check, so a quality of 500 passes as
    // typed; the indices must follow the same order that Show uses.
    record.m_iIRFramerate = ParseLeadingInt(numbers[0]);
    record.m_iColorFramerate = ParseLeadingInt(numbers[1]);
    record.m_iIRJpegQuality = ParseLeadingInt(numbers[2]);
    record.m_iIRDownRatio = ParseLeadingInt(numbers[3]);
    record.m_iColorJpegQuality = ParseLeadingInt(numbers[4]);
    record.m_iColorDownRatio = ParseLeadingInt(numbers[5]);
    record.m_iIRNeedResizeResolution = irResize ? 1 : 0;
    record.m_iColorNeedResizeResolution = colorResize ? 1 : 0;
    return record;
}
