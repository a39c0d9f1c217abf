#include "loader/LoaderRules.h"

namespace loader_rules {

namespace {

const char* const kBeginnings[kFirmwareTypes] = {"ubl_R",  "u-boot_R", "Linux_uImage_R", "fpga_R",      "jffs2_R",
                                                 "arm_app_R", "dsp_R",  "chcu_config",    "tools.tar.gz"};
const char* const kExtensions[kFirmwareTypes] = {"bin", "bin", "", "rbf", "img", "", "out", "ini", "gz"};

bool AllDigits(const QString& text)
{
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
        if (name.startsWith(QLatin1String(kBeginnings[type]), Qt::CaseInsensitive))
            return type;
    }
    return -1;
}

QString FirmwareExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1) : QString();
}

bool IsFirmwareExtensionValid(int type, const QString& name)
{
    if (type < 0 || type >= kFirmwareTypes)
        return false;
    const QString ext = FirmwareExtension(name);
    if (ext == QLatin1String(kExtensions[type]))
        return true;
    return type == 5 && AllDigits(ext);
}

int ParseFirmwareVersion(int type, const QString& name)
{
    static const int kLengths[kFirmwareTypes - 1] = {12, 15, 20, 18, 19, 17, 17, 20};
    static const char* const kStarts[kFirmwareTypes - 1] = {"ubl_R",   "u-boot_R",  "Linux_uImage_R", "fpga_R",
                                                            "jffs2_R", "arm_app_R", "dsp_R",          "chcu_config_R"};
    if (type < 0 || type >= kFirmwareTypes - 1 || name.size() != kLengths[type] ||
        !name.startsWith(QLatin1String(kStarts[type]), Qt::CaseInsensitive))
        return -1;
    switch (type) {
    case 0:
        return DigitField(name, 5, 3);
    case 1:
        return DigitField(name, 8, 3);
    case 7:
        return DigitField(name, 13, 3);
    case 2: {
        const int a = DigitField(name, 14, 1);
        const int b = DigitField(name, 16, 1);
        if (a < 0 || b < 0)
            return -1;
        const int v = (10 * a + b) * 100;
        if (v < 1000)
            return v;
        const int c = DigitField(name, 18, 2);
        return c < 0 ? -1 : v + c;
    }
    default: {
        // fpga_R, jffs2_R, arm_app_R, dsp_R: a digit after the R, then three
        // digits four places further on ("R1.00.002").
        const int at = static_cast<int>(std::char_traits<char>::length(kStarts[type]));
        const int a = DigitField(name, at, 1);
        const int b = DigitField(name, at + 5, 3);
        return a < 0 || b < 0 ? -1 : 1000 * a + b;
    }
    }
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
    if (!AllDigits(ext) || ext.size() > 6)
        return false;
    const int n = ext.toInt();
    return n >= 1 && n <= 49;
}

bool IsBrowsedFileAccepted(int row, const QString& path)
{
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
    return row == 5 && AllDigits(ext);
}

bool UsesSmallFlashTool(const QString& ubootName)
{
    if (!ubootName.startsWith(QLatin1String("u-boot_R")))
        return false;
    int n = 0;
    qsizetype at = 8;
    bool any = false;
    while (at < ubootName.size() && ubootName[at].isDigit() && n < 100000) {
        n = n * 10 + ubootName[at++].digitValue();
        any = true;
    }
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
    if (repeater.size() < 7)
        return current;
    const qsizetype last = repeater.lastIndexOf(QLatin1Char('.'));
    if (last < 0)
        return current;
    const QString prefix3 = repeater.left(last + 1);
    const qsizetype before = prefix3.lastIndexOf(QLatin1Char('.'), last - 1);
    const QString prefix2 = before < 0 ? QString() : prefix3.left(before + 1);
    for (const QString& a : local) {
        if (a.startsWith(prefix3))
            return a;
    }
    QString chosen = current;
    if (!prefix2.isEmpty()) {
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
            ++at;
        }
        pairs[static_cast<std::size_t>(i)] = text.mid(at, 2);
    }
    return pairs;
}

}  // namespace loader_rules
