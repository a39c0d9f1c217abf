/*
 * Decides from texts alone which firmware files to pick or accept, which arguments the flashing
 * tool gets, and how address texts are matched or split. One table row per firmware type drives
 * the name rules: FirmwareType finds the row, then IsFirmwareExtensionValid and
 * ParseFirmwareVersion read the same row by its index. ChooseFirmwareFiles runs them in that order
 * and keeps the best name per type. Nothing here opens a file or keeps state between calls.
 */
#include "loader/LoaderRules.h"

namespace loader_rules {

namespace {

// How a firmware name carries its version after its row's version start.
enum class VersionForm : unsigned char
{
    None,     // no version (the tools archive)
    Digits3,  // three digits at `at` ("ubl_R012.bin")
    Kernel,   // digits at `at` and at + 2, then two more at + 4 from 10.0 on ("Linux_uImage_R1_2_03")
    Release,  // a digit at `at`, three digits at + 5 ("fpga_R1.00.002.rbf")
};

// The file scheme, one row per type in the order of the file table's rows.
struct FIRMWARE_TYPE_DATA
{
    const char* beginning;    // the name begins so (compared without regard to case)
    const char* extension;    // the text after its last dot ("": a name without an extension)
    bool digitsExtension;     // an all-digit extension passes too (numbered ARM applications)
    const char* versionStart; // the beginning a versioned name has (null: none)
    int length;               // a versioned name's length
    VersionForm form;
    int at;                   // where the version digits start
};

// The position of a row is its type number, so moving a row renumbers the types. Lengths count the
// whole name with its extension: "ubl_R012.bin" has 12 characters and its version digits start at
// index 5.
constexpr FIRMWARE_TYPE_DATA kTypes[kFirmwareTypes] = {
    {"ubl_R", "bin", false, "ubl_R", 12, VersionForm::Digits3, 5},
    {"u-boot_R", "bin", false, "u-boot_R", 15, VersionForm::Digits3, 8},
    {"Linux_uImage_R", "", false, "Linux_uImage_R", 20, VersionForm::Kernel, 14},
    {"fpga_R", "rbf", false, "fpga_R", 18, VersionForm::Release, 6},
    {"jffs2_R", "img", false, "jffs2_R", 19, VersionForm::Release, 7},
    {"arm_app_R", "", true, "arm_app_R", 17, VersionForm::Release, 9},
    {"dsp_R", "out", false, "dsp_R", 17, VersionForm::Release, 5},
    {"chcu_config", "ini", false, "chcu_config_R", 20, VersionForm::Digits3, 13},
    {"tools.tar.gz", "gz", false, nullptr, 0, VersionForm::None, 0},
};

bool AllDigits(const QString& text)
{
    // An empty text is no number; without this check a row 5 path ending in a dot would pass
    // IsBrowsedFileAccepted.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// n digits at a position, or -1.
int DigitField(const QString& name, int at, int n)
{
    const QString field = name.mid(at, n);
    // mid() returns a shorter text when the name ends early, so the size check turns a cut-off
    // field into -1.
    return field.size() == n && AllDigits(field) ? field.toInt() : -1;
}

bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

}  // namespace

bool IsSafeFileName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                        c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('+');
        if (!ok)
            return false;
    }
    return true;
}

int FirmwareType(const QString& name)
{
    for (int type = 0; type < kFirmwareTypes; ++type) {
        if (name.startsWith(QLatin1String(kTypes[type].beginning), Qt::CaseInsensitive))
            return type;
    }
    return -1;
}

QString FirmwareExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts no extension, so ".bin" gives an empty text, while "tools.tar.gz"
    // gives "gz".
    return dot > 0 ? name.mid(dot + 1) : QString();
}

bool IsFirmwareExtensionValid(int type, const QString& name)
{
    if (type < 0 || type >= kFirmwareTypes)
        return false;
    const QString ext = FirmwareExtension(name);
    // Case counts here, unlike in the beginning of the name: "ubl_R012.BIN" has a known type but
    // is refused.
    if (ext == QLatin1String(kTypes[type].extension))
        return true;
    // "arm_app_R1.00.002" passes this way, because the text after its last dot is "002".
    return kTypes[type].digitsExtension && AllDigits(ext);
}

