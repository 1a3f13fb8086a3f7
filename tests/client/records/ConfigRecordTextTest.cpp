// The INI text of every configuration record: its defaults byte for byte, and a record with every field
// set away from its default read and written back unchanged.
#include "client/records/ConfigRecordsIni.h"
#include "client/records/EngineParametersIni.h"
#include "tests/client/records/RecordTestSupport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <ostream>
#include <vector>

namespace {

// One configuration record under test. writeDefaults reads no text and writes the result,
// readThenWrite reads a text and writes it back, and defaultsText and customText are what each
// must produce.
struct RecordTextCase {
    std::string name;
    std::function<bool(std::string&)> writeDefaults;
    std::function<bool(const std::string&, std::string&)> readThenWrite;
    std::string defaultsText;
    std::string customText;

    // Lets gtest print the case name rather than the stored functions and texts.
    friend std::ostream& operator<<(std::ostream& out, const RecordTextCase& c) { return out << c.name; }
};

// Defaults come from reading an empty text, which is where the readers start.
template <class Record, class Writer, class Reader>
RecordTextCase Case(std::string name, Writer writer, Reader reader, std::string defaultsText, std::string customText)
{
    // Both lambdas copy writer and reader, so the case outlives Case. Each run builds a fresh
    // Record on the heap, so nothing carries over between tests. Because of &&, the writer is
    // skipped and false returned when the reader refuses the text.
    return { std::move(name),
        [=](std::string& text) {
            const auto record = std::make_unique<Record>();
            // A null pointer with length 0 is the empty text; the reader must accept it and leave
            // every field at its default.
            return reader(*record, nullptr, 0) && writer(*record, text);
        },
        [=](const std::string& in, std::string& out) {
            const auto record = std::make_unique<Record>();
            return reader(*record, Bytes(in), Length(in)) && writer(*record, out);
        },
        std::move(defaultsText), std::move(customText) };
}

// Adapts MergeEngineParameters, which writes by merging into an earlier text given as pointer and
// length, to the writer signature of the other records by merging into no text.
bool WriteEngineParameters(const EngineParameters& record, std::string& text)
{
    return MergeEngineParameters(record, nullptr, 0, text);
}

// The texts are compared as whole strings, so line order, key spelling, number format and CRLF
// endings all count. Fractional fields have fixed decimals, six for the GPS pair and two for
// m_dFactorTime, so custom values like -73.985130 and 2.75 use no more digits and survive the
// round trip. EngineParameters spans three sections, and most of its custom values differ from the
// default by one. The VideoSource defaults for sUsername and sPassword come from the client
// settings file in use, as InitVideoSource's do.
const RecordTextCase kRecordTextCases[] = {
    Case<tagVideoSource>("VideoSource", VideoSourceToIni, IniToVideoSource,
        CrLf({ "[VideoSource]", "iEnable=0", "iSourceType=3", "sIPAddress=192.168.2.23", "iPort=80",
            "sUsername=cam-login", "sPassword=qopuv", "iCameraID=0", "sCameraName=Camera", "iTrackingEngineID=-1",
            "sProfileName=", "sVideoName=", "iInOutConfig=0" }),
        CrLf({ "[VideoSource]", "iEnable=1", "iSourceType=2", "sIPAddress=rtsp://10.0.0.5/live?a=b", "iPort=554",
            "sUsername=operator", "sPassword=p@ss word", "iCameraID=3", "sCameraName=Gate North", "iTrackingEngineID=7",
            "sProfileName=Replay A", "sVideoName=clip 01.mp4", "iInOutConfig=1" })),
    Case<tagWebConfig>("WebConfig", WebConfigToIni, IniToWebConfig,
        CrLf({ "[WebConfig]", "sServerAddress=https://kovas.test/kovas",
            "sUsername=", "sPassword=", "sAgency=", "sSystemName=", "sCameraName=HWQ", "sGpsLongitude=0.000000",
            "sGpsLatitude=0.000000", "sTimeZoneName=", "iGMTOffset=0", "sToken=", "iTotalBufferQueue=100",
            "iNeedUploadToKovas=0", "iSSLVersion=2", "iEnableHotList=0", "iTimeCheckHotList=10000", "iCheckPlate2=0",
            "iSeparateImageToQMD=0", "sQMDServerURL=", "iSeparateImageToAmazonS3=0", "iNeedUploadDataForQVZIndia=0",
            "iKovasMultiCameraConfiguration=0", "sIndiaAmazonS3_ServerAddress=https://objects.test/bucket-a",
            "sIndiaAmazonS3_BucketName=bucket-a", "sIfunkOltjcqG3_GjepzqUyoMG=LU7H3MEELB6FKM5XD3KP",
            "sInmfnOkqvvnM3_JtjoiqInthicKdo=dA5bEk0Pq4JeKr2UqV0iKm7PyK6wJi0Vk4Dr/X9c",
            "sIndiaAmazonS3_RegionEndpoint=APSouth1" }),
        CrLf({ "[WebConfig]", "sServerAddress=https://other.test/kovas", "sUsername=agent", "sPassword=secret",
            "sAgency=County PD", "sSystemName=Unit 7", "sCameraName=Lane 2", "sGpsLongitude=-73.985130",
            "sGpsLatitude=40.758896", "sTimeZoneName=Eastern Standard Time", "iGMTOffset=-5", "sToken=tok-123",
            "iTotalBufferQueue=250", "iNeedUploadToKovas=1", "iSSLVersion=5", "iEnableHotList=1",
            "iTimeCheckHotList=60000", "iCheckPlate2=1", "iSeparateImageToQMD=1",
            "sQMDServerURL=http://qmd.test/images", "iSeparateImageToAmazonS3=1", "iNeedUploadDataForQVZIndia=1",
            "iKovasMultiCameraConfiguration=1", "sIndiaAmazonS3_ServerAddress=https://objects.test/bucket-b",
            "sIndiaAmazonS3_BucketName=bucket-b", "sIndiaAmazonS3_AccessKeyID=AKIDTEST0000000000XY",
            "sIndiaAmazonS3_SecretAccessKey=sEcReT/KeY+1", "sIndiaAmazonS3_RegionEndpoint=EUWest1" })),
    Case<tagKovasDiagnosticSystemConfig>("KovasDiagnosticSystemConfig", KovasDiagnosticSystemConfigToIni,
        IniToKovasDiagnosticSystemConfig,
        CrLf({ "[KovasDiagnosticSystemConfig]", "bEnable=1", "sServerAddress=http://diagnostics.test:8888/vexl",
            "iMaxTimeForStatistic=900", "iMaxRecordForStatistic=200", "bEnableUploadImage=0",
            "iTotalTimeUploadImage=3600", "iTotalImageNeedUpload=1000", "bNeedUploadImageIR=1",
            "bNeedUploadImageColor=0", "iFrequencyUploadImage=30", "iNeedUploadPlateImage=0" }),
        CrLf({ "[KovasDiagnosticSystemConfig]", "bEnable=0", "sServerAddress=http://diag2.test:9000/vexl",
            "iMaxTimeForStatistic=1800", "iMaxRecordForStatistic=400", "bEnableUploadImage=1",
            "iTotalTimeUploadImage=7200", "iTotalImageNeedUpload=50", "bNeedUploadImageIR=0", "bNeedUploadImageColor=1",
            "iFrequencyUploadImage=15", "iNeedUploadPlateImage=1" })),
    Case<RFIDSetting>("RFIDSetting", RFIDSettingToIni, IniToRFIDSetting,
        CrLf({ "[RFIDSetting]", "m_iEnable=0", "m_sServerIP=", "m_iPort=1883", "m_sTopic=rfid1",
            "m_iEnableLogReceive=0", "m_iDistance=5", "m_iMinSpeed=10", "m_iMaxSpeed=100", "m_iAveSpeed=60",
            "m_dFactorTime=1.20", "m_iEngineDelay=3000", "m_iMaxPlate=5" }),
        CrLf({ "[RFIDSetting]", "m_iEnable=1", "m_sServerIP=10.1.2.3", "m_iPort=8883", "m_sTopic=gate/rfid",
            "m_iEnableLogReceive=1", "m_iDistance=12", "m_iMinSpeed=3", "m_iMaxSpeed=140", "m_iAveSpeed=45",
            "m_dFactorTime=2.75", "m_iEngineDelay=1500", "m_iMaxPlate=9" })),
    Case<JQWCenterConfig>("JQWCenterConfig", JQWCenterConfigToIni, IniToJQWCenterConfig,
        CrLf({ "[JQWCenterConfig]", "m_iEnable=0", "m_iListenPort=1234" }),
        CrLf({ "[JQWCenterConfig]", "m_iEnable=1", "m_iListenPort=4321" })),
    Case<XKFConfig>("XKFConfig", XKFConfigToIni, IniToXKFConfig,
        CrLf({ "[XKFConfig]", "m_iEnable=0",
            "m_sDetectionURL=", "m_sHeartbeatURL=", "m_sXKFAuthkey=", "m_iTimeHeartBeat=60" }),
        CrLf({ "[XKFConfig]", "m_iEnable=1", "m_sDetectionURL=https://xkf.test/detections",
            "m_sHeartbeatURL=https://xkf.test/heartbeat", "m_sXKFAuthkey=k3y==", "m_iTimeHeartBeat=30" })),
    Case<AutoUpgradeConfig>("AutoUpgradeConfig", AutoUpgradeConfigToIni, IniToAutoUpgradeConfig,
        CrLf({ "[AutoUpgradeConfig]", "m_iEnable=0", "m_iEnableAutoUpgradeWRJ=0",
            "m_sServerAddress=http://upgrade.test/ServicesUpgrade", "m_iSecondTimeChecking=600" }),
        CrLf({ "[AutoUpgradeConfig]", "m_iEnable=1", "m_iEnableAutoUpgradeWRJ=1",
            "m_sServerAddress=http://mirror.test/ServicesUpgrade", "m_iSecondTimeChecking=3600" })),
    Case<EmailAlertConfig>("EmailAlertConfig", EmailAlertConfigToIni, IniToEmailAlertConfig,
        CrLf({ "[EmailAlertConfig]", "m_iEnableEmailAlert=0", "m_sSMTPServer=", "m_sSenderEmailAddress=",
            "m_sDesignateEmailFrom=LPR-HWQ", "m_iOutgoingMailPort=587", "m_sEmailSubject=LPR HWQ Alert", "m_iUseSSL=0",
            "m_iUseAuthenticationConnection=0", "m_sUsernameAuthentication=", "m_sPasswordAuthentication=",
            "m_iEnableAdminAlert=0", "m_sReceiveEmailAddress_AdminAlert=", "m_iEnableSystemLaunchConfirmation=0",
            "m_iEnableSystemCameraActiveDeactive=0", "m_iEnableLimitSystemMessage=0", "m_iTypeLimitSystemMessage=0",
            "m_iValueLimitSystemMessage=1", "m_iEnableAlertCameraLostPower=0", "m_iTimeAlertCameraLostPower=300",
            "m_iEnableAlertCameraLostVideo=0", "m_iTimeAlertCameraLostVideo=300", "m_iEnableAlertCameraNotDetection=0",
            "m_iTimeAlertCameraNotDetection=36000", "m_iEnableAlertCameraOutOfCalibration=0",
            "m_iEnableAlertCameraNotPerformingWell=0", "m_iEnableLimitHealthMessage=0", "m_iTypeLimitHealthMessage=0",
            "m_iValueLimitHealthMessage=1", "m_iEnableHitAlert=0",
            "m_arrHitAlertType=", "m_sReceiveEmailAddress_HitAlert=" }),
        CrLf({ "[EmailAlertConfig]", "m_iEnableEmailAlert=1", "m_sSMTPServer=smtp.test",
            "m_sSenderEmailAddress=lpr@site.test", "m_sDesignateEmailFrom=Gate Camera", "m_iOutgoingMailPort=465",
            "m_sEmailSubject=Plate alert", "m_iUseSSL=1", "m_iUseAuthenticationConnection=1",
            "m_sUsernameAuthentication=mailer",
            // "Smtp pass=1" scrambled with the test key and substitute 7
            "m_sPasswordAuthentication=A5D232C2FCFFCF8E25871F", "m_iEnableAdminAlert=1",
            "m_sReceiveEmailAddress_AdminAlert=a@site.test;b@site.test", "m_iEnableSystemLaunchConfirmation=1",
            "m_iEnableSystemCameraActiveDeactive=1", "m_iEnableLimitSystemMessage=1", "m_iTypeLimitSystemMessage=1",
            "m_iValueLimitSystemMessage=4", "m_iEnableAlertCameraLostPower=1", "m_iTimeAlertCameraLostPower=600",
            "m_iEnableAlertCameraLostVideo=1", "m_iTimeAlertCameraLostVideo=900", "m_iEnableAlertCameraNotDetection=1",
            "m_iTimeAlertCameraNotDetection=7200", "m_iEnableAlertCameraOutOfCalibration=1",
            "m_iEnableAlertCameraNotPerformingWell=1", "m_iEnableLimitHealthMessage=1", "m_iTypeLimitHealthMessage=3",
            "m_iValueLimitHealthMessage=2", "m_iEnableHitAlert=1", "m_arrHitAlertType=Stolen Vehicle,Wanted",
            "m_sReceiveEmailAddress_HitAlert=hits@site.test" })),
    Case<PexaEngineConfig>("PexaEngineConfig", PexaEngineConfigToIni, IniToPexaEngineConfig,
        CrLf({ "[PexaEngineConfig]", "m_iEnablePexaEngine=0", "m_iEnableUsingGBase=0", "m_iEnableUsingSBase=0",
            "m_iAutoAddSBase=0", "m_iEnableSynchGBaseWithKovas=0", "m_iSecondTimeCheckDownload=600",
            "m_sBaseServerAddress=", "m_sBaseState=" }),
        CrLf({ "[PexaEngineConfig]", "m_iEnablePexaEngine=1", "m_iEnableUsingGBase=1", "m_iEnableUsingSBase=1",
            "m_iAutoAddSBase=1", "m_iEnableSynchGBaseWithKovas=1", "m_iSecondTimeCheckDownload=120",
            "m_sBaseServerAddress=http://bases.test", "m_sBaseState=NY" })),
    Case<GenetecUploadConfig>("GenetecUploadConfig", GenetecUploadConfigToIni, IniToGenetecUploadConfig,
        CrLf({ "[GenetecUploadConfig]", "m_iEnable=0", "m_sServerURL=", "m_sUsername=", "m_sPassword=",
            "m_iUseFTPPassiveMode=0", "m_iEnableUploadLog=0", "m_iFileFormat=0" }),
        CrLf({ "[GenetecUploadConfig]", "m_iEnable=1", "m_sServerURL=ftp://ftp.test/reads", "m_sUsername=ftpuser",
            "m_sPassword=plain text", "m_iUseFTPPassiveMode=1", "m_iEnableUploadLog=1", "m_iFileFormat=1" })),
    Case<RTSPStreamSetting>("RTSPStreamSetting", RTSPStreamSettingToIni, IniToRTSPStreamSetting,
        CrLf({ "[RTSPStreamSetting]", "m_iIRFramerate=30", "m_iColorFramerate=30", "m_iIRNeedResizeResolution=0",
            "m_iIRFrameWidth=1640", "m_iIRFrameHeight=922", "m_iIRJpegQuality=70", "m_iIRDownRatio=4",
            "m_iColorNeedResizeResolution=0", "m_iColorFrameWidth=1640", "m_iColorFrameHeight=922",
            "m_iColorJpegQuality=70", "m_iColorDownRatio=4" }),
        CrLf({ "[RTSPStreamSetting]", "m_iIRFramerate=15", "m_iColorFramerate=25", "m_iIRNeedResizeResolution=1",
            "m_iIRFrameWidth=1280", "m_iIRFrameHeight=720", "m_iIRJpegQuality=80", "m_iIRDownRatio=2",
            "m_iColorNeedResizeResolution=1", "m_iColorFrameWidth=1920", "m_iColorFrameHeight=1080",
            "m_iColorJpegQuality=65", "m_iColorDownRatio=3" })),
    Case<EngineParameters>("EngineParameters", WriteEngineParameters, IniToEngineParameters,
        CrLf({ "[APPLICATION_PARAM]", "StandardResizeWidth=800", "EngineFramerate=10", "RunWithModeCheckIn=0",
            "TimeEndTracking=3000", "TimeEndTracking_2=3000", "TimeDelayAfterEndTracking=2000", "[GENERAL_PARAMETERS]",
            "Skip_Frame=0", "STEP_MOTION=80", "MOTION_THRESH=20", "MIN_DIFF=30", "STEP_FRAME=1", "MONO_THRESH=128",
            "LAYER_THRESH=16", "KC_THRESH=5", "NUMFACE_REG=1", "DefaultTrackingError=25", "APPEAR_TIMEOUT=14000",
            "APPEAR_TIMEOUT_2=14000", "TRACKING_TIME_OUT=3000", "TRACKING_TIME_OUT_2=3000", "TRACKING_VECTOR_DIFF=20",
            "TRACKING_VECTOR_DIFF_2=20", "VEC_TRACKING_TIME_OUT=3000", "TRACKING_FRAME_MAX=75", "TRACKING_TYLE_MAX=1",
            "TRACKING_TYLE_POS_MAX=2", "DIFF_FRQ=40", "TRACKING_FRAME_MIN=8", "TS_MIN_V0=2", "TS_MIN_HN0=-9",
            "MAX_ERR_V0=28", "MAX_ERR_HN0=28", "TS_ERR_V0=2", "TS_ERR_HN0=1", "MIN_FRQ=30", "[MATCHING_VIDEO]",
            "MINFACEWIDTH=50", "MinEdgeDensity=5", "MaxEdgeDensity=99", "MaxPotentialFaceNum=3", "SelectFaceAll=0",
            "UseRemoveNoise=1", "Skip_Face_Tho_Step=100000", "Skip_Face_Tinh_Step=6", "Skip_Frame_Max=0", "STEP_SKIP=0",
            "PERCENT_FACE_WIDTH=100", "MinResVector=20", "Sharpness=0", "Skip=1", "NguongMono=10", "Matric=15",
            "NonFaceFactorThrsh=4", "Max_Num_Stage_Thrsh=6", "PerWidthMax=60", "Max_Edge_Point=40",
            "SCALEFACTOR=120" }),
        CrLf({ "[APPLICATION_PARAM]", "StandardResizeWidth=1024", "EngineFramerate=12", "RunWithModeCheckIn=1",
            "TimeEndTracking=3100", "TimeEndTracking_2=3200", "TimeDelayAfterEndTracking=2100", "[GENERAL_PARAMETERS]",
            "Skip_Frame=1", "STEP_MOTION=81", "MOTION_THRESH=21", "MIN_DIFF=31", "STEP_FRAME=2", "MONO_THRESH=129",
            "LAYER_THRESH=17", "KC_THRESH=6", "NUMFACE_REG=2", "DefaultTrackingError=26", "APPEAR_TIMEOUT=14001",
            "APPEAR_TIMEOUT_2=14002", "TRACKING_TIME_OUT=3001", "TRACKING_TIME_OUT_2=3002", "TRACKING_VECTOR_DIFF=21",
            "TRACKING_VECTOR_DIFF_2=22", "VEC_TRACKING_TIME_OUT=3003", "TRACKING_FRAME_MAX=76", "TRACKING_TYLE_MAX=2",
            "TRACKING_TYLE_POS_MAX=3", "DIFF_FRQ=41", "TRACKING_FRAME_MIN=9", "TS_MIN_V0=3", "TS_MIN_HN0=-8",
            "MAX_ERR_V0=29", "MAX_ERR_HN0=27", "TS_ERR_V0=3", "TS_ERR_HN0=2", "MIN_FRQ=31", "[MATCHING_VIDEO]",
            "MINFACEWIDTH=51", "MinEdgeDensity=6", "MaxEdgeDensity=98", "MaxPotentialFaceNum=4", "SelectFaceAll=1",
            "UseRemoveNoise=0", "Skip_Face_Tho_Step=100001", "Skip_Face_Tinh_Step=7", "Skip_Frame_Max=1", "STEP_SKIP=1",
            "PERCENT_FACE_WIDTH=101", "MinResVector=21", "Sharpness=1", "Skip=2", "NguongMono=11", "Matric=16",
            "NonFaceFactorThrsh=5", "Max_Num_Stage_Thrsh=7", "PerWidthMax=61", "Max_Edge_Point=41",
            "SCALEFACTOR=121" })),
};

// Runs each RecordTextCase through the RecordTest fixture, so every record in the table gets the
// three tests below.
class RecordTextTest : public RecordTest, public testing::WithParamInterface<RecordTextCase> { };

TEST_P(RecordTextTest, DefaultsGiveTheirTextByteForByte)
{
    // Reading the empty text and writing must reproduce defaultsText; a changed default, a renamed
    // key or a moved line fails here.
    std::string text;
    ASSERT_TRUE(GetParam().writeDefaults(text));
    EXPECT_EQ(text, GetParam().defaultsText);
}

// Every key of the text differs from its default, so a key that is not read, or read into the wrong
// field, changes the text written back.
TEST_P(RecordTextTest, EveryFieldSurvivesReadingAndWriting)
{
    // customText must come out identical, so the writer must also give back the scrambled email
    // password as the same hex it read.
    std::string text;
    ASSERT_TRUE(GetParam().readThenWrite(GetParam().customText, text));
    EXPECT_EQ(text, GetParam().customText);
}

// The key lines of a text in reverse order, each under its own section line, keys in lower case.
std::string ReversedWithLowerCaseKeys(const std::string& text)
{
    std::vector<std::string> lines;
    std::string section;
    // Every line, the last one included, must end in CRLF, and every key line must contain '='.
    // For [S], A=1, B=2 the result is [S], b=2, [S], a=1, each line ending in CRLF.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        std::string line = text.substr(at, end - at);
        at = end + 2;
        // Section lines are remembered, not emitted, and each key gets its own copy above it, so
        // after reversing every key still sits under its section, even across EngineParameters'
        // three sections.
        if (line.front() == '[') {
            section = line;
            continue;
        }
        // Only the part before '=' is lowered, so values such as "Gate North" keep their case.
        const auto keyEnd = line.begin() + static_cast<std::ptrdiff_t>(line.find('='));
        std::transform(line.begin(), keyEnd, line.begin(),
            [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        lines.push_back(section + "\r\n" + line + "\r\n");
    }
    // Accumulating over reverse iterators joins the entries last to first.
    return std::accumulate(lines.rbegin(), lines.rend(), std::string());
}

// The unit may send the keys in any order and case.
TEST_P(RecordTextTest, KeysAreLookedUpByNameInAnyCase)
{
    std::string text;
    // The reader must find keys whatever their order and case and accept a section line repeated
    // before each key; the writer still gives the original order and case.
    ASSERT_TRUE(GetParam().readThenWrite(ReversedWithLowerCaseKeys(GetParam().customText), text));
    EXPECT_EQ(text, GetParam().customText);
}

INSTANTIATE_TEST_SUITE_P(Records, RecordTextTest, testing::ValuesIn(kRecordTextCases), CaseName());

// The function pointers fix both signatures exactly, so Record is deduced from them and the init
// function and reader must take the same type.
template <class Record>
void ExpectInitEqualsReaderDefaults(void (*init)(Record&), bool (*reader)(Record&, const uint8_t*, int32_t))
{
    // Every byte is set, whatever the record held before.
    auto initialised = std::make_unique<Record>();
    // The two records start from different fills, 0xA5 and 0x5A, so a byte that either function
    // leaves untouched, such as padding or the tail of a char array, differs and memcmp fails.
    std::memset(initialised.get(), 0xA5, sizeof(Record));
    init(*initialised);
    auto read = std::make_unique<Record>();
    std::memset(read.get(), 0x5A, sizeof(Record));
    // Null with length 0 is the empty text, the same input writeDefaults uses, so defaultsText
    // also describes what the init function gives.
    ASSERT_TRUE(reader(*read, nullptr, 0));
    EXPECT_EQ(std::memcmp(initialised.get(), read.get(), sizeof(Record)), 0);
}

TEST_F(RecordTest, InitFunctionsGiveTheReadersDefaultsInEveryByte)
{
    ExpectInitEqualsReaderDefaults(InitVideoSource, IniToVideoSource);
    ExpectInitEqualsReaderDefaults(InitWebConfig, IniToWebConfig);
    ExpectInitEqualsReaderDefaults(InitEngineParameters, IniToEngineParameters);
}

} // namespace
