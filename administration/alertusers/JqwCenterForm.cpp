/*
 * Maps the centre record to the dialog's switch and port text and back. A port from 1 to 65535 is
 * required only while the centre is enabled.
 */
#include "administration/alertusers/JqwCenterForm.h"

#include "foundation/NumberText.h"

namespace {

constexpr int32_t kMinPort = 1;
constexpr int32_t kMaxPort = 65535;

} // namespace

JqwCenterForm::JqwCenterForm(const JQWCenterConfig& record)
    : enable(record.m_iEnable == 1)
    , port(FormatInt(record.m_iListenPort))
{
}

std::string JqwCenterForm::Apply(JQWCenterConfig& record) const
{
    const int32_t number = ParseLeadingInt(port);
    if (enable && (number < kMinPort || number > kMaxPort))
        return "Listen Port must be between 1 and 65535.";
    record.m_iEnable = enable ? 1 : 0;
    // When the centre is disabled, an out-of-range port is stored as parsed.
    record.m_iListenPort = number;
    return {};
}

JQWCenterConfig DefaultJqwCenterConfig()
{
    return JQWCenterConfig { 0, 1234 };
}
