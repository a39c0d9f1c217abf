/*
 * Lets the user pick radio kind, model, sub-type and band for the open configuration and applies
 * the choice to the program-wide selection globals. The constructor builds the controls, loads the
 * present selection from the configuration or the globals, and selects it in the lists. From then
 * on the lists depend on one another in the order kind, model, sub-type, band: a user change
 * refills the lists below it by model group rules. OK compares the choice with the globals, asks
 * for confirmation unless a new configuration is being created, then closes the pages, writes the
 * globals, rebuilds the defaults and has the host refresh the main window. Name mapping between
 * shown text and stored model name is shared by loading and confirming.
 */
#include "radiolink/RadioModelDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsModel.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/DialogFit.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "repeater/RepeaterData.h"

std::uint8_t g_bCreatingNew = 0;
bool g_bEncryptKeyCacheOk = false;
std::vector<std::u16string> g_EncryptKeyCache;
bool g_KeysMasked = false;

void ResetEncryptKeyState()
{
    g_bEncryptKeyCacheOk = false;
    g_EncryptKeyCache.clear();
    g_KeysMasked = false;
}
std::u16string g_strFrequencyOffset = u"0.000000";

namespace {

// Not owned: nothing here deletes the host, so it has to be replaced or set to null before it is
// destroyed.
IModelChangeHost* g_ModelChangeHost = nullptr;

// The length is passed along, so the view needs no closing zero. The result holds its own copy,
// which lets callers pass a temporary string.
QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string U(const QString& text)
{
    return text.toStdU16String();
}

// The comparison is exact and case-sensitive. An empty name is in none of the model groups, so a
// dialog without a selected model ends in the fallback branches of the list rules.
bool InList(std::u16string_view name, std::initializer_list<std::u16string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Model groups of the list rules (model names).
// C: conventional and Tier III sub-types offered.
constexpr std::initializer_list<std::u16string_view> kGroupC = {
    u"QV005", u"QV405", u"QV445", u"QV442", u"QV402", u"QV465", u"QV462",
    u"QV467", u"QV365", u"QL625", u"QL625N", u"CL685", u"CL685N"};
// N: no PDT sub-types.
constexpr std::initializer_list<std::u16string_view> kGroupN = {
    u"QV005", u"QV405", u"QV445", u"QV442", u"QV402", u"QV462", u"CL685", u"CL685N"};
// Known to the sub-type rules besides group C.
constexpr std::initializer_list<std::u16string_view> kGroupKExtra = {u"QV065", u"ZN395Q", u"QL665", u"QL665(E)"};

// Sub-type list filled on opening, by the model of the configuration.
constexpr std::initializer_list<std::u16string_view> kOpenWithoutConventional = {
    u"QV065", u"QV467", u"QV365", u"QL665", u"QL665(E)"};
constexpr std::initializer_list<std::u16string_view> kOpenWithConventional = {
    u"QV005", u"QV405", u"QL625", u"QV445", u"QV442", u"QV402",
    u"QV462", u"QL625N", u"CL685", u"CL685N", u"QV465"};

// Models whose PDT sub-type is selected after a model change (position 3).
constexpr std::initializer_list<std::u16string_view> kPdtFirstModels = {u"QV465", u"QV467", u"QV365"};
// Models with the PDT-only sub-type list.
constexpr std::initializer_list<std::u16string_view> kPdtOnlyModels = {u"QV065", u"QL665", u"QL665(E)"};
// With the "\FreqRange.txt" marker, models opening at "350 - 400 MHz".
constexpr std::initializer_list<std::u16string_view> kBand3Models = {
    u"QV065", u"QV465", u"QV467", u"QV365", u"ZN395Q", u"QL665", u"QL665(E)"};

// Display names that differ from their model names (besides texts 677, 678).
struct NAME_PAIR
{
    std::u16string_view display;
    std::u16string_view model;
};
// Searched in both directions, so each display name and each model name may appear once at most.
// "QL625J" is stored as "QL625", and "QL625" is shown as "QL625J".
constexpr NAME_PAIR kRenamed[] = {{u"QL625J", u"QL625"}, {u"CL685J", u"CL685"}};

std::u16string RepeaterKeyText(const char* key)
{
    char16_t buffer[64] = {};
    if (GetLangTextByKey(key, buffer, 64) && buffer[0] != 0)
        return buffer;
    // A key without text shows its own name.
    std::u16string name;
    // Raises the ASCII letters a to z and leaves other characters as they are: "qx325" becomes
    // "QX325".
    for (const char* p = key; *p != 0; ++p)
        name.push_back(static_cast<char16_t>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p));
    return name;
}

// The limit of capacity - 1 keeps the last element for the closing zero. The capacity must not be
// 0, because the unsigned subtraction would wrap to a huge limit.
void CopyName(char16_t* target, std::size_t capacity, std::u16string_view name)
{
    fixed_text::Write(target, capacity, name, fixed_text::Pad::Zeros, capacity - 1);
}

} // namespace

