/*
 * Describes the engine parameter record as three INI sections of int32 keys, each key with a
 * default, and offers init, read, write and merge over that layout. The three field tables make up
 * kEngineParametersIni. InitEngineParameters and IniToEngineParameters hand that layout to the
 * generic record helpers. EngineParametersToIni writes into a document that has already been
 * parsed, which lets MergeEngineParameters parse the unit's line-up text, overwrite only these
 * keys and render the whole document again.
 */
#include "client/records/EngineParametersIni.h"

#include "client/records/RecordIni.h"

namespace {

using P = EngineParameters;

// Each entry ties a record member to its INI key; the number after the member is the default that
// ApplyDefaults stores for an Int32 field.
constexpr RecordField kApplicationFields[] = {
    IntField(ZQV_MEMBER(P, StandardResizeWidth), 800),
    IntField(ZQV_MEMBER(P, EngineFramerate), 10),
    IntField(ZQV_MEMBER(P, RunWithModeCheckIn), 0),
    IntField(ZQV_MEMBER(P, TimeEndTracking), 3000),
    IntField(ZQV_MEMBER(P, TimeEndTracking_2), 3000),
    IntField(ZQV_MEMBER(P, TimeDelayAfterEndTracking), 2000),
};

constexpr RecordField kGeneralFields[] = {
    IntField(ZQV_MEMBER(P, Skip_Frame), 0),
    IntField(ZQV_MEMBER(P, STEP_MOTION), 80),
    IntField(ZQV_MEMBER(P, MOTION_THRESH), 20),
    IntField(ZQV_MEMBER(P, MIN_DIFF), 30),
    IntField(ZQV_MEMBER(P, STEP_FRAME), 1),
    IntField(ZQV_MEMBER(P, MONO_THRESH), 128),
    IntField(ZQV_MEMBER(P, LAYER_THRESH), 16),
    IntField(ZQV_MEMBER(P, KC_THRESH), 5),
    IntField(ZQV_MEMBER(P, NUMFACE_REG), 1),
    IntField(ZQV_MEMBER(P, DefaultTrackingError), 25),
    IntField(ZQV_MEMBER(P, APPEAR_TIMEOUT), 14000),
    IntField(ZQV_MEMBER(P, APPEAR_TIMEOUT_2), 14000),
    IntField(ZQV_MEMBER(P, TRACKING_TIME_OUT), 3000),
    IntField(ZQV_MEMBER(P, TRACKING_TIME_OUT_2), 3000),
    IntField(ZQV_MEMBER(P, TRACKING_VECTOR_DIFF), 20),
    IntField(ZQV_MEMBER(P, TRACKING_VECTOR_DIFF_2), 20),
    IntField(ZQV_MEMBER(P, VEC_TRACKING_TIME_OUT), 3000),
    IntField(ZQV_MEMBER(P, TRACKING_FRAME_MAX), 75),
    IntField(ZQV_MEMBER(P, TRACKING_TYLE_MAX), 1),
    IntField(ZQV_MEMBER(P, TRACKING_TYLE_POS_MAX), 2),
    IntField(ZQV_MEMBER(P, DIFF_FRQ), 40),
    IntField(ZQV_MEMBER(P, TRACKING_FRAME_MIN), 8),
    IntField(ZQV_MEMBER(P, TS_MIN_V0), 2),
    IntField(ZQV_MEMBER(P, TS_MIN_HN0), -9),
    IntField(ZQV_MEMBER(P, MAX_ERR_V0), 28),
    IntField(ZQV_MEMBER(P, MAX_ERR_HN0), 28),
    IntField(ZQV_MEMBER(P, TS_ERR_V0), 2),
    IntField(ZQV_MEMBER(P, TS_ERR_HN0), 1),
    IntField(ZQV_MEMBER(P, MIN_FRQ), 30),
};

constexpr RecordField kMatchingFields[] = {
    IntField(ZQV_MEMBER(P, MINFACEWIDTH), 50),
    IntField(ZQV_MEMBER(P, MinEdgeDensity), 5),
    IntField(ZQV_MEMBER(P, MaxEdgeDensity), 99),
    IntField(ZQV_MEMBER(P, MaxPotentialFaceNum), 3),
    IntField(ZQV_MEMBER(P, SelectFaceAll), 0),
    IntField(ZQV_MEMBER(P, UseRemoveNoise), 1),
    IntField(ZQV_MEMBER(P, Skip_Face_Tho_Step), 100000),
    IntField(ZQV_MEMBER(P, Skip_Face_Tinh_Step), 6),
    IntField(ZQV_MEMBER(P, Skip_Frame_Max), 0),
    IntField(ZQV_MEMBER(P, STEP_SKIP), 0),
    IntField(ZQV_MEMBER(P, PERCENT_FACE_WIDTH), 100),
    IntField(ZQV_MEMBER(P, MinResVector), 20),
    IntField(ZQV_MEMBER(P, Sharpness), 0),
    IntField(ZQV_MEMBER(P, Skip), 1),
    IntField(ZQV_MEMBER(P, NguongMono), 10),
    IntField(ZQV_MEMBER(P, Matric), 15),
    IntField(ZQV_MEMBER(P, NonFaceFactorThrsh), 4),
    IntField(ZQV_MEMBER(P, Max_Num_Stage_Thrsh), 6),
    IntField(ZQV_MEMBER(P, PerWidthMax), 60),
    IntField(ZQV_MEMBER(P, Max_Edge_Point), 40),
    IntField(ZQV_MEMBER(P, SCALEFACTOR), 120),
};

// The record is treated as nothing but int32 members, so the three tables together must have one
// entry per int32 slot: 6 + 29 + 21 = 56. If a member is added to EngineParameters without a table
// entry, the sizes no longer agree and the build stops. The assertion compares counts only and
// does not detect a member listed twice.
static_assert(std::size(kApplicationFields) + std::size(kGeneralFields) + std::size(kMatchingFields)
    == sizeof(EngineParameters) / sizeof(int32_t));

// WriteFields, ReadFields and ApplyDefaults walk these sections in this order, and each table in
// its listed order.
constexpr IniSectionFields kEngineParametersIni[] = {
    { "APPLICATION_PARAM", kApplicationFields },
    { "GENERAL_PARAMETERS", kGeneralFields },
    { "MATCHING_VIDEO", kMatchingFields },
};

} // namespace

void InitEngineParameters(EngineParameters& out)
{
    InitRecord(kEngineParametersIni, out);
}

// Every field in this layout is Int32, and FieldValue always succeeds for Int32, so this returns
// true. WriteFields needs the settings argument, but Int32 fields never consult it.
bool EngineParametersToIni(const EngineParameters& record, ZqvIniFile& document)
{
    return WriteFields(kEngineParametersIni, CurrentClientSettings(), &record, document);
}

bool IniToEngineParameters(EngineParameters& out, const uint8_t* text, int32_t length)
{
    return IniToRecord(kEngineParametersIni, out, text, length);
}

// The && chain stops at the first step that fails. If the line-up text does not parse, nothing is
// written, and text is assigned only when DocumentToText succeeds.
bool MergeEngineParameters(const EngineParameters& record, const uint8_t* lineup, int32_t length, std::string& text)
{
    // A new document is made for each call, so keys from an earlier merge cannot carry over into
    // this one.
    ZqvIniFile document;
    return ParseReplyText(document, lineup, length) && EngineParametersToIni(record, document)
        && DocumentToText(document, text);
}
