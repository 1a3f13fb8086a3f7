#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A plate read as the unit reports it: a fixed little-endian header of 2524 bytes, then five length-prefixed
// parts (overview picture, raw plate picture, RFID data, numbers, data blocks). Fields the console does not
// interpret are carried through parse and serialise unchanged; their names give their offset.
struct PlateRecord {
    static constexpr int32_t kHeaderSize = 2524;
    // The header and the five length words of an empty record.
    static constexpr int32_t kEmptySize = kHeaderSize + 5 * 4;
    static constexpr int32_t kValueCount = 512;
    static constexpr uint32_t kNewLeadWord = 61;
    static constexpr uint32_t kRfidAssociationKind = 1000;
    static constexpr std::size_t kRfidDataSize = 272;
    // Counts above these end a parse like a bad count.
    static constexpr int32_t kMaxNumberCount = 1 << 20;
    static constexpr int32_t kMaxDataBlockCount = 1 << 16;

    // Entries of the value table that the console reads.
    enum ValueIndex : int32_t {
        kValuePexaReference = 43,
        kValueSpeed = 67,
        kValueState = 74,
        kValueStatistic2 = 79,
        kValueStatistic1 = 80,
        kValueDirection = 96,
    };

    // Zeroes the header (the lead word excepted) and empties the parts.
    void Clear();
    // Reads a record from the buffer into this (new or cleared) record and returns the bytes consumed.
    // Header fields are filled as far as the buffer holds them; a part whose length or count is negative or
    // larger than what remains ends the parse, keeping what was read before it.
    int32_t FromBuffer(const uint8_t* buffer, int32_t length);
    // Serialises the record; 1, or 0 (out unchanged) when it is too large for the format's lengths.
    int32_t ToBuffer(std::vector<uint8_t>& out) const;

    // The state or province code of the state value, or "" when it has none.
    const char* GetStateName() const;
    // "Unknown", "In" or "Out" for the direction values 0, 1 and 2, else "".
    const char* GetDirectionText() const;
    // The Pexa reference truncated to a whole number; 0 when it is not a finite int32 value.
    int32_t GetPexaReference() const;
    bool IsRfidAssociation() const { return m_uRecordKind == kRfidAssociationKind; }

    // The fixed texts up to their first NUL, at most their field's width.
    std::string GetPlateNumber() const;
    std::string GetPlateNumber2() const;
    std::string GetCaptureId() const;
    // The tag id and the other text of 272-byte RFID data; "" for RFID data of any other length.
    std::string GetRfidTagId() const;
    std::string GetRfidWinId() const;

    // A float truncated towards zero; 0 when it is not finite or beyond the int32 range.
    static int32_t TruncateToInt32(float value);

    uint32_t m_uLeadWord = kNewLeadWord;
    char m_szPlateNumber[32] = {};
    char m_szPlateNumber2[32] = {};
    uint8_t m_reserved68[32] = {};
    char m_szCaptureId[128] = {};
    uint8_t m_reserved228[128] = {};
    uint32_t m_uCameraNumber = 0;
    // Seconds since 1970-01-01 00:00 UTC.
    int64_t m_tCaptureTime = 0;
    uint8_t m_reserved368[56] = {};
    uint32_t m_uReserved424 = 0;
    uint32_t m_uRecordKind = 0;
    uint32_t m_uReserved432 = 0;
    uint32_t m_uCharHeight = 0;
    float m_fValues[kValueCount] = {};
    uint32_t m_uReserved2488[3] = {};
    double m_dReserved2500[2] = {};
    uint32_t m_uReserved2516 = 0;
    uint32_t m_uReserved2520 = 0;

    // Overview picture: a BMP file or a JPEG stream.
    std::vector<uint8_t> m_overviewImage;
    // Raw plate picture: u32 width, u32 height, then width x height grey bytes, top row first.
    std::vector<uint8_t> m_plateImage;
    std::vector<uint8_t> m_rfidData;
    std::vector<double> m_numbers;
    std::vector<std::vector<uint8_t>> m_dataBlocks;
};
