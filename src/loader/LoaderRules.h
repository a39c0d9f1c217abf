#pragma once
// The firmware loader's rules as pure functions: the firmware file scheme
// (types, extensions, versions), the folder scan's choice, the flasher tool
// and its argument lists, the server address choice and the MAC paste.
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace loader_rules {

// File types = rows 0..8 of the file table.
constexpr int kFirmwareTypes = 9;

// A file name that may go into a console command: letters, digits, ".",
// "_", "-" and "+" only, not empty.
bool IsSafeFileName(const QString& name);

// The type a name begins with (compared without regard to case), in the
// order ubl_R, u-boot_R, Linux_uImage_R, fpga_R, jffs2_R, arm_app_R, dsp_R,
// chcu_config, tools.tar.gz; -1 for any other name.
int FirmwareType(const QString& name);
// The text after the last dot, when that dot is not the first character.
QString FirmwareExtension(const QString& name);
// The extension the type expects (the ARM application also takes digits).
bool IsFirmwareExtensionValid(int type, const QString& name);
// The version the name carries; -1 when its length, beginning or a digit
// field does not fit.
int ParseFirmwareVersion(int type, const QString& name);
// The folder scan's choice per row among the names in listing order: per
// type the first valid one, replaced only by a strictly higher version.
// Names that could change a console command are passed over.
std::array<QString, kFirmwareTypes> ChooseFirmwareFiles(const QStringList& names);

// The ARM application's name has, after its last dot, a number from 1 to 49.
bool HasNumberedAppFile(const QString& name);
// A browsed file for a row: rows 2 and 5 check the extension ("bin" and
// "img" pass; row 5 also takes an all-digit one; a path without a dot
// passes), every row the name's characters.
bool IsBrowsedFileAccepted(int row, const QString& path);

// The flasher tool for a U-Boot file: the small-flash tool for an odd
// release up to 4 ("u-boot_R" and its number), the other for anything else.
bool UsesSmallFlashTool(const QString& ubootName);
// The flasher's arguments, each path and the port one argument.
QStringList FlasherArguments(bool ubl, bool uboot, const QString& ublPath, const QString& ubootPath,
                             const QString& port);
QStringList EraseArguments(const QString& port);

// The server address for a repeater address among this computer's IPv4
// addresses: the first sharing three octets, else the last sharing two,
// else current.
QString ChooseServerIp(const QString& repeater, const QStringList& local, const QString& current);

// A pasted MAC text from edit `first` on: ":", "-", "," and "." removed, the
// next two characters per edit while both are hexadecimal digits, up to the
// sixth edit. The pairs for edits first, first + 1, ...
QStringList PasteMacPairs(const QString& text, int first);
// The six pairs of a MAC text: edit i takes the two characters after the
// i-th colon (the first edit the first two).
std::array<QString, 6> SplitMac(const QString& text);

}  // namespace loader_rules
