/*
 * Decodes a radio's identity record, copies parts of it into a configuration image, and ties model
 * names to kinds and file codes through constant tables. Name lookups are exact, so case and
 * suffixes count. ValidateModelForKind also rewrites the selected model, band and region globals
 * when a name does not fit. IsEarlySerialNumber judges by the selected model global, which must be
 * set before the call.
 */
#include "common/RadioIdentity.h"

#include "common/ByteOrder.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/Settings.h"
#include "platform/FileRead.h"

#include <algorithm>
#include <cstring>
#include <vector>

std::atomic<int> g_RadioFirmwareNumber{0};

namespace {

// The known portable and mobile models and their kind.
struct KnownModel
{
    std::u16string_view name;
    int kind;
};
constexpr KnownModel kKnownModels[] = {
    {u"QV005", CRadioIdentity::kPortable},   {u"QV405", CRadioIdentity::kPortable},
    {u"QV435", CRadioIdentity::kPortable},   {u"QV402", CRadioIdentity::kPortable},
    {u"QV465Id", CRadioIdentity::kPortable}, {u"QV445", CRadioIdentity::kPortable},
    {u"QV462Id", CRadioIdentity::kPortable}, {u"QV442", CRadioIdentity::kPortable},
    {u"QV065", CRadioIdentity::kPortable},   {u"QV465", CRadioIdentity::kPortable},
    {u"QV467", CRadioIdentity::kPortable},   {u"ZN395Q", CRadioIdentity::kPortable},
    {u"QV365", CRadioIdentity::kPortable},
    {u"QL625", CRadioIdentity::kMobile},     {u"CL685", CRadioIdentity::kMobile},
    {u"QL625N", CRadioIdentity::kMobile},    {u"CL685N", CRadioIdentity::kMobile},
    {u"QL665", CRadioIdentity::kMobile},     {u"QL665(E)", CRadioIdentity::kMobile},
};

// The default model of each radio kind and the signal region it starts with.
struct KindDefault
{
    int kind;
    std::u16string_view model;
    int signalRegion;
};
// The last row doubles as the answer for a kind that has no row, so a new row belongs before it.
constexpr KindDefault kKindDefaults[] = {
    {CRadioIdentity::kPortable, u"QV005", 2},
    {CRadioIdentity::kMobile, u"QL625", 2},
    {2, u"ECX6585", 0},
};

// Model names stored in configuration files and their codes, in the order
// they are compared.
struct FileModelCode
{
    std::u16string_view name;
    int code;
};
// Independent of kKnownModels: a name added to one table is not found through the other. A55A has
// a code here but no kind there.
constexpr FileModelCode kFileModelCodes[] = {
    {u"QV005", 1},    {u"QV405", 22},    {u"QV402", 23},   {u"QV435", 19},   {u"QV465Id", 18},
    {u"QV462Id", 21}, {u"QV445", 15},    {u"QV442", 20},   {u"QL625", 4},    {u"QL625N", 13},
    {u"QV065", 3},    {u"QV465", 2},     {u"QV467", 17},   {u"QV365", 24},   {u"ZN395Q", 10},
    {u"QL665", 9},    {u"QL665(E)", 16}, {u"CL685", 11},   {u"CL685N", 12},  {u"A55A", 50},
};

// Band limits in whole MHz and the band index they select.
struct Band
{
    unsigned low;
    unsigned high;
    std::uint8_t index;
};
// The ranges overlap, so a row is chosen only when both limits are equal: 450 to 520 gives 2,
// while 450 to 470 matches nothing.
constexpr Band kBands[] = {
    {136, 174, 0},
    {400, 470, 1},
    {450, 520, 2},
    {350, 400, 3},
};

constexpr double kDefaultMinFreq = 400.0;
constexpr double kDefaultMaxFreq = 470.0;
constexpr int kDefaultBandIndex = 1;

// A UTF-16LE text field: up to the first 0x0000 or 0xFFFF unit or its end.
std::u16string WideField(const std::uint8_t* bytes, std::size_t size)
{
    return fixed_text::FromLeBytes(bytes, size, fixed_text::End::ZeroOrFree);
}

template <std::size_t N>
std::u16string WideField(const std::uint8_t (&field)[N])
{
    return WideField(field, N);
}

// The value of the leading decimal digits of text; 0 when it starts otherwise.
int LeadingDigits(std::u16string_view text)
{
    // There is no overflow check: callers pass at most four characters, so 9999 is the highest
    // result.
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
    }
    return value;
}

const KnownModel* FindKnownModel(std::u16string_view name)
{
    auto it = std::find_if(std::begin(kKnownModels), std::end(kKnownModels),
                           [name](const KnownModel& m) { return m.name == name; });
    return it == std::end(kKnownModels) ? nullptr : it;
}

const KindDefault& DefaultOfKind(int kind)
{
    for (const KindDefault& d : kKindDefaults)
        if (d.kind == kind)
            return d;
    return kKindDefaults[std::size(kKindDefaults) - 1];
}

} // namespace

