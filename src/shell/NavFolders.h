#pragma once
// The folders the pages are placed in, by their numbers: the folder rows of
// the navigation trees (EditBar.cpp) and the popups of the radio menu that
// hold pages (MainMenu.cpp). A catalogue row names a folder by one of these
// in each of its places (PAGE_PLACE_DATA, shell/PageRegistry.h); the number
// of a folder is also its place among its parent's entries.

// The portable and mobile trees.
namespace ConvTreeFolder {
inline constexpr int kRoot = 1;
inline constexpr int kGeneralSettings = 2;
inline constexpr int kMessages = 4;
inline constexpr int kKeySettings = 5;
inline constexpr int kSignallingSystems = 8;
inline constexpr int kContacts = 9;
inline constexpr int kChannels = 11;
inline constexpr int kSignalling = 20;
inline constexpr int kDtmf = 52;
inline constexpr int kMdc1200 = 53;
inline constexpr int kTwoTone = 59;
inline constexpr int kFiveTone = 62;
} // namespace ConvTreeFolder

// The trunking tree. The folders of the PDT or digital trunking folder
// (kBasicSettings .. kSystem) hang under whichever of the two is shown.
namespace TrunkTreeFolder {
inline constexpr int kRoot = 1;
inline constexpr int kGeneralSettings = 2;
inline constexpr int kConventionalSettings = 3;
inline constexpr int kMessages = 4;
inline constexpr int kKeySettings = 5;
inline constexpr int kSignallingSystems = 7;
inline constexpr int kContacts = 8;
inline constexpr int kChannels = 10;
inline constexpr int kSignalling = 17;
inline constexpr int kDtmf = 50;
inline constexpr int kMdc1200 = 51;
inline constexpr int kTwoTone = 57;
inline constexpr int kFiveTone = 60;
inline constexpr int kPdtTrunking = 77;
inline constexpr int kDigitalTrunking = 78;
inline constexpr int kBasicSettings = 79;
inline constexpr int kNetwork = 80;
inline constexpr int kScan = 81;
inline constexpr int kDial = 82;
inline constexpr int kTrunkContacts = 83;
inline constexpr int kSystem = 84;
inline constexpr int kMptTrunking = 105;
} // namespace TrunkTreeFolder

// The radio menu: the conventional Edit menu (kConv...), the trunking Edit
// menu (kTrunk..., with the PDT, digital and MPT1327 trunking popups) and
// the Program menu.
namespace MenuFolder {
inline constexpr int kConvEdit = 16;
inline constexpr int kConvGeneralSettings = 17;
inline constexpr int kConvSignalling = 18;
inline constexpr int kConvMessages = 41;
inline constexpr int kConvKeySettings = 47;
inline constexpr int kConvSignallingSystems = 54;
inline constexpr int kConvDtmf = 57;
inline constexpr int kConvMdc1200 = 61;
inline constexpr int kConvTwoTone = 64;
inline constexpr int kConvFiveTone = 67;
inline constexpr int kConvContacts = 77;
inline constexpr int kConvChannels = 84;
inline constexpr int kTrunkEdit = 95;
inline constexpr int kTrunkGeneralSettings = 96;
inline constexpr int kTrunkSignalling = 97;
inline constexpr int kTrunkConventionalSettings = 122;
inline constexpr int kTrunkMessages = 123;
inline constexpr int kTrunkKeySettings = 128;
inline constexpr int kTrunkSignallingSystems = 134;
inline constexpr int kTrunkDtmf = 137;
inline constexpr int kTrunkMdc1200 = 141;
inline constexpr int kTrunkTwoTone = 144;
inline constexpr int kTrunkFiveTone = 147;
inline constexpr int kTrunkContacts = 157;
inline constexpr int kTrunkChannels = 164;
inline constexpr int kPdtTrunking = 174;
inline constexpr int kPdtBasic = 175;
inline constexpr int kPdtNetwork = 187;
inline constexpr int kPdtScan = 189;
inline constexpr int kPdtDialScheme = 194;
inline constexpr int kPdt1343E = 196;
inline constexpr int kPdtTrunkContacts = 201;
inline constexpr int kPdtSystem = 207;
inline constexpr int kDigitalTrunking = 209;
inline constexpr int kDigitalBasic = 210;
inline constexpr int kDigitalNetwork = 222;
inline constexpr int kDigitalScan = 224;
inline constexpr int kDigitalDialScheme = 230;
inline constexpr int kDigital1343E = 232;
inline constexpr int kDigitalTrunkContacts = 237;
inline constexpr int kDigitalSystem = 242;
inline constexpr int kMptTrunking = 244;
inline constexpr int kProgram = 259;
} // namespace MenuFolder
