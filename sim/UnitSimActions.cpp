/*
 * Builds the actions of the command table. Each function returns a lambda that, for each request,
 * reads fields of the request, the context's records or the context's files, and produces a
 * SimReply. UnitSimField::Of cuts a byte range out of the 4-byte parameter followed by the
 * payload. KeyOf turns such a range into lowercase hex, so records can be keyed by request bytes.
 * The lambdas hold copies of their arguments and keep no other state.
 */
#include "sim/UnitSimActions.h"

#include "sim/SimByteWriter.h"
#include "sim/UnitSimIni.h"

#include <algorithm>
#include <string_view>

std::vector<uint8_t> UnitSimField::Of(const UnitSimRequest& request) const
{
    // The parameter is written with SimByteWriter, so offsets 0 to 3 address its bytes.
    const std::vector<uint8_t> header = SimByteWriter().I32(request.parameter).Take();
    const std::size_t total = header.size() + request.payload.size();
    // Both ends are clamped to total. Example: a 6-byte payload gives total 10, and offset 2 with
    // kRest yields bytes 2 to 9: two header bytes, then payload bytes 0 to 5.
    const std::size_t begin = std::min(offset, total);
    const std::size_t end = begin + std::min(size, total - begin);
    std::vector<uint8_t> bytes;
    for (std::size_t i = begin; i < std::min(end, header.size()); ++i)
        bytes.push_back(header[i]);
    if (end > header.size()) {
        // from is 0 when the range starts inside the header.
        const auto from = static_cast<std::ptrdiff_t>(std::max(begin, header.size()) - header.size());
        const auto to = static_cast<std::ptrdiff_t>(end - header.size());
        bytes.insert(bytes.end(), request.payload.begin() + from, request.payload.begin() + to);
    }
    return bytes;
}

namespace UnitSimActions {
namespace {

using Bytes = std::vector<uint8_t>;

std::string KeyOf(UnitSimField field, const UnitSimRequest& request)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    // Each byte becomes two lowercase hex digits, so UnitSimField::None gives the empty key and
    // equal fields give equal keys.
    for (const uint8_t byte : field.Of(request)) {
        key += kDigits[byte >> 4];
        key += kDigits[byte & 0x0F];
    }
    return key;
}

Bytes BytesOf(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

std::string TextOf(const Bytes& bytes)
{
    // Stops at the first NUL, or takes all the bytes when there is none.
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t { 0 }));
}

SimReply CountedFile(const UnitSimFiles& files, const std::string& subfolder, const std::string& name)
{
    // A missing file becomes an empty body, which is sent as length 0.
    return SimReply::Counted(files.Load(subfolder, name).value_or(Bytes {}));
}

} // namespace

UnitSimAction Accept()
{
    return [](UnitSimContext&, const UnitSimRequest&) { return SimReply {}; };
}

UnitSimAction Reply(Bytes bytes)
{
    return [bytes = std::move(bytes)](UnitSimContext&, const UnitSimRequest&) { return SimReply { bytes, {} }; };
}

UnitSimAction Store(UnitSimRecord record, UnitSimField value, UnitSimField key)
{
    return [=](UnitSimContext& context, const UnitSimRequest& request) {
        context.records.Set(record, value.Of(request), KeyOf(key, request));
        return SimReply {};
    };
}

UnitSimAction ReplyFixed(UnitSimRecord record, UnitSimField key)
{
    return [=](UnitSimContext& context, const UnitSimRequest& request) {
        return SimReply { context.records.Get(record, KeyOf(key, request)), {} };
    };
}

UnitSimAction ReplyCounted(UnitSimRecord record, UnitSimField key)
{
    return [=](UnitSimContext& context, const UnitSimRequest& request) {
        return SimReply::Counted(context.records.Get(record, KeyOf(key, request)));
    };
}

