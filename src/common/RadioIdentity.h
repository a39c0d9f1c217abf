#pragma once
// The identity record a radio returns when a session is opened or its firmware
// is queried, and the helpers that tie model names to radio kinds, families
// and the model codes of configuration files.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The identity record as it stands in the radio's reply (from reply payload
// byte 3 on). Byte arrays only: multi-byte numbers are little-endian, texts
// UTF-16LE ending at the first 0x0000 or 0xFFFF unit or at the field's end.
struct RADIO_IDENTITY_DATA
{
    std::uint8_t header[36];            //   0: meaning lies with the radio link
    std::uint8_t model_name[32];        //  36: up to 16 units
    std::uint8_t firmware_version[32];  //  68: characters 6..8 are the firmware number
    std::uint8_t serial_number[32];     // 100: characters 4..7 are the production number
    std::uint8_t identity_bytes[16];    // 132: carried into the configuration image
    std::uint8_t min_freq_mhz[2];       // 148: lower band limit, MHz (u16)
    std::uint8_t max_freq_mhz[2];       // 150: upper band limit, MHz (u16)
    std::uint8_t radio_bytes[4];        // 152: carried into the image unchanged
    std::uint8_t identity_value32[4];   // 156: carried into the image
    std::uint8_t identity_value16[2];   // 160: carried into the image
    std::uint8_t attribute;             // 162: handed to the caller
    std::uint8_t reserved[3];           // 163
    std::uint8_t sub_type;              // 166: the radio's model code
    std::uint8_t variant;               // 167: 0xA5 marks a variant radio
};
static_assert(sizeof(RADIO_IDENTITY_DATA) == 168);
static_assert(offsetof(RADIO_IDENTITY_DATA, sub_type) == 166);

// Firmware number of the radio last decoded by CRadioIdentity::ParseRadioIdentity.
// Written by the batch download's worker threads, read by the sessions.
extern std::atomic<int> g_RadioFirmwareNumber;

class CRadioIdentity
{
public:
    // Radio kinds (g_nRadioKind) and the model families of GetModelFamily.
    static constexpr int kPortable = 0;
    static constexpr int kMobile = 1;
    static constexpr int kOtherFamily = 2;

    // Offset of node /1's data in a configuration image, and the image bytes
    // CopyIdentityToImage writes (the highest is kIdentityImageEnd - 1).
    static constexpr std::size_t kNode1DataOffset = 52;
    static constexpr std::size_t kIdentityImageEnd = 308;

    // Decodes record: name = its model name, modelCode = byte 166, attribute
    // = byte 162; for the 19 known portable and mobile models the band index
    // is set from the band limits (136/174 gives 0, 400/470 1, 450/520 2,
    // 350/400 3) and left as the caller set it otherwise. Sets
    // g_RadioFirmwareNumber. Reads only its arguments; safe on any thread.
    static void ParseRadioIdentity(std::u16string& name, std::uint8_t& modelCode,
                                   std::uint8_t& bandIndex, std::uint8_t& attribute,
                                   const RADIO_IDENTITY_DATA& record);

    // Copies the identity fields of record into node /1 of a configuration
    // image: record 152..155 to image 128..131, 156..159 to 122..125,
    // 160..161 to 126..127 and 68..147 to 228..307. False, copying nothing,
    // when the image is shorter than kIdentityImageEnd bytes.
    static bool CopyIdentityToImage(const RADIO_IDENTITY_DATA& record,
                                    std::span<std::uint8_t> image);

    // True for an early unit of QL625 or CL685 (g_strRadioModel): a serial
    // text of more than 15 characters whose characters 4..7 are at most 1420.
    static bool IsEarlySerialNumber(const RADIO_IDENTITY_DATA& record);

    // 0 for the 13 portable models, 1 for the 6 mobile models, 2 otherwise.
    static int GetModelFamily(std::u16string_view name);

    // The model code of a file model name ("A55A" the template marker gives
    // 50); 0 for any other name.
    static int FileModelCodeOf(std::u16string_view name);

    // The model code of the model named in a configuration file (the UTF-16
    // text in bytes 52..83); 0 when the file cannot be read, is shorter than
    // 84 bytes or names none of the known models.
    static int GetFileModelCode(std::u16string_view path);

    // True when name belongs to radio kind (kinds 2 and above: when
    // g_nSignalRegion is at most 1). Otherwise sets the kind's default model
    // with band 400..470 MHz, band index 1 and its signal region, clears the
    // last file path in "system.ini" and returns false.
    static bool ValidateModelForKind(int kind, std::u16string_view name);

    // The default model of a radio kind (kinds above 1 give the repeater).
    static std::u16string_view DefaultModelOfKind(int kind);
};