int ParseFirmwareVersion(int type, const QString& name)
{
    if (type < 0 || type >= kFirmwareTypes)
        return -1;
    const FIRMWARE_TYPE_DATA& t = kTypes[type];
    // The fixed digit positions hold only for the exact length. "chcu_config.ini" has a valid type
    // and extension but 15 characters instead of 20, so its version is -1.
    if (t.form == VersionForm::None || name.size() != t.length ||
        !name.startsWith(QLatin1String(t.versionStart), Qt::CaseInsensitive))
        return -1;
    switch (t.form) {
    case VersionForm::Digits3:
        return DigitField(name, t.at, 3);
    case VersionForm::Kernel: {
        const int a = DigitField(name, t.at, 1);
        const int b = DigitField(name, t.at + 2, 1);
        if (a < 0 || b < 0)
            return -1;
        const int v = (10 * a + b) * 100;
        // "Linux_uImage_R1_2_03" gives 1200 here and 1203 below. With "R0_9_03" the value is 900
        // and the last pair is not read.
        if (v < 1000)
            return v;
        const int c = DigitField(name, t.at + 4, 2);
        return c < 0 ? -1 : v + c;
    }
    case VersionForm::Release: {
        const int a = DigitField(name, t.at, 1);
        const int b = DigitField(name, t.at + 5, 3);
        // "fpga_R1.00.002.rbf" gives 1000 * 1 + 2 = 1002; the two middle digits do not count.
        return a < 0 || b < 0 ? -1 : 1000 * a + b;
    }
    case VersionForm::None:
        break;
    }
    return -1;
}

std::array<QString, kFirmwareTypes> ChooseFirmwareFiles(const QStringList& names)
{
    std::array<QString, kFirmwareTypes> chosen;
    std::array<int, kFirmwareTypes> versions{};
    for (const QString& name : names) {
        const int type = FirmwareType(name);
        if (type < 0 || !IsFirmwareExtensionValid(type, name) || !IsSafeFileName(name))
            continue;
        const int version = ParseFirmwareVersion(type, name);
        // The empty check lets the first candidate in even when its version is -1. After that a
        // name must have a strictly higher version, so of equal versions the earlier in the list
        // stays. A type without a candidate keeps an empty name.
        if (chosen[type].isEmpty() || version > versions[type]) {
            chosen[type] = name;
            versions[type] = version;
        }
    }
    return chosen;
}

bool HasNumberedAppFile(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString ext = name.mid(dot + 1);
    // Six digits at most keep toInt within range. Leading zeros are allowed: "app.07" counts as 7,
    // while "app.50" is beyond the last number.
    if (!AllDigits(ext) || ext.size() > 6)
        return false;
    const int n = ext.toInt();
    return n >= 1 && n <= 49;
}

bool IsBrowsedFileAccepted(int row, const QString& path)
{
    // Either kind of slash ends the folder part. Without one the index is -1 and the whole path is
    // taken as the name.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(slash + 1);
    if (!IsSafeFileName(name))
        return false;
    if (row != 2 && row != 5)
        return true;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return true;
    const QString ext = path.mid(dot + 1);
    if (ext == QLatin1String("bin") || ext == QLatin1String("img"))
        return true;
    // Row 2 takes no numbered file; row 5 does, for example "app.12".
    return row == 5 && AllDigits(ext);
}

bool UsesSmallFlashTool(const QString& ubootName)
{
    if (!ubootName.startsWith(QLatin1String("u-boot_R")))
        return false;
    int n = 0;
    qsizetype at = 8;
    bool any = false;
    // The digits start after the 8 characters of the beginning. The bound on n stops the loop at
    // 999999 at the latest, so a long run of digits cannot overflow.
    while (at < ubootName.size() && ubootName[at].isDigit() && n < 100000) {
        n = n * 10 + ubootName[at++].digitValue();
        any = true;
    }
    // This leaves 1 and 3: "u-boot_R003.bin" gives true, "u-boot_R002.bin" and "u-boot_R005.bin"
    // give false.
    return any && n <= 4 && n % 2 == 1;
}

