/*
 * Defines the program-wide variables with their start values, and builds paths by joining a name
 * to g_AppDir and converting wide paths to UTF-8 for the file system.
 */
#include "common/Globals.h"

#include "common/TextCodec.h"

std::u16string g_AppDir;

std::u16string AppFilePath(std::u16string_view name)
{
    while (!name.empty() && (name.front() == u'\\' || name.front() == u'/'))
        name.remove_prefix(1);
    std::u16string path = g_AppDir;
    // An empty g_AppDir gets no separator, so the result stays relative instead of starting at the
    // root.
    if (!path.empty() && path.back() != u'/')
        path += u'/';
    path += name;
    return path;
}

std::string ToFsPath(std::u16string_view path)
{
    return WideToUtf8(path);
}

int g_nRadioKind = 0;
std::u16string g_strRadioModel;
std::uint8_t g_byRadioSubType = 0;
int g_nSignalRegion = 4;
int g_nRadioFreqNo = 0;
double g_dRadioMinRxFreq = 0.0;
double g_dRadioMaxRxFreq = 0.0;
std::u16string g_CurrentFilePath;
bool g_bConfigModified = false;
bool g_ReadNotSaved = false;
int g_LangOffset = 100000;
CMainFrame* g_pMainFrame = nullptr;
std::mutex g_CommLock;
