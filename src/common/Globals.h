#pragma once
// Program-wide state shared by every layer: the program folder, the radio
// selection and the configuration's modified states.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

class CMainFrame;

// The program folder: the working directory at start-up. Every settings,
// language, marker and temporary file lives here.
extern std::u16string g_AppDir;

// g_AppDir joined with a file name (a name written "\name" elsewhere), using
// the platform's separator. A leading separator in name is ignored.
std::u16string AppFilePath(std::u16string_view name);

// A wide path as the file system takes it (UTF-8 on POSIX).
std::string ToFsPath(std::u16string_view path);

// Radio selection.
extern int g_nRadioKind;                 // 0..2
extern std::u16string g_strRadioModel;   // model name, e.g. QV465
extern std::uint8_t g_byRadioSubType;    // model code; above 15 a trunking model
extern int g_nSignalRegion;              // 2: 5-tone family; otherwise MDC1200 family
extern int g_nRadioFreqNo;               // band index
extern double g_dRadioMinRxFreq;         // band limits in MHz
extern double g_dRadioMaxRxFreq;

// The repeater's model name: selecting it puts the main frame in repeater mode.
inline constexpr char16_t kRepeaterModelName[] = u"ECX6585";

// Path of the configuration file open now; empty for none.
extern std::u16string g_CurrentFilePath;

extern bool g_bConfigModified;
extern bool g_ReadNotSaved;

// 100000 selects the Chinese texts, 200000 the English ones.
extern int g_LangOffset;

// Serialises the worker threads that draw download progress and busy
// animations, and the batch download's re-matching of the radio list.
extern std::mutex g_CommLock;

// The main frame; null until its creation begins.
extern CMainFrame* g_pMainFrame;
