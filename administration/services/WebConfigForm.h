#pragma once

#include "administration/services/StandaloneConfig.h"
#include "client/include/PelmarondClient64.h"

#include <cstdint>
#include <optional>
#include <string>

// What the back-office settings dialog shows.
struct WebConfigFields {
    bool uploadToKovas = false;
    std::string serverAddress;
    std::string username;
    std::string password;
    std::string agency;
    std::string systemName;
    std::string cameraName;
    std::string bufferCount = "0"; // digits
    double longitude = 0.0;
    double latitude = 0.0;
    int32_t sslVersion = -1; // the value of the selected entry; -1 when none is selected
    bool multiCamera = false;
    bool hotList = false;
    std::string timeCheckHotList = "0"; // digits
    bool checkPlate2 = false;
    bool separateImageToQmd = false;
    std::string qmdAddress;
    bool separateImageToAmazonS3 = false;
    bool qvzIndia = false;
};

enum class WebText { ServerAddress, Username, Password, Agency, SystemName, CameraName, QmdAddress };
enum class WebNumber { BufferCount, TimeCheckHotList };
enum class WebTick { MultiCamera, HotList, CheckPlate2, SeparateImageToQmd, SeparateImageToAmazonS3, QvzIndia };

// The back-office settings: the working record, the fields, and whether they changed since they were last
// taken over.
class WebConfigForm {
public:
    static constexpr int32_t kSslVersions = 6;
    static const char* const kSslNames[kSslVersions];

    // Opening with the unit's record.
    explicit WebConfigForm(const tagWebConfig& fetched);

    const WebConfigFields& Fields() const { return m_fields; }
    const tagWebConfig& Record() const { return m_record; }
    bool Changed() const { return m_changed; }
    bool Saved() const { return m_saved; }

    // Edits; each marks the dialog changed as its rule says.
    void ClickUploadToKovas(bool ticked);
    void EditText(WebText field, const std::string& text);
    void EditNumber(WebNumber field, const std::string& digits);
    void EditLongitude(double value);
    void EditLatitude(double value);
    void SelectSsl(int32_t value);
    // QMD and Amazon S3 exclude each other. "Upload Data for QVZ India" is ticked only after the user agreed.
    void Tick(WebTick box, bool ticked);

    // Checks the fields and copies them into the record (with "Upload to KOVAS" ticked); the message that
    // stops it, or empty.
    std::string TakeFieldsOver();
    // After the record was sent.
    void Sent(bool ok);
    // "OK" with nothing changed.
    void NothingToSend() { m_saved = true; }

    // Puts a standalone file's values into the fields and the record. chosenUser: the name picked among
    // two or more distinct names (none: the user cancelled, the fields stay).
    void ImportStandalone(const StandaloneValues& values, const std::optional<std::string>& chosenUser);

    // The "Test Connect" address check: the text, lower-cased, holds "http://" or "https://".
    static bool IsWebSchemeAddress(const std::string& address);
    static std::string TestResultMessage(int32_t result);

private:
    void FillFromRecord(bool keepUploadTargets);
    void MarkChanged() { m_changed = true; }

    tagWebConfig m_record;
    WebConfigFields m_fields;
    WebConfigFields m_taken;
    bool m_changed = false;
    bool m_saved = false;
};