IModelChangeHost* SetModelChangeHost(IModelChangeHost* host)
{
    IModelChangeHost* previous = g_ModelChangeHost;
    g_ModelChangeHost = host;
    return previous;
}

IModelChangeHost* ModelChangeHost()
{
    return g_ModelChangeHost;
}

// Order matters for the repeater entries: they share one model name and are told apart by their
// row, 0 to 2, which is what g_nSignalRegion holds for a repeater. The key choice in OnInitDialog
// follows the same order. An entry whose displayName is null needs a text id or a key, since
// RadioModelDisplayText would otherwise build a string from a null pointer.
const RADIO_MODEL_ENTRY_DATA g_RadioModelCatalogue[] = {
    {0, u"QV365", 0, nullptr, u"QV365"},
    {0, u"QV005", 0, nullptr, u"QV005"},
    {0, u"QV065", 0, nullptr, u"QV065"},
    {0, u"QV435", 0, nullptr, u"QV435"},
    {0, u"QV405", 0, nullptr, u"QV405"},
    {0, u"QV402", 0, nullptr, u"QV402"},
    {0, nullptr, TextId::ModelNameQV465, nullptr, u"QV465"},
    {0, nullptr, TextId::ModelNameQV467, nullptr, u"QV467"},
    {0, u"QV465Id", 0, nullptr, u"QV465Id"},
    {0, u"QV462Id", 0, nullptr, u"QV462Id"},
    {0, u"QV445", 0, nullptr, u"QV445"},
    {0, u"QV442", 0, nullptr, u"QV442"},
    {0, u"ZN395Q", 0, nullptr, u"ZN395Q"},
    {1, u"QL625J", 0, nullptr, u"QL625"},
    {1, u"QL625N", 0, nullptr, u"QL625N"},
    {1, u"CL685J", 0, nullptr, u"CL685"},
    {1, u"CL685N", 0, nullptr, u"CL685N"},
    {1, u"QL665", 0, nullptr, u"QL665"},
    {1, u"QL665(E)", 0, nullptr, u"QL665(E)"},
    {2, nullptr, 0, "qx325", kRepeaterModelName},
    {2, nullptr, 0, "cx625", kRepeaterModelName},
    {2, nullptr, 0, "qx355", kRepeaterModelName},
};
const int g_RadioModelCatalogueCount = static_cast<int>(std::size(g_RadioModelCatalogue));

// The row order counts as well as the values: in the unreduced list position 3 is value 20, which
// OnModelChange selects by position. The low four bits of a value become the signal region on OK.
const RADIO_SUBTYPE_ENTRY_DATA g_RadioSubTypeTable[6] = {
    {2, TextId::SubTypeDmrTone},   {4, TextId::SubTypeDmrMdc},     {18, TextId::SubTypePdtTone},
    {20, TextId::SubTypePdtMdc},   {50, TextId::SubTypeTier3Tone}, {52, TextId::SubTypeTier3Mdc},
};