UnitSimAction StoreFile(std::string subfolder, std::string name, std::optional<int32_t> acknowledgement)
{
    return [=](UnitSimContext& context, const UnitSimRequest& request) {
        // The acknowledgement value is sent when saving succeeds, and 0 when it fails.
        const bool saved = context.files.Save(subfolder, name, request.payload);
        if (!acknowledgement)
            return SimReply {};
        return SimReply { SimByteWriter().I32(saved ? *acknowledgement : 0).Take(), {} };
    };
}

UnitSimAction ReplyFile(std::string subfolder, std::string name)
{
    return [=](UnitSimContext& context, const UnitSimRequest&) { return CountedFile(context.files, subfolder, name); };
}

UnitSimAction StoreNamedFile(std::string subfolder)
{
    return [=](UnitSimContext& context, const UnitSimRequest& request) {
        for (const SimFile& file : request.files) {
            // Files whose name BaseName rejects are skipped without any sign in the reply.
            if (const auto name = UnitSimFiles::BaseName(file.name))
                context.files.Save(subfolder, *name, file.bytes);
        }
        return SimReply {};
    };
}

UnitSimAction ReplyNamedFile(std::string subfolder)
{
    return [=](UnitSimContext& context, const UnitSimRequest& request) {
        const auto name = UnitSimFiles::BaseName(TextOf(request.payload));
        // An unusable name gets a zero-length body, the same as a missing file.
        return name ? CountedFile(context.files, subfolder, *name) : SimReply::Counted({});
    };
}

UnitSimAction CaptureRawFrame()
{
    return [](UnitSimContext& context, const UnitSimRequest& request) {
        // Only the low four bits select the kind; for example parameter 0x12 has kind 2, which is
        // infrared.
        const int32_t kind = request.parameter & 0x0F;
        const bool infrared = kind == 0 || kind == 2;
        return SimReply::Counted(
            context.records.Get(infrared ? UnitSimRecord::RawFrameInfrared : UnitSimRecord::RawFrameColour));
    };
}

UnitSimAction ReplyStoredOrEcho(UnitSimRecord record, UnitSimField key)
{
    return [=](UnitSimContext& context, const UnitSimRequest& request) {
        Bytes stored = context.records.Get(record, KeyOf(key, request));
        // An empty stored value counts as never set, so a key stored with empty bytes still echoes
        // the payload.
        return SimReply { stored.empty() ? request.payload : std::move(stored), {} };
    };
}

UnitSimAction QueryM0()
{
    return [](UnitSimContext&, const UnitSimRequest& request) {
        const auto command = UnitSimIni::Value(TextOf(request.payload), "Data", "Request");
        // A missing or empty Request key gives the error response; the response is cut to 255
        // characters before it goes into the INI text.
        const std::string response = command && !command->empty() ? "OK " + *command : "ERROR no request";
        return SimReply::Counted(
            BytesOf(UnitSimIni::Text({ { "Data", { { "Response", response.substr(0, 255) } } } })));
    };
}

UnitSimAction UpgradeLightSensorFirmware()
{
    return [](UnitSimContext&, const UnitSimRequest& request) {
        const std::string port = UnitSimIni::Value(TextOf(request.payload), "Data", "port").value_or("");
        const std::size_t size = request.files.empty() ? 0 : request.files.front().bytes.size();
        // Success needs both a non-empty port key and a non-empty first file; any further files
        // are ignored.
        const bool ok = !port.empty() && size > 0;
        const std::string output = ok
            ? "Port " + port + "|Firmware of " + std::to_string(size) + " bytes written|Upgrade done"
            : std::string("No port or no firmware");
        // ErrorCode is 0 on success and 1 otherwise, with the same INI layout in both cases.
        return SimReply::Counted(
            BytesOf(UnitSimIni::Text({ { "Data", { { "ErrorCode", ok ? "0" : "1" }, { "OutputString", output } } } })));
    };
}

} // namespace UnitSimActions
