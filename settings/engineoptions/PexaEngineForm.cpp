/*
 * Converts a PexaEngineConfig record to dialog fields and back. Flags become bools one way and 0
 * or 1 the other, the two fixed-width texts go through RecordText, and the download time goes
 * through integer text. Check must run before Store, because Store writes the texts and the time
 * without checking them.
 */
#include "settings/engineoptions/PexaEngineForm.h"

#include "foundation/NumberText.h"
#include "foundation/RecordText.h"

PexaEngineConfig PexaEngineForm::Defaults()
{
    PexaEngineConfig r {};
    // 600 is the only non-zero default; every flag and text starts zeroed.
    r.m_iSecondTimeCheckDownload = 600;
    return r;
}

PexaEngineForm PexaEngineForm::Show(const PexaEngineConfig& r)
{
    PexaEngineForm form;
    form.enable = r.m_iEnablePexaEngine != 0;
    form.usingGBase = r.m_iEnableUsingGBase != 0;
    form.usingSBase = r.m_iEnableUsingSBase != 0;
    form.autoAddSBase = r.m_iAutoAddSBase != 0;
    form.synchGBase = r.m_iEnableSynchGBaseWithKovas != 0;
    form.address = RecordText::Get(r.m_sBaseServerAddress, sizeof r.m_sBaseServerAddress);
    form.state = RecordText::Get(r.m_sBaseState, sizeof r.m_sBaseState);
    form.time = FormatInt(r.m_iSecondTimeCheckDownload);
    return form;
}

std::string PexaEngineForm::Check() const
{
    using namespace PexaEngineTexts;
    std::string problems;
    if (synchGBase) {
        if (address.empty())
            problems += kAddressEmpty;
        if (state.empty())
            problems += kStateEmpty;
        // Only the time's leading number counts, so "0" adds the time line; this and the
        // empty-text lines apply only while synchronisation is on.
        if (ParseLeadingInt(time) < 1)
            problems += kTimeTooSmall;
    }
    // This zeroed record serves only to take the field widths with sizeof.
    const PexaEngineConfig r {};
    // Length checks run only while no other problem was found, and the address is checked before
    // the state. So at most one length message appears, and never together with the missing-value
    // lines.
    if (problems.empty() && !RecordText::Fits(address, sizeof r.m_sBaseServerAddress))
        problems = RecordText::TooLong("Base Server Address", sizeof r.m_sBaseServerAddress);
    if (problems.empty() && !RecordText::Fits(state, sizeof r.m_sBaseState))
        problems = RecordText::TooLong("Base State", sizeof r.m_sBaseState);
    return problems;
}

void PexaEngineForm::Store(PexaEngineConfig& r) const
{
    r.m_iEnablePexaEngine = enable ? 1 : 0;
    r.m_iEnableUsingGBase = usingGBase ? 1 : 0;
    r.m_iEnableUsingSBase = usingSBase ? 1 : 0;
    r.m_iAutoAddSBase = autoAddSBase ? 1 : 0;
    r.m_iEnableSynchGBaseWithKovas = synchGBase ? 1 : 0;
    // The time is stored even when synchronisation is off, through the same leading-number parse
    // that Check used.
    r.m_iSecondTimeCheckDownload = ParseLeadingInt(time);
    RecordText::Set(r.m_sBaseServerAddress, sizeof r.m_sBaseServerAddress, address);
    RecordText::Set(r.m_sBaseState, sizeof r.m_sBaseState, state);
}
