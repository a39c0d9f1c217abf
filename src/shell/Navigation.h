#pragma once
// What the main menu and the navigation tree are built from: the radio
// selection (model, sub-type, signalling region) and the marker files of the
// program folder, and the commands the navigation sends besides the page
// commands. (InstallNavigation, MainMenu.h, puts the side bar into a main
// frame.)
#include "model/ModelCapabilities.h"
#include "common/PageCommandIds.h"
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct NAV_CONTEXT_DATA
{
    std::u16string model;
    std::uint8_t subType = 0;
    int region = 0;

    // Marker files of the program folder.
    bool adjustMode = false;          // "adjustmode.txt": test mode and tuning
    bool testFreq = false;            // "TestFreq.txt"
    bool temperatureProtect = false;  // "TemperatureProtect.txt"
    bool dda = false;                 // "DDA.txt"
    bool ipConfig = false;            // "IPconfig.txt"
    bool telemetry = false;           // "Telemtry.txt"
    bool tt3Expert = false;           // "TT3ExpertMode.txt"

    bool Is(std::u16string_view name) const { return model == name; }
    bool IsAny(std::initializer_list<std::u16string_view> names) const;
    // The capability row of the model (every feature off for a model without one).
    const MODEL_CAPS_DATA& Caps() const { return ModelCaps::Of(model); }

    bool Portable() const;            // the 13 portable models
    bool Mobile() const;              // the 6 mobile models
    bool Grouped() const { return Portable() || Mobile(); }
    bool Repeater() const;            // "ECX6585"
    bool Conventional() const { return subType < 16; }
    bool Tier3() const { return subType == 50 || subType == 52; }   // digital trunking
    bool Pdt() const { return subType == 18 || subType == 20; }     // PDT trunking
    bool Region2() const { return region == 2; }                     // 5-tone pages
    bool PdtTerminal() const { return Caps().pdtTerminal; }
    // The model keeps its personality page inside the DTMF or 5-tone folder.
    bool PersonalityInSignalling() const { return Caps().personalityInSignalling; }
    // A grouped model without a trunking layout rule of its own (neither the
    // OBR menu page nor its personality pages in the signalling folders).
    bool OtherTrunkModel() const { return Grouped() && !(Caps().obrMenu || PersonalityInSignalling()); }
    // A save of this selection writes the file node ("/2/1"; FileKeepsNode).
    bool Keeps(std::string_view node) const;
};

// The context of the current selection globals and marker files.
NAV_CONTEXT_DATA CurrentNavContext();

// Command ids the navigation sends besides the page commands.
namespace NavCommand {
inline constexpr int kRadioInfo = ID_PAGE_RADIO_INFO;
inline constexpr int kToggleSideBar = 32828;
inline constexpr int kCloseAllWindows = 32778;
inline constexpr int kCascade = 57650;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kUseNetwork = 33735;
} // namespace NavCommand
