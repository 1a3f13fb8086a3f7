/*
 * Maps the RFIDSetting record to the RFID dialog's two check boxes and ten texts, and back.
 * Initial gives the record shown before the unit's copy arrives, and Show turns a record into
 * texts. Store reads the texts in field order into a copy and writes the copy back only when every
 * field was good. It reports the first bad field so the dialog can point at it.
 */
#include "settings/engineoptions/RFIDSettingForm.h"

#include "foundation/NumberText.h"
#include "foundation/RecordText.h"
#include "settings/engineoptions/FieldNumbers.h"

RFIDSetting RFIDSettingForm::Initial()
{
    RFIDSetting r {};
    r.m_iPort = 1883;
    RecordText::Set(r.m_sTopic, sizeof r.m_sTopic, "rfid1");
    r.m_iDistance = 5;
    r.m_iMinSpeed = 10;
    r.m_iMaxSpeed = 100;
    r.m_iAveSpeed = 60;
    // The factor comes from a float literal, so the record holds 1.2f widened to double, and Show
    // displays "1.20000004768372" rather than "1.2".
    r.m_dFactorTime = static_cast<double>(1.2f);
    r.m_iEngineDelay = 3000;
    r.m_iMaxPlate = 5;
    return r;
}

RFIDSettingForm RFIDSettingForm::Show(const RFIDSetting& r)
{
    RFIDSettingForm form;
    form.enable = r.m_iEnable != 0;
    form.enableLogReceive = r.m_iEnableLogReceive != 0;
    form.texts[ServerIP] = RecordText::Get(r.m_sServerIP, sizeof r.m_sServerIP);
    form.texts[ServerPort] = FormatInt(r.m_iPort);
    form.texts[Topic] = RecordText::Get(r.m_sTopic, sizeof r.m_sTopic);
    form.texts[Distance] = FormatInt(r.m_iDistance);
    form.texts[MinSpeed] = FormatInt(r.m_iMinSpeed);
    form.texts[MaxSpeed] = FormatInt(r.m_iMaxSpeed);
    form.texts[AveSpeed] = FormatInt(r.m_iAveSpeed);
    form.texts[FactorTime] = FieldNumbers::FormatDecimal(r.m_dFactorTime);
    form.texts[EngineDelay] = FormatInt(r.m_iEngineDelay);
    form.texts[MaxPlate] = FormatInt(r.m_iMaxPlate);
    return form;
}

RFIDSettingForm::Problem RFIDSettingForm::Store(RFIDSetting& record) const
{
    // Working on a copy keeps the caller's record unchanged when any field fails.
    RFIDSetting r = record;
    r.m_iEnable = enable ? 1 : 0;
    r.m_iEnableLogReceive = enableLogReceive ? 1 : 0;

    // The fields in the dialog's order: the first problem stops the reading.
    Problem problem;
    // Each helper returns at once when a problem is already set, so only the first bad field is
    // reported and later fields are not read.
    const auto text = [&](Field field, const char* what, char* out, std::size_t width) {
        if (!problem.text.empty())
            return;
        if (RecordText::Fits(texts[field], width))
            RecordText::Set(out, width, texts[field]);
        else
            problem = { RecordText::TooLong(what, width), field };
    };
    // notNegative is set only for the engine delay: "-1" there gives kEnterWholeNotNegative, while
    // the other numbers may be negative.
    const auto whole = [&](Field field, int32_t& out, bool notNegative = false) {
        if (!problem.text.empty())
            return;
        const auto value = FieldNumbers::ParseWhole(texts[field]);
        if (value && (!notNegative || *value >= 0))
            out = *value;
        else
            problem = { notNegative ? FieldNumbers::kEnterWholeNotNegative : FieldNumbers::kEnterWhole, field };
    };
    text(ServerIP, "Server IP", r.m_sServerIP, sizeof r.m_sServerIP);
    whole(ServerPort, r.m_iPort);
    text(Topic, "Topic", r.m_sTopic, sizeof r.m_sTopic);
    whole(Distance, r.m_iDistance);
    whole(MinSpeed, r.m_iMinSpeed);
    whole(MaxSpeed, r.m_iMaxSpeed);
    whole(AveSpeed, r.m_iAveSpeed);
    // The factor is the one decimal field and has no helper; "1,5" fails because parsing ignores
    // the locale.
    if (problem.text.empty()) {
        if (const auto value = FieldNumbers::ParseDecimal(texts[FactorTime]))
            r.m_dFactorTime = *value;
        else
            problem = { FieldNumbers::kEnterDecimal, FactorTime };
    }
    whole(EngineDelay, r.m_iEngineDelay, true);
    whole(MaxPlate, r.m_iMaxPlate);
    // The copy replaces the record only if nothing failed, so the check box flags are also left
    // unchanged on failure.
    if (problem.text.empty())
        record = r;
    return problem;
}
