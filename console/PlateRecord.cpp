/*
 * Parses and serialises PlateRecord through one list of header fields, VisitHeader, so reading and
 * writing use the same order and widths. HeaderReader fills fields from a ByteReader and latches
 * its first failure. HeaderWriter writes the same fields little-endian into a buffer that ToBuffer
 * has sized in advance, and the length-prefixed parts follow. The getters turn fixed text fields
 * and entries of the float value table into strings or whole numbers. They go through ToInt32, so
 * NaN, infinities and out-of-range values never reach an integer cast.
 */
#include "console/PlateRecord.h"

#include "foundation/ByteReader.h"

#include "foundation/ZqvLittleEndian.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

namespace {

// Visits the header fields in their order in the binary form.
template <typename Record, typename Visitor> void VisitHeader(Record& r, Visitor& visit)
{
    // The widths here sum to exactly kHeaderSize, 2524, with no padding, since fields are handled
    // one at a time. Changing a field changes both parse and serialise, and ToBuffer's size must
    // then still match what the writer emits or it runs past the buffer.
    visit(r.m_uLeadWord);
    visit(r.m_szPlateNumber);
    visit(r.m_szPlateNumber2);
    visit(r.m_reserved68);
    visit(r.m_szCaptureId);
    visit(r.m_reserved228);
    visit(r.m_uCameraNumber);
    visit(r.m_tCaptureTime);
    visit(r.m_reserved368);
    visit(r.m_uReserved424);
    visit(r.m_uRecordKind);
    visit(r.m_uReserved432);
    visit(r.m_uCharHeight);
    visit(r.m_fValues);
    visit(r.m_uReserved2488);
    visit(r.m_dReserved2500);
    visit(r.m_uReserved2516);
    visit(r.m_uReserved2520);
}

// Fills header fields while the buffer holds them; the first field that does not fit ends the header.
struct HeaderReader {
    ByteReader& in;
    // Once false it stays false through short-circuiting, so fields after the first short read
    // keep their previous values and consume nothing.
    bool complete = true;

    void operator()(uint32_t& field) { complete = complete && in.ReadU32(field); }
    void operator()(int64_t& field) { complete = complete && in.ReadI64(field); }
    void operator()(float& field) { complete = complete && in.ReadF32(field); }
    void operator()(double& field) { complete = complete && in.ReadF64(field); }
    void operator()(char& field) { complete = complete && in.ReadBytes(&field, 1); }
    void operator()(uint8_t& field) { complete = complete && in.ReadBytes(&field, 1); }
    // Arrays are visited element by element: a char[32] is 32 one-byte reads and the float[512] is
    // 512 four-byte reads. A buffer ending inside an array leaves that array partly filled.
    template <typename T, std::size_t N> void operator()(T (&field)[N])
    {
        for (T& element : field)
            (*this)(element);
    }
};

struct HeaderWriter {
    // Cursor into the output. No bound is kept, so ToBuffer must size the buffer for everything
    // written.
    uint8_t* out;

    void operator()(uint32_t field) { le::PutU32(Advance(4), field); }
    // The signed time is stored as its two's-complement bit pattern.
    void operator()(int64_t field) { le::PutU64(Advance(8), static_cast<uint64_t>(field)); }
    void operator()(float field) { le::PutF32(Advance(4), field); }
    void operator()(double field) { le::PutF64(Advance(8), field); }
    void operator()(char field) { *Advance(1) = static_cast<uint8_t>(field); }
    void operator()(uint8_t field) { *Advance(1) = field; }
    template <typename T, std::size_t N> void operator()(const T (&field)[N])
    {
        for (const T& element : field)
            (*this)(element);
    }

    // Returns the current position and moves past n bytes, so each put lands where the previous
    // one ended.
    uint8_t* Advance(std::size_t n)
    {
        uint8_t* at = out;
        out += n;
        return at;
    }