void CRadioIdentity::ParseRadioIdentity(std::u16string& name, std::uint8_t& modelCode,
                                        std::uint8_t& bandIndex, std::uint8_t& attribute,
                                        const RADIO_IDENTITY_DATA& record)
{
    attribute = record.attribute;
    modelCode = record.sub_type;
    name = WideField(record.model_name);

    // An unknown model, or a known one whose limits are not in kBands, leaves bandIndex untouched,
    // so the caller must give it a value first.
    if (FindKnownModel(name) != nullptr) {
        unsigned low = byte_order::GetU16(record.min_freq_mhz);
        unsigned high = byte_order::GetU16(record.max_freq_mhz);
        for (const Band& band : kBands)
            if (band.low == low && band.high == high) {
                bandIndex = band.index;
                break;
            }
    }

    std::u16string version = WideField(record.firmware_version);
    // A text under ten units gives 0, as does a non-digit at position 6; "ABCDEF123X" gives 123.
    int number = version.size() >= 10 ? LeadingDigits(std::u16string_view(version).substr(6, 3)) : 0;
    // Relaxed order is enough because no other data is published along with the number.
    g_RadioFirmwareNumber.store(number, std::memory_order_relaxed);
}

bool CRadioIdentity::CopyIdentityToImage(const RADIO_IDENTITY_DATA& record,
                                         std::span<std::uint8_t> image)
{
    // Checked before the first copy so that a short image is never left half written; the last
    // move ends at 228 + 80 = 308.
    if (image.size() < kIdentityImageEnd)
        return false;
    const auto* r = reinterpret_cast<const std::uint8_t*>(&record);
    struct Move
    {
        std::size_t from, to, size;
    };
    // Byte offsets in the record and the image, whose orders differ. The 80-byte move covers three
    // adjacent fields (32 + 32 + 16), so it relies on their order in the struct.
    static constexpr Move kMoves[] = {
        {152, 128, 4}, // radio bytes
        {156, 122, 4}, // 32-bit identity value
        {160, 126, 2}, // 16-bit identity value
        {68, 228, 80}, // firmware text, serial text, identity bytes
    };
    for (const Move& m : kMoves)
        std::memcpy(image.data() + m.to, r + m.from, m.size);
    return true;
}

bool CRadioIdentity::IsEarlySerialNumber(const RADIO_IDENTITY_DATA& record)
{
    if (g_strRadioModel != u"QL625" && g_strRadioModel != u"CL685")
        return false;
    std::u16string serial = WideField(record.serial_number);
    // The field holds 16 units, so only a serial text that fills it without a terminator goes on.
    if (serial.size() <= 15)
        return false;
    // 1420 counts as early and 1421 does not. A text without a digit at position 4 reads as 0 and
    // counts as early too.
    return LeadingDigits(std::u16string_view(serial).substr(4, 4)) <= 1420;
}

int CRadioIdentity::GetModelFamily(std::u16string_view name)
{
    const KnownModel* model = FindKnownModel(name);
    return model != nullptr ? model->kind : kOtherFamily;
}

int CRadioIdentity::FileModelCodeOf(std::u16string_view name)
{
    for (const FileModelCode& m : kFileModelCodes)
        if (m.name == name)
            return m.code;
    return 0;
}

int CRadioIdentity::GetFileModelCode(std::u16string_view path)
{
    constexpr std::size_t kHeadBytes = 100;
    constexpr std::size_t kNameOffset = kNode1DataOffset;
    constexpr std::size_t kNameBytes = 32;

    std::vector<std::uint8_t> head;
    // A failed read, a file under 52 + 32 = 84 bytes and an unlisted name all give 0, so the
    // caller cannot tell them apart.
    if (PlatformReadFile(ToFsPath(path), head, kHeadBytes, FileReadPart::Start) != FileReadFault::None ||
        head.size() < kNameOffset + kNameBytes)
        return 0;
    return FileModelCodeOf(WideField(head.data() + kNameOffset, kNameBytes));
}

bool CRadioIdentity::ValidateModelForKind(int kind, std::u16string_view name)
{
    if (kind < kPortable)
        kind = kPortable;
    const KindDefault& d = DefaultOfKind(std::min(kind, 2));
    // Kinds 0 and 1 are judged by name; from 2 up the name is not looked at and the signal region
    // decides.
    if (kind <= kMobile) {
        const KnownModel* model = FindKnownModel(name);
        if (model != nullptr && model->kind == kind)
            return true;
    } else if (g_nSignalRegion <= 1) {
        return true;
    }
    // Kind 1 with QV005 ends up as QL625, 400 to 470 MHz, index 1 and region 2. For kind 2 the
    // region becomes 0, so a repeated call then passes. g_nRadioKind is not changed.
    g_strRadioModel = std::u16string(d.model);
    CSettings::WriteIniString(u"file_path", u"file", u"");
    g_dRadioMinRxFreq = kDefaultMinFreq;
    g_nSignalRegion = d.signalRegion;
    g_nRadioFreqNo = kDefaultBandIndex;
    g_dRadioMaxRxFreq = kDefaultMaxFreq;
    return false;
}

std::u16string_view CRadioIdentity::DefaultModelOfKind(int kind)
{
    return DefaultOfKind(std::clamp(kind, 0, 2)).model;
}