// Each index equals its row. FillBandList relies on this when the marker file is present, because
// it then selects by position instead of by item data.
const RADIO_BAND_ENTRY_DATA g_RadioBandTable[4] = {
    {0, u"136 - 174 MHz", 136.0, 174.0},
    {1, u"400 - 470 MHz", 400.0, 470.0},
    {2, u"450 - 520 MHz", 450.0, 520.0},
    {3, u"350 - 400 MHz", 350.0, 400.0},
};

// A text id takes precedence over a key, and a key over the fixed name.
std::u16string RadioModelDisplayText(const RADIO_MODEL_ENTRY_DATA& entry)
{
    if (entry.displayTextId != 0)
        return CLangText::GetLangString(entry.displayTextId);
    if (entry.displayKey != nullptr)
        return RepeaterKeyText(entry.displayKey);
    return entry.displayName;
}

// The two language texts are looked up at the time of the call, so a display name is recognised
// when it is in the language now in use.
std::u16string RadioModelNameFromDisplay(std::u16string_view displayName)
{
    for (const NAME_PAIR& pair : kRenamed) {
        if (displayName == pair.display)
            return std::u16string(pair.model);
    }
    // Guards against a language text that is itself empty: without the test, an empty name would
    // equal it and turn into a real model.
    if (!displayName.empty()) {
        if (displayName == CLangText::GetLangString(TextId::ModelNameQV465))
            return u"QV465";
        if (displayName == CLangText::GetLangString(TextId::ModelNameQV467))
            return u"QV467";
    }
    return std::u16string(displayName);
}

// Whole names are compared, so "CL685" becomes "CL685J" while "CL685N" passes through unchanged.
std::u16string RadioDisplayNameFromModel(std::u16string_view modelName)
{
    for (const NAME_PAIR& pair : kRenamed) {
        if (modelName == pair.model)
            return std::u16string(pair.display);
    }
    if (modelName == u"QV465")
        return CLangText::GetLangString(TextId::ModelNameQV465);
    if (modelName == u"QV467")
        return CLangText::GetLangString(TextId::ModelNameQV467);
    return std::u16string(modelName);
}

// ---------------------------------------------------------------------------

CRadioModelDlg::CRadioModelDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    CreateControls();
    OnInitDialog();
}

CRadioModelDlg::~CRadioModelDlg() = default;