    void PutPart(const std::vector<uint8_t>& part)
    {
        // The length fits int32 because ToBuffer refuses totals above INT32_MAX.
        le::PutI32(Advance(4), static_cast<int32_t>(part.size()));
        if (!part.empty())
            std::memcpy(Advance(part.size()), part.data(), part.size());
    }
};

// A length word and that many bytes; false (part untouched) when the length is negative or does not fit.
bool ReadPart(ByteReader& in, std::vector<uint8_t>& part)
{
    int32_t length = 0;
    // The negative check comes before the cast to size_t, so a length of -1 is refused rather than
    // read as a huge size. A length of 10 with 6 bytes remaining also fails.
    if (!in.ReadI32(length) || length < 0 || static_cast<std::size_t>(length) > in.Remaining())
        return false;
    const uint8_t* bytes = in.Take(static_cast<std::size_t>(length));
    part.assign(bytes, bytes + length);
    return true;
}

// A count word checked against what remains and against a cap.
bool ReadCount(ByteReader& in, int32_t cap, int32_t& count)
{
    // Every counted item takes at least one byte, so comparing with Remaining bounds the following
    // resize by the buffer size. A count of 1000 with 100 bytes left is refused.
    return in.ReadI32(count) && count >= 0 && count <= cap && static_cast<std::size_t>(count) <= in.Remaining();
}

std::string FixedText(const char* field, std::size_t width)
{
    // strnlen stops at width, so a field filled to the end without a NUL yields width characters
    // and nothing more.
    return std::string(field, strnlen(field, width));
}

// clang-format off
constexpr const char* kStateNames[] = {
    "",   "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY",
    "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK",
    "OR", "PA", "PR", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY", "CAN", "MEX",
};
// clang-format on
constexpr const char* kProvinceNames[] = { "", "AB", "BC", "ON", "QC", "SK" };
// Province values start at 1000: a value of 1003 selects kProvinceNames[3].
constexpr int32_t kProvinceBase = 1000;

// A float truncated towards zero; nothing when it is not finite or beyond the int32 range.
std::optional<int32_t> ToInt32(float value)
{
    // Both bounds are exact in double. A float of 2147483648.0 is refused, while INT32_MIN itself
    // is accepted and converts exactly.
    constexpr double kBelowMin = static_cast<double>(std::numeric_limits<int32_t>::min()) - 1.0;
    constexpr double kAboveMax = static_cast<double>(std::numeric_limits<int32_t>::max()) + 1.0;
    const double widened = value;
    if (!std::isfinite(widened) || widened <= kBelowMin || widened >= kAboveMax)
        return std::nullopt;
    return static_cast<int32_t>(widened);
}

constexpr std::size_t kRfidTagIdOffset = 8;
constexpr std::size_t kRfidWinIdOffset = 72;

} // namespace

void PlateRecord::Clear()
{
    // Only the lead word survives; every other field, the parts included, returns to its default.
    const uint32_t leadWord = m_uLeadWord;
    *this = PlateRecord {};
    m_uLeadWord = leadWord;
}