QStringList FlasherArguments(bool ubl, bool uboot, const QString& ublPath, const QString& ubootPath,
                             const QString& port)
{
    QStringList args;
    if (ubl && uboot)
        args << QStringLiteral("-flash");
    else if (ubl)
        args << QStringLiteral("-flash_armubl");
    else
        args << QStringLiteral("-flash_uboot");
    args << QStringLiteral("-targetType") << QStringLiteral("OMAPL138") << QStringLiteral("-flashType")
         << QStringLiteral("NAND");
    // The paths follow the same flags as the mode word above; with both set, the ubl path comes
    // before the uboot path.
    if (ubl)
        args << ublPath;
    if (uboot)
        args << ubootPath;
    args << QStringLiteral("-P") << port << QStringLiteral("-appStartAddr") << QStringLiteral("0xC3080000")
         << QStringLiteral("-appLoadAddr") << QStringLiteral("0xC3080000");
    return args;
}

QStringList EraseArguments(const QString& port)
{
    return {QStringLiteral("-erase"), QStringLiteral("-targetType"), QStringLiteral("OMAPL138"),
            QStringLiteral("-flashType"), QStringLiteral("NAND"), QStringLiteral("-P"), port};
}

QString ChooseServerIp(const QString& repeater, const QStringList& local, const QString& current)
{
    // Seven characters is the shortest full dotted address, four single digits and three dots;
    // anything shorter keeps the current choice.
    if (repeater.size() < 7)
        return current;
    const qsizetype last = repeater.lastIndexOf(QLatin1Char('.'));
    if (last < 0)
        return current;
    const QString prefix3 = repeater.left(last + 1);
    // The search starts before the closing dot of prefix3, which it would otherwise find again.
    // For "a.b.c.d", prefix3 is "a.b.c." and prefix2 is "a.b."; the kept dot stops a group 1 from
    // matching 10.
    const qsizetype before = prefix3.lastIndexOf(QLatin1Char('.'), last - 1);
    const QString prefix2 = before < 0 ? QString() : prefix3.left(before + 1);
    for (const QString& a : local) {
        if (a.startsWith(prefix3))
            return a;
    }
    QString chosen = current;
    if (!prefix2.isEmpty()) {
        // No early exit here: of several addresses sharing two groups the last one wins, whereas
        // the three-group match above returns the first.
        for (const QString& a : local) {
            if (a.startsWith(prefix2))
                chosen = a;
        }
    }
    return chosen;
}

QStringList PasteMacPairs(const QString& text, int first)
{
    QString digits = text;
    for (const char* sep : {":", "-", ",", "."})
        digits.remove(QLatin1String(sep));
    QStringList pairs;
    // Pairs fill the edits from first up to the sixth, and the rest is dropped: with first 4,
    // "0A:1B:2C" gives "0A" and "1B". A single digit left at the end is ignored.
    for (int edit = first, at = 0; edit < 6 && at + 1 < digits.size(); ++edit, at += 2) {
        if (!IsHexDigit(digits[at]) || !IsHexDigit(digits[at + 1]))
            break;
        pairs << digits.mid(at, 2);
    }
    return pairs;
}

std::array<QString, 6> SplitMac(const QString& text)
{
    std::array<QString, 6> pairs;
    qsizetype at = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            at = text.indexOf(QLatin1Char(':'), at);
            if (at < 0)
                break;
            // Stepping past the colon makes the next search find the following one: for "0A:1B",
            // at goes from 0 to 2 and then 3. Groups that are missing stay empty.
            ++at;
        }
        pairs[static_cast<std::size_t>(i)] = text.mid(at, 2);
    }
    return pairs;
}

}  // namespace loader_rules
