// The engine parameters inside the unit's line-up text: reading with fallbacks, and merging back without
// touching what the record does not carry.
#include "client/records/EngineParametersIni.h"
#include "tests/client/records/RecordTestSupport.h"

#include <cstddef>
#include <cstring>

namespace {

// A line-up with no [MATCHING_VIDEO] section, plus an [OTHER] section whose keys the record does
// not carry.
const std::string kLineupWithoutMatching = CrLf({ "[APPLICATION_PARAM]", "StandardResizeWidth=640",
    "LicensePath=/opt/engine/lic", "[GENERAL_PARAMETERS]", "STEP_MOTION=90", "[OTHER]", "Foo=bar" });

// The [MATCHING_VIDEO] section as the merge writes it from default values, keys in this order.
const std::string kDefaultMatchingSection = CrLf({ "[MATCHING_VIDEO]", "MINFACEWIDTH=50", "MinEdgeDensity=5",
    "MaxEdgeDensity=99", "MaxPotentialFaceNum=3", "SelectFaceAll=0", "UseRemoveNoise=1", "Skip_Face_Tho_Step=100000",
    "Skip_Face_Tinh_Step=6", "Skip_Frame_Max=0", "STEP_SKIP=0", "PERCENT_FACE_WIDTH=100", "MinResVector=20",
    "Sharpness=0", "Skip=1", "NguongMono=10", "Matric=15", "NonFaceFactorThrsh=4", "Max_Num_Stage_Thrsh=6",
    "PerWidthMax=60", "Max_Edge_Point=40", "SCALEFACTOR=120" });

TEST(EngineParametersIni, MissingSectionReadsAsItsDefaults)
{
    EngineParameters defaults;
    InitEngineParameters(defaults);
    EngineParameters record;
    // Keys present in the text are taken and absent ones fall back: EngineFramerate is missing
    // from [APPLICATION_PARAM] and reads as 10.
    ASSERT_TRUE(IniToEngineParameters(record, Bytes(kLineupWithoutMatching), Length(kLineupWithoutMatching)));
    EXPECT_EQ(record.StandardResizeWidth, 640);
    EXPECT_EQ(record.STEP_MOTION, 90);
    EXPECT_EQ(record.EngineFramerate, 10);
    // Every byte from MINFACEWIDTH to the end of the record is compared with InitEngineParameters'
    // output, so the check treats the matching fields as the record's tail.
    constexpr std::size_t matching = offsetof(EngineParameters, MINFACEWIDTH);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&record) + matching,
                  reinterpret_cast<const char*>(&defaults) + matching, sizeof record - matching),
        0);
}

TEST(EngineParametersIni, MergeOverwritesItsKeysKeepsTheRestAndAddsMissingSectionsAtTheEnd)
{
    EngineParameters record;
    ASSERT_TRUE(IniToEngineParameters(record, Bytes(kLineupWithoutMatching), Length(kLineupWithoutMatching)));
    record.StandardResizeWidth = 700;

    std::string text;
    ASSERT_TRUE(MergeEngineParameters(record, Bytes(kLineupWithoutMatching), Length(kLineupWithoutMatching), text));
    // Keys of the unit keep their place; missing keys follow at the end of their section.
    EXPECT_EQ(text.rfind(CrLf({ "[APPLICATION_PARAM]", "StandardResizeWidth=700", "LicensePath=/opt/engine/lic",
                             "EngineFramerate=10" }),
                  0),
        0u);
    // The unit's STEP_MOTION keeps its value, and the two keys the section lacks are added after
    // it.
    EXPECT_NE(text.find(CrLf({ "[GENERAL_PARAMETERS]", "STEP_MOTION=90", "Skip_Frame=0", "MOTION_THRESH=20" })),
        std::string::npos);
    // [OTHER] passes through as it was, and the absent matching section is added after it at the
    // very end of the text.
    const std::string tail = CrLf({ "[OTHER]", "Foo=bar" }) + kDefaultMatchingSection;
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

} // namespace
