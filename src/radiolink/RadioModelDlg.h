#pragma once
// The radio model selection dialog: the radio kind, the model, the signalling
// sub-type and the frequency band the open configuration is for. Confirming a
// changed choice throws the open configuration away and builds the defaults
// of the new model.
#include <QDialog>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Globals.h"
#include "model/Records.h"

class QComboBox;
class QLabel;
class QPushButton;
struct REPEATER_MODEL_INFO_DATA;

// ---------------------------------------------------------------------------
// Selection state owned by other parts of the program that a model change
// resets or reads.

// Set to 1 by the New command for the time the model dialog runs: OK then
// applies the choice without its unchanged test and without asking.
extern std::uint8_t g_bCreatingNew;
// The encryption page's cache of key texts; emptied by a model change.
extern bool g_bEncryptKeyCacheOk;
extern std::vector<std::u16string> g_EncryptKeyCache;
// Set by the encryption key page while its key list holds masked keys beside
// visible ones; Save and the write to a radio refuse while it is set.
extern bool g_KeysMasked;
// Forgets the key texts and the masked state together: a new configuration
// (opened, read from a radio, or the defaults of another model) starts with
// its keys masked and nothing refused.
void ResetEncryptKeyState();
// The frequency offset text last typed in a channel editor ("%.6f" MHz).
extern std::u16string g_strFrequencyOffset;

// ---------------------------------------------------------------------------
// What the dialog asks of the main window when a changed choice is applied.
// The main frame installs itself with SetModelChangeHost; without a host the
// steps are skipped.
class IModelChangeHost
{
public:
    virtual ~IModelChangeHost() = default;
    // Closes every open page and returns when they are gone.
    virtual void CloseAllPages() = 0;
    // Reloads the repeater document from g_CurrentFilePath.
    virtual void LoadRepeaterConfig() = 0;
    // Stores the repeater model record into the repeater document
    // (RepeaterData::SetModelInfo); the result is not looked at.
    virtual void StoreRepeaterModel(const REPEATER_MODEL_INFO_DATA& info) = 0;
    // Composes the main window's title anew.
    virtual void RefreshTitle() = 0;
    // Rebuilds the navigation tree, then the main menu.
    virtual void RebuildTree() = 0;
    virtual void RebuildMenu() = 0;
};

// Installs the host the dialogs use (null: none); answers the one before.
IModelChangeHost* SetModelChangeHost(IModelChangeHost* host);
IModelChangeHost* ModelChangeHost();

// ---------------------------------------------------------------------------
// Declarative tables of the dialog.

// One model of the catalogue, in list order.
struct RADIO_MODEL_ENTRY_DATA
{
    int kind;                    // 0 portable, 1 mobile, 2 repeater
    const char16_t* displayName; // the entry's text unless a text id or key is given
    int displayTextId;           // a numbered language text as the entry's text; 0: none
    const char* displayKey;      // a keyed language text as the entry's text; null: none
    const char16_t* modelName;   // what g_strRadioModel receives
};

// One signalling sub-type: item data of the sub-type list and its text.
struct RADIO_SUBTYPE_ENTRY_DATA
{
    int value;
    int textId;
};

// One fixed band: item data of the band list, text and limits in MHz.
struct RADIO_BAND_ENTRY_DATA
{
    int index;
    const char16_t* text;
    double lowerMHz;
    double upperMHz;
};

extern const RADIO_MODEL_ENTRY_DATA g_RadioModelCatalogue[];
extern const int g_RadioModelCatalogueCount;
extern const RADIO_SUBTYPE_ENTRY_DATA g_RadioSubTypeTable[6];
extern const RADIO_BAND_ENTRY_DATA g_RadioBandTable[4];


// The text an entry of the catalogue shows.
std::u16string RadioModelDisplayText(const RADIO_MODEL_ENTRY_DATA& entry);
// Display name → model name (QL625J → QL625, CL685J → CL685, text 677 →
// QV465, text 678 → QV467; any other name maps to itself).
std::u16string RadioModelNameFromDisplay(std::u16string_view displayName);
// Model name → display name, the reverse mapping.
std::u16string RadioDisplayNameFromModel(std::u16string_view modelName);

// ---------------------------------------------------------------------------

class CRadioModelDlg : public QDialog
{
    Q_OBJECT

public:
    // Control ids; each control's objectName is its id.
    enum : int
    {
        IDC_OK = 1066,
        IDC_CANCEL = 1005,
        IDC_KIND = 1331,
        IDC_MODEL = 1328,
        IDC_SUBTYPE = 1329,
        IDC_BAND = 1330,
        IDC_CUSTOM_CHECK = 1645,
        IDC_CUSTOM_LIST_A = 1643,
        IDC_CUSTOM_LIST_B = 1644,
        IDC_CUSTOM_LOWER = 1648,
        IDC_CUSTOM_UPPER = 1649,
        IDC_CUSTOM_REFERENCE = 1652,
    };

    // Builds and initialises the dialog (OnInitDialog runs here); the caller
    // runs it modally with exec() and destroys it after.
    explicit CRadioModelDlg(QWidget* parent = nullptr);
    ~CRadioModelDlg() override;

    QComboBox* KindList() const { return m_KindList; }
    QComboBox* ModelList() const { return m_ModelList; }
    QComboBox* SubTypeList() const { return m_SubTypeList; }
    QComboBox* BandList() const { return m_BandList; }

public slots:
    void OnOkButton();
    void OnKindChange();
    void OnModelChange();
    void OnSubTypeChange();
    void OnBandChange();

private:
    bool OnInitDialog();
    void CreateControls();
    // Makes the dialog at least as large as its lists now ask.
    void GrowToLists();
    void InitControls();
    void SelectCurrent();
    void FillModelList();
    void FillSubTypeList(bool withConventional, std::u16string_view modelName);
    void FillFallbackSubTypeList();
    void FillBandList(int subType);
    // The model name of the selected model entry; empty when none.
    std::u16string SelectedModelName() const;
    bool RepeaterKindShown() const;

    QComboBox* m_KindList = nullptr;
    QComboBox* m_ModelList = nullptr;
    QComboBox* m_BandList = nullptr;
    QComboBox* m_SubTypeList = nullptr;
    QLabel* m_KindLabel = nullptr;
    QLabel* m_ModelLabel = nullptr;
    QLabel* m_SubTypeLabel = nullptr;
    QLabel* m_BandLabel = nullptr;
    QPushButton* m_OkButton = nullptr;
    QPushButton* m_CancelButton = nullptr;
    RADIO_INFO_BLOCK_DATA m_RadioInfo{};
};