// Has to run before OnInitDialog, which uses the list, label and button pointers set here. The
// lists stay empty at this stage.
void CRadioModelDlg::CreateControls()
{
    // A list is as wide as its longest entry whenever its entries change:
    // opened in repeater mode, the sub-type list first holds the short
    // repeater entries and later the radio ones ("PDT/MDC1200/DTMF").
    auto makeCombo = [this](int id) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(id));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return combo;
    };
    m_KindList = makeCombo(IDC_KIND);
    m_ModelList = makeCombo(IDC_MODEL);
    m_SubTypeList = makeCombo(IDC_SUBTYPE);
    m_BandList = makeCombo(IDC_BAND);
    m_KindLabel = new QLabel(this);
    m_ModelLabel = new QLabel(this);
    m_SubTypeLabel = new QLabel(this);
    m_BandLabel = new QLabel(this);
    m_OkButton = new QPushButton(this);
    m_OkButton->setObjectName(QString::number(IDC_OK));
    m_OkButton->setDefault(true);
    m_CancelButton = new QPushButton(this);
    m_CancelButton->setObjectName(QString::number(IDC_CANCEL));

    auto* grid = new QGridLayout;
    grid->addWidget(m_KindLabel, 0, 0);
    grid->addWidget(m_KindList, 0, 1);
    grid->addWidget(m_ModelLabel, 1, 0);
    grid->addWidget(m_ModelList, 1, 1);
    grid->addWidget(m_SubTypeLabel, 2, 0);
    grid->addWidget(m_SubTypeList, 2, 1);
    grid->addWidget(m_BandLabel, 3, 0);
    grid->addWidget(m_BandList, 3, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_OkButton);
    buttons->addWidget(m_CancelButton);

    auto* layout = new QVBoxLayout(this);
    // Nothing in it could use more room: the window keeps the size of its
    // lists (the window system draws no resize handle along its edge).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The custom-band group: kept hidden, no band entry selects it.
    auto hide = [this](QWidget* widget, int id) {
        widget->setObjectName(QString::number(id));
        widget->setVisible(false);
    };
    // These widgets belong to the dialog but to no layout. They are hidden explicitly because
    // child widgets otherwise appear together with their parent.
    hide(new QCheckBox(this), IDC_CUSTOM_CHECK);
    hide(new QComboBox(this), IDC_CUSTOM_LIST_A);
    hide(new QComboBox(this), IDC_CUSTOM_LIST_B);
    hide(new QLineEdit(this), IDC_CUSTOM_LOWER);
    hide(new QLineEdit(this), IDC_CUSTOM_UPPER);
    hide(new QLineEdit(this), IDC_CUSTOM_REFERENCE);

    // The dialog grows with its lists: an entry longer than those before
    // widens it, so every entry shows whole.
    for (QComboBox* combo : {m_KindList, m_ModelList, m_SubTypeList, m_BandList})
        connect(combo->model(), &QAbstractItemModel::rowsInserted, this, [this] { GrowToLists(); });

    // Selection changes made by the user (not the dialog's own fills).
    connect(m_KindList, &QComboBox::activated, this, &CRadioModelDlg::OnKindChange);
    connect(m_ModelList, &QComboBox::activated, this, &CRadioModelDlg::OnModelChange);
    connect(m_SubTypeList, &QComboBox::activated, this, &CRadioModelDlg::OnSubTypeChange);
    connect(m_BandList, &QComboBox::activated, this, &CRadioModelDlg::OnBandChange);
    connect(m_OkButton, &QPushButton::clicked, this, &CRadioModelDlg::OnOkButton);
    connect(m_CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs after rows are inserted into one of the four lists. The layout is activated first so that
// the size hint reflects the new entries. The larger value is taken for width and height
// separately: a size of 300 x 200 with a hint of 340 x 180 asks for 340 x 200.
void CRadioModelDlg::GrowToLists()
{
    if (QLayout* grid = layout())
        grid->activate();
    const QSize wanted = size().expandedTo(sizeHint());
    if (wanted != size())
        resize(wanted);
}

// Fills the lists' texts first, then puts together m_RadioInfo as the record of what is selected
// now, and finally lets SelectCurrent show it. The record comes from the globals for a repeater,
// from the configuration object for a radio, and from the globals again when there is no such
// object.
bool CRadioModelDlg::OnInitDialog()
{
    SetFontForChildren(this);
    InitControls();
    setWindowTitle(LangQString(TextId::ModelDlgCaption));

    std::memset(&m_RadioInfo, 0, sizeof(m_RadioInfo));
    if (g_nRadioKind == 2) {
        m_RadioInfo.radio_kind = 2;
        m_RadioInfo.signal_region = static_cast<std::uint8_t>(g_nSignalRegion);
        // Region 0 gives the first repeater, 1 the second and any other value the third, in
        // catalogue order.
        const char* key = g_nSignalRegion == 0 ? "qx325" : g_nSignalRegion == 1 ? "cx625" : "qx355";
        CopyName(m_RadioInfo.model_name, std::size(m_RadioInfo.model_name), RepeaterKeyText(key));
        // The record holds whole MHz; the conversion drops any fraction, so 136.0 is stored as
        // 136.
        m_RadioInfo.band_lower = static_cast<std::uint16_t>(g_dRadioMinRxFreq);
        m_RadioInfo.band_upper = static_cast<std::uint16_t>(g_dRadioMaxRxFreq);
        m_RadioInfo.band_index = static_cast<std::uint8_t>(g_nRadioFreqNo);
    } else if (g_pMachineData != nullptr) {
        // Works on a copy, so the configuration's own record stays untouched while the user tries
        // out choices.
        m_RadioInfo = g_pMachineData->m_RadioInfo;
    } else {
        // No configuration object: the selection globals stand in for it.
        m_RadioInfo.radio_kind = static_cast<std::uint8_t>(g_nRadioKind);
        m_RadioInfo.signal_region = static_cast<std::uint8_t>(g_nSignalRegion);
        CopyName(m_RadioInfo.model_name, std::size(m_RadioInfo.model_name), g_strRadioModel);
        m_RadioInfo.band_index = static_cast<std::uint8_t>(g_nRadioFreqNo);
    }

    SelectCurrent();
    SetFontForChildren(this);
    return true;
}

// Fills the sub-type list for the model in g_strRadioModel but selects nothing; SelectCurrent does
// that later by item data. Opening uses its own model groups, which are not the ones OnModelChange
// goes by.
void CRadioModelDlg::InitControls()
{
    m_OkButton->setText(LangQString(TextId::ButtonOk));
    m_CancelButton->setText(LangQString(TextId::ButtonCancel));
    m_KindLabel->setText(LangQString(TextId::ModelDlgKindLabel));
    m_ModelLabel->setText(LangQString(TextId::ModelDlgModelLabel));
    m_SubTypeLabel->setText(LangQString(TextId::ModelDlgSubTypeLabel));
    m_BandLabel->setText(LangQString(TextId::ModelDlgBandLabel));
    ComboFillFromLangList(m_KindList, TextId::ModelKindList);

    const std::u16string& model = g_strRadioModel;
    if (InList(model, kOpenWithoutConventional)) {
        FillSubTypeList(false, model);
    } else if (InList(model, kOpenWithConventional)) {
        FillSubTypeList(true, model);
    } else if (model == u"ZN395Q") {
        m_SubTypeList->clear();
        m_SubTypeList->addItem(QStringLiteral("DMR/MDC1200/DTMF"), 4);
        m_SubTypeList->addItem(QStringLiteral("PDT/MDC1200/DTMF"), 20);
    } else {
        FillFallbackSubTypeList();
    }
}

// The order of steps is fixed by what each one reads: FillModelList needs the selected kind,
// FillBandList needs the selected model, and the band can be selected once its list is filled.
// Setting selections in code does not emit the activated signal, so none of the change slots run
// here.
void CRadioModelDlg::SelectCurrent()
{
    ComboSelectByData(m_KindList, m_RadioInfo.radio_kind);
    FillModelList();
    if (m_RadioInfo.radio_kind == 2) {
        // A region outside the list leaves no model selected: with three repeaters, 0 to 2 pick a
        // row and 4 gives -1.
        m_ModelList->setCurrentIndex(g_nSignalRegion >= 0 && g_nSignalRegion < m_ModelList->count() ? g_nSignalRegion
                                                                                                   : -1);
    } else {
        const std::u16string_view stored = fixed_text::View(m_RadioInfo.model_name, fixed_text::End::ZeroOrFree);
        const std::u16string display = RadioDisplayNameFromModel(stored);
        // Exact text, ignoring case; no such entry: no model selected.
        m_ModelList->setCurrentIndex(display.empty() ? -1 : m_ModelList->findText(Q(display), Qt::MatchFixedString));
    }
    // Takes the sub-type from the global because the sub-type list gets its selection in the next
    // step.
    FillBandList(g_byRadioSubType);
    ComboSelectByData(m_SubTypeList, g_byRadioSubType);
    g_nSignalRegion = m_RadioInfo.signal_region;
    ComboSelectByData(m_BandList, m_RadioInfo.band_index);
    // OK compares the chosen band with this global. Bringing it in line with the record here lets
    // an untouched dialog count as unchanged.
    g_nRadioFreqNo = m_RadioInfo.band_index;
}

// Lists the catalogue entries of the selected kind and preselects the first. The sub-type list is
// enabled up front and disabled again for repeaters, so switching back from a repeater to a radio
// makes it usable again.
void CRadioModelDlg::FillModelList()
{
    m_ModelList->clear();
    m_SubTypeList->setEnabled(true);
    const int kind = ComboGetSelData(m_KindList);
    for (int i = 0; i < g_RadioModelCatalogueCount; ++i) {
        if (g_RadioModelCatalogue[i].kind == kind)
            m_ModelList->addItem(Q(RadioModelDisplayText(g_RadioModelCatalogue[i])));
    }
    if (kind == 2)
        m_SubTypeList->setEnabled(false);
    if (m_ModelList->count() > 0)
        m_ModelList->setCurrentIndex(0);
}

// Starts from all six sub-types and removes what the rules exclude. QV005 with conventional keeps
// 2, 4, 50 and 52, as it is in groups C and N; QV065 without conventional keeps 18 and 20, as it
// is in neither; QV465 with conventional keeps all six.
void CRadioModelDlg::FillSubTypeList(bool withConventional, std::u16string_view modelName)
{
    m_SubTypeList->clear();
    for (const RADIO_SUBTYPE_ENTRY_DATA& entry : g_RadioSubTypeTable)
        m_SubTypeList->addItem(LangQString(entry.textId), entry.value);
    if (!withConventional) {
        ComboDeleteByData(m_SubTypeList, 2);
        ComboDeleteByData(m_SubTypeList, 4);
    }
    if (InList(modelName, kGroupN)) {
        ComboDeleteByData(m_SubTypeList, 18);
        ComboDeleteByData(m_SubTypeList, 20);
    }
    if (!InList(modelName, kGroupC)) {
        ComboDeleteByData(m_SubTypeList, 50);
        ComboDeleteByData(m_SubTypeList, 52);
    }
}

void CRadioModelDlg::FillFallbackSubTypeList()
{
    m_SubTypeList->clear();
    ComboFillFromLangList(m_SubTypeList, TextId::ModelFallbackSubTypes);
    // Positions are removed from the highest down, so a removal does not shift those still to
    // come. Of a list with four entries, the one at position 2 remains.
    for (int position : {3, 1, 0}) {
        if (position < m_SubTypeList->count())
            m_SubTypeList->removeItem(position);
    }
}

// Offers the bands the selected model allows and selects a default. The model must be selected
// beforehand; the sub-type is passed in because for some models it decides the list.
void CRadioModelDlg::FillBandList(int subType)
{
    const std::u16string model = SelectedModelName();
    m_BandList->clear();
    for (const RADIO_BAND_ENTRY_DATA& band : g_RadioBandTable)
        m_BandList->addItem(Q(band.text), band.index);

    // The marker file lifts the restrictions: all four bands stay on offer and the model decides
    // just the preselected one.
    if (CSettings::FileExists(AppFilePath(u"FreqRange.txt"))) {
        m_BandList->setCurrentIndex(InList(model, kBand3Models) ? 3 : 1);
        return;
    }
    // Leaves "350 - 400 MHz" as the sole entry. QV465 with sub-type 20 ends up here, while QV465
    // with sub-type 4 takes the next branch and keeps all four bands with 400 - 470 MHz selected.
    if (InList(model, kPdtOnlyModels) || (InList(model, kPdtFirstModels) && (subType == 18 || subType == 20))) {
        for (int index : {0, 1, 2})
            ComboDeleteByData(m_BandList, index);
        ComboSelectByData(m_BandList, 3);
    } else if (InList(model, kPdtFirstModels)) {
        ComboSelectByData(m_BandList, 1);
    } else if (model == u"ZN395Q") {
        ComboDeleteByData(m_BandList, 2);
        ComboSelectByData(m_BandList, 3);
    } else if (model == u"QV465Id" || model == u"QV462Id") {
        ComboDeleteByData(m_BandList, 3);
        ComboDeleteByData(m_BandList, 2);
        ComboSelectByData(m_BandList, 1);
    } else {
        // Repeaters arrive here because their display names are in none of the groups. They keep
        // the 350 - 400 MHz band, which other models in this branch lose.
        if (!RepeaterKindShown())
            ComboDeleteByData(m_BandList, 3);
        ComboSelectByData(m_BandList, 1);
    }
}

std::u16string CRadioModelDlg::SelectedModelName() const
{
    if (m_ModelList->currentIndex() < 0)
        return {};
    return RadioModelNameFromDisplay(U(m_ModelList->currentText()));
}

bool CRadioModelDlg::RepeaterKindShown() const
{
    return ComboGetSelData(m_KindList) == 2;
}

// FillModelList selects the first model in code, which does not emit activated, so the model step
// is called directly to bring the sub-type and band lists up to date.
void CRadioModelDlg::OnKindChange()
{
    FillModelList();
    OnModelChange();
}

// Refills the sub-types for the new model, then the bands, in that order because the band rules
// look at the selected sub-type. Choosing QV465 selects sub-type 20 and so leaves one band.
void CRadioModelDlg::OnModelChange()
{
    const std::u16string model = SelectedModelName();
    if (InList(model, kGroupC)) {
        FillSubTypeList(true, model);
        // Position 3 holds value 20, because the models concerned are in group C and not in group
        // N and so get the full list of six.
        m_SubTypeList->setCurrentIndex(InList(model, kPdtFirstModels) ? 3 : 0);
    } else if (model == u"ZN395Q") {
        m_SubTypeList->clear();
        m_SubTypeList->addItem(LangQString(TextId::SubTypeZnDmrMdc), 4);
        m_SubTypeList->addItem(LangQString(TextId::SubTypeZnPdtMdc), 20);
        m_SubTypeList->setCurrentIndex(0);
    } else if (InList(model, kGroupKExtra)) {
        FillSubTypeList(false, model);
        m_SubTypeList->setCurrentIndex(0);
    } else {
        FillFallbackSubTypeList();
        m_SubTypeList->setCurrentIndex(m_SubTypeList->count() > 0 ? 0 : -1);
    }
    FillBandList(ComboGetSelData(m_SubTypeList));
}

void CRadioModelDlg::OnSubTypeChange()
{
    const std::u16string display = U(m_ModelList->currentText());
    const int subType = ComboGetSelData(m_SubTypeList);
    if ((display == u"QV465Id" || display == u"QV462Id") && subType > 15) {
        // Their list has no "350 - 400 MHz" entry: the selection stays.
        if (m_BandList->count() > 3)
            m_BandList->setCurrentIndex(3);
    } else if (m_ModelList->currentIndex() >= 0 &&
               (display == CLangText::GetLangString(TextId::ModelNameQV465) ||
                display == CLangText::GetLangString(TextId::ModelNameQV467))) {
        // For these two models sub-types 18 and 20 allow a single band and the others allow four,
        // so the list is built anew. This also replaces the band the user had chosen with the
        // default.
        FillBandList(subType);
    }
}

// The band is read when OK is pressed and no other list depends on it, so there is nothing to
// update.
void CRadioModelDlg::OnBandChange()
{
}

// Nothing is changed until the unchanged test and the question are passed; both early exits end
// the dialog as rejected. After that the order matters: pages close before the data under them is
// replaced, the globals are set before the defaults are built, and the window is refreshed last.
void CRadioModelDlg::OnOkButton()
{
    const int kind = ComboGetSelData(m_KindList);
    // An empty list keeps what the selection holds.
    const int selSubType = ComboGetSelData(m_SubTypeList);
    const int subType = selSubType >= 0 ? selSubType : g_byRadioSubType;
    const int selBand = ComboGetSelData(m_BandList);
    const int band = selBand >= 0 ? selBand : g_nRadioFreqNo;
    std::u16string model;
    if (kind == 2)
        model = kRepeaterModelName;
    else if (m_ModelList->currentIndex() >= 0)
        model = SelectedModelName();
    else
        model = g_strRadioModel;  // a model not in the list stays the model

    if (g_bCreatingNew == 0) {
        if (subType == g_byRadioSubType && band == g_nRadioFreqNo && kind == g_nRadioKind &&
            model == g_strRadioModel) {
            reject();
            return;
        }
        PromptMessage question;
        question.text = LangQString(TextId::ModelChangeConfirm);
        question.caption = LangQString(TextId::ConfirmCaption);
        question.buttons = PromptButtons::YesNo;
        question.icon = PromptIcon::Question;
        question.defaultButton = 1;
        question.parent = this;
        // Any answer other than Yes, including closing the question, leaves the configuration as
        // it is.
        if (UserPrompts().Message(question) != PromptResult::Yes) {
            reject();
            return;
        }
    }

    IModelChangeHost* host = g_ModelChangeHost;
    if (host != nullptr)
        host->CloseAllPages();

    g_byRadioSubType = static_cast<std::uint8_t>(subType);
    g_nRadioFreqNo = band;
    // A repeater stores its row, with no selection counted as 0. A radio stores the low four bits
    // of its sub-type: 18 and 50 both give 2, 20 and 52 both give 4.
    g_nSignalRegion = kind == 2 ? std::max(0, m_ModelList->currentIndex()) : (subType & 0x0F);
    g_strRadioModel = model;
    g_nRadioKind = kind;
    // A band number that is not in the table leaves the previous frequency limits in place.
    for (const RADIO_BAND_ENTRY_DATA& entry : g_RadioBandTable) {
        if (entry.index == band) {
            g_dRadioMinRxFreq = entry.lowerMHz;
            g_dRadioMaxRxFreq = entry.upperMHz;
        }
    }
    g_nRadioInfoValue = 49950000;
    g_nRadioInfoFlagA = 0;
    g_nRadioInfoFlagB = 0;
    g_nRadioInfoFlagC = 0;

    if (g_strRadioModel == kRepeaterModelName) {
        // The host loads from g_CurrentFilePath, so for a new configuration the path is emptied
        // before the load; otherwise the current file is read again. The model record is stored
        // after loading so that the load cannot replace it.
        if (g_bCreatingNew != 0)
            g_CurrentFilePath.clear();
        if (host != nullptr)
            host->LoadRepeaterConfig();
        REPEATER_MODEL_INFO_DATA info;
        std::memset(&info, 0, sizeof(info));
        info.type = g_nRadioKind;
        info.subtype = g_nSignalRegion;
        CopyName(info.model, std::size(info.model), g_strRadioModel);
        info.freqno = g_nRadioFreqNo;
        // Converts MHz to whole Hz. The cast cuts off decimals, and the added half hertz keeps a
        // product that falls just below a whole number from losing one: 136.0 gives 136000000.5
        // and is stored as 136000000.
        info.freqmin = static_cast<std::uint32_t>((g_dRadioMinRxFreq + 0.0000005) * 1000000.0);
        info.freqmax = static_cast<std::uint32_t>((g_dRadioMaxRxFreq + 0.0000005) * 1000000.0);
        if (host != nullptr)
            host->StoreRepeaterModel(info);
    }

    if (g_pMachineData != nullptr)
        g_pMachineData->SetDefaults();

    g_bConfigModified = false;
    g_ReadNotSaved = false;
    ResetEncryptKeyState();
    // Cleared after the repeater load above, which still needs the path. From here on the new
    // defaults belong to no file.
    g_CurrentFilePath.clear();
    g_strFrequencyOffset = u"0.000000";

    if (host != nullptr) {
        host->RefreshTitle();
        host->RebuildTree();
        host->RebuildMenu();
    }
    // Ends exec() with the accepted result, which tells the caller that the choice was applied.
    accept();
}
