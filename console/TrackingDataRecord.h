#pragma once

#include <cstdint>

// A tracking-data record: up to ten items, each a JPEG crop with its FCQ and FRQ values. The picture
// positions point into the buffer the record was parsed from, so a parsed record is valid only while that
// buffer lives.
struct TrackingDataRecord {
    static constexpr int32_t kMaxItems = 10;
    static constexpr int32_t kTextSize = 64;
    static constexpr const char* kMagic = "VarnixSD Hollenvire Data 3.0";

    TrackingDataRecord() { Reset(); }

    // Sets the magic text and empties the items (count, sizes, positions, texts, numbers); the FCQ, FRQ,
    // camera and leading fields are left as they are.
    void Reset();

    char m_szMagic[kTextSize] = {};
    int32_t m_iReserved64 = 0;
    int32_t m_iReserved68 = 0;
    int32_t m_iReserved72 = 0;
    int32_t m_nItemCount = 0;
    int32_t m_nPictureSize[kMaxItems] = {};
    const uint8_t* m_pPicture[kMaxItems] = {};
    int32_t m_nFcq[kMaxItems] = {};
    int32_t m_nFrq[kMaxItems] = {};
    int32_t m_nCamera = 0;
    char m_szItemText[kMaxItems][kTextSize] = {};
    int32_t m_nItemNumber[kMaxItems] = {};
};

// Reads a tracking-data record; true when the whole record down to the item numbers was read. False for a
// buffer that ends early, another magic text, more than ten items or a picture size that is negative or
// larger than what remains. Bytes after the record are ignored; item texts are cut to 63 bytes.
bool ParseTrackingDataRecord(TrackingDataRecord& record, const uint8_t* buffer, int32_t length);