int32_t PlateRecord::FromBuffer(const uint8_t* buffer, int32_t length)
{
    // A non-positive length becomes an empty buffer, so the header read fails at once and 0 is
    // returned.
    ByteReader in(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
    HeaderReader header { in };
    VisitHeader(*this, header);
    // Short-circuit order matters: an incomplete header stops before any part is read, and each
    // part is read only after the one before it succeeded.
    if (!header.complete || !ReadPart(in, m_overviewImage) || !ReadPart(in, m_plateImage) || !ReadPart(in, m_rfidData))
        return static_cast<int32_t>(in.Position());

    int32_t count = 0;
    if (!ReadCount(in, kMaxNumberCount, count))
        return static_cast<int32_t>(in.Position());
    // The vector is sized before reading. If the buffer ends early, elements not reached keep
    // their earlier or zero values and the count stays.
    m_numbers.resize(static_cast<std::size_t>(count));
    for (double& number : m_numbers) {
        if (!in.ReadF64(number))
            break;
    }

    if (!ReadCount(in, kMaxDataBlockCount, count))
        return static_cast<int32_t>(in.Position());
    m_dataBlocks.resize(static_cast<std::size_t>(count));
    // A block that fails to read stops the loop. It and the blocks after it keep their earlier
    // contents, which are empty for a cleared record.
    for (std::vector<uint8_t>& block : m_dataBlocks) {
        if (!ReadPart(in, block))
            break;
    }
    // Comparing the returned position with length tells a caller whether the whole buffer was
    // consumed.
    return static_cast<int32_t>(in.Position());
}

int32_t PlateRecord::ToBuffer(std::vector<uint8_t>& out) const
{
    // kEmptySize already counts the three part length words and the two count words, so numbers
    // add 8 bytes each and blocks 4 plus their size. An empty record is 2524 + 20 = 2544 bytes.
    uint64_t size = static_cast<uint64_t>(kEmptySize) + m_overviewImage.size() + m_plateImage.size() + m_rfidData.size()
        + 8 * static_cast<uint64_t>(m_numbers.size());
    for (const std::vector<uint8_t>& block : m_dataBlocks)
        size += 4 + block.size();
    // The check comes before the resize, so out is left as it was and every length and count
    // written below fits its int32 word.
    if (size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return 0;

    out.resize(static_cast<std::size_t>(size));
    HeaderWriter writer { out.data() };
    VisitHeader(*this, writer);
    writer.PutPart(m_overviewImage);
    writer.PutPart(m_plateImage);
    writer.PutPart(m_rfidData);
    le::PutI32(writer.Advance(4), static_cast<int32_t>(m_numbers.size()));
    for (double number : m_numbers)
        writer(number);
    le::PutI32(writer.Advance(4), static_cast<int32_t>(m_dataBlocks.size()));
    for (const std::vector<uint8_t>& block : m_dataBlocks)
        writer.PutPart(block);
    return 1;
}

int32_t PlateRecord::TruncateToInt32(float value)
{
    return ToInt32(value).value_or(0);
}

const char* PlateRecord::GetStateName() const
{
    // NaN or an out-of-range value gives "", the same as an unknown code, and the value 0 also
    // maps to "".
    const std::optional<int32_t> n = ToInt32(m_fValues[kValueState]);
    if (!n)
        return "";
    if (*n >= 0 && *n < static_cast<int32_t>(std::size(kStateNames)))
        return kStateNames[*n];
    if (*n >= kProvinceBase && *n - kProvinceBase < static_cast<int32_t>(std::size(kProvinceNames)))
        return kProvinceNames[*n - kProvinceBase];
    return "";
}

const char* PlateRecord::GetDirectionText() const
{
    static constexpr const char* kDirections[] = { "Unknown", "In", "Out" };
    const std::optional<int32_t> n = ToInt32(m_fValues[kValueDirection]);
    // A value of 1.7 truncates to 1 and reads "In", and -0.5 truncates to 0 and reads "Unknown".
    return n && *n >= 0 && *n < static_cast<int32_t>(std::size(kDirections)) ? kDirections[*n] : "";
}

int32_t PlateRecord::GetPexaReference() const
{
    return TruncateToInt32(m_fValues[kValuePexaReference]);
}

std::string PlateRecord::GetPlateNumber() const
{
    return FixedText(m_szPlateNumber, sizeof m_szPlateNumber);
}

std::string PlateRecord::GetPlateNumber2() const
{
    return FixedText(m_szPlateNumber2, sizeof m_szPlateNumber2);
}

std::string PlateRecord::GetCaptureId() const
{
    return FixedText(m_szCaptureId, sizeof m_szCaptureId);
}

std::string PlateRecord::GetRfidTagId() const
{
    // Only 272-byte data is split: bytes 8 to 71 hold the tag id and 72 to 271 the other text,
    // each cut at its first NUL. The first 8 bytes are read by neither getter.
    if (m_rfidData.size() != kRfidDataSize)
        return {};
    return FixedText(
        reinterpret_cast<const char*>(m_rfidData.data()) + kRfidTagIdOffset, kRfidWinIdOffset - kRfidTagIdOffset);
}

std::string PlateRecord::GetRfidWinId() const
{
    if (m_rfidData.size() != kRfidDataSize)
        return {};
    // The field runs to the end of the data, 200 bytes.
    return FixedText(
        reinterpret_cast<const char*>(m_rfidData.data()) + kRfidWinIdOffset, kRfidDataSize - kRfidWinIdOffset);
}
