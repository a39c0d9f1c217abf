/*
 * Builds a programmable keys page around one form over the key settings record and moves values
 * between the two. Opening reads the model context, asks the derived class for its rows, builds
 * the controls, loads the record and then calls the derived hook; StoreControls writes the form
 * back. The function lists get their entries from KeyFunctions through closures that carry the
 * context read at opening. Without machine data the controls are still built, but nothing is
 * loaded or stored.
 */
#include "pages/general/KeyButtonPage.h"

#include "common/controls/ComboEntries.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "model/MachineData.h"
#include "pages/base/PageHelpers.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using Form::Lang;
using KeyFunctions::KeyField;
using R = KEY_SETTINGS_DATA;

namespace {

// The picture frame's size.
constexpr int kPictureWidth = 224;
constexpr int kPictureHeight = 445;

// Fills a combo with a key's function list (the form sorts it).
void FillFunctions(QComboBox* combo, const KeyFunctions::KEY_FUNCTION_CONTEXT& context, KeyField key)
{
    // The two lists run in parallel: texts[i] names codes[i], so both must grow together.
    QStringList texts;
    QList<int> codes;
    for (const KeyFunctions::KEY_FUNCTION_ENTRY& e : KeyFunctions::FunctionList(context, key)) {
        texts << Lang(e.textId);
        codes << e.code;
    }
    ComboAppendEntries(combo, texts, codes);
}

// Whether a code is one of the radio's own key functions: offered by some
// key's list of the model, with or without the marker files.
bool RadioKeyFunction(const KeyFunctions::KEY_FUNCTION_CONTEXT& context, std::int64_t code)
{
    // The steps for a missing marker file remove codes, 61 for "DDA.txt" for example. With both
    // flags set those steps are skipped, so a code hidden just because a marker is absent still
    // counts as a radio function.
    KeyFunctions::KEY_FUNCTION_CONTEXT withMarkers = context;
    withMarkers.dda = true;
    withMarkers.audioTest = true;
    // The key loop walks the enumerators by number, so a new KeyField has to lie between these two
    // to be searched.
    for (const KeyFunctions::KEY_FUNCTION_CONTEXT& c : {context, withMarkers})
        for (int k = static_cast<int>(KeyField::TkFunction1); k <= static_cast<int>(KeyField::PFunction2); ++k)
            for (const KeyFunctions::KEY_FUNCTION_ENTRY& e : KeyFunctions::FunctionList(c, static_cast<KeyField>(k)))
                if (e.code == code)
                    return true;
    return false;
}

} // namespace

CKeyButtonPage::CKeyButtonPage(QWidget* parent) : CPageBase(parent) {}

CKeyButtonPage::~CKeyButtonPage() = default;

FORM_FIELD_DATA CKeyButtonPage::FunctionRow(int id, int labelId, int textId, KeyField key, int index, int gridRow,
                                            int pair) const
{
    // The closures below hold copies of m_Context, so it has to be set before a row is made; a
    // later change to it does not reach them.
    return FormRow(FormKind::List, id, textId, FormElement(&R::key_functions, static_cast<std::size_t>(index)))
        .Label(labelId)
        .Sorted()
        // A code the key's list leaves out is kept when it is one of the
        // radio's key functions (another key, or a marker file, offers it);
        // any other code shows the list's first entry and is stored as it.
        .KeepOrRepairUnlisted([context = m_Context](std::int64_t code) { return RadioKeyFunction(context, code); })
        .Fill([context = m_Context, key](QComboBox* combo) { FillFunctions(combo, context, key); })
        .At(gridRow, pair);
}

std::vector<FORM_FIELD_DATA> CKeyButtonPage::TimeRows(int text1, int text2, double maximum2)
{
    using KeyFunctions::kKeyTimeOffset;
    using KeyFunctions::kKeyTimeScale;
    // A record value v shows as 5v + 5 tenths of a second: 0 gives 0.5 s and 9 gives 5.0 s.
    const FORM_NUMBER time1{.minimum = 0.5, .maximum = 5.0, .step = 0.5, .scale = kKeyTimeScale,
                            .offset = kKeyTimeOffset, .decimals = 1};
    FORM_NUMBER time2 = time1;
    // With 8.0 s here the record value can reach 15, as 15 * 5 + 5 = 80 tenths.
    time2.maximum = maximum2;
    return {
        FormRow(FormKind::Spin, kIdTime1, text1, FormMember(&R::long_press_a))
            .Label(kIdTime1Label).SpinId(kIdTime1Spin).Range(time1).Snap().MaxLength(3).At(0, 0),
        FormRow(FormKind::Spin, kIdTime2, text2, FormMember(&R::long_press_b))
            .Label(kIdTime2Label).SpinId(kIdTime2Spin).Range(time2).Snap().MaxLength(3).At(0, 1),
    };
}

void CKeyButtonPage::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavKeys));
    if (g_pMachineData != nullptr)
        AddSnapshotRecord(g_pMachineData->m_Keys);

    auto* group = new QGroupBox(Lang(TextId::NavKeys), this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);
    // Has to come before Rows(), whose function rows copy the context.
    m_Context = KeyFunctions::CurrentContext();
    // Rows() is pure virtual in this class, so it is asked for here and not in the constructor,
    // where the derived override cannot be reached yet.
    m_pForm = std::make_unique<CPageForm<R>>(Rows());
    m_pForm->Build(group, grid);

    m_pPicture = new QWidget(this);
    m_pPicture->setObjectName(QString::number(kIdPicture));
    m_pPicture->setFixedSize(kPictureWidth, kPictureHeight);

    auto* ok = new QPushButton(Lang(TextId::AboutOk), this);
    ok->setObjectName(QString::number(kIdOk));
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    BindHelpButton(help);

    PageHelpers::LayOutKeyPage(this, group, m_pPicture, ok, help);

    if (g_pMachineData != nullptr)
        m_pForm->Load(g_pMachineData->m_Keys);
    // Comes last because a derived hook may read the loaded selections and use m_pPicture, as the
    // portable page does.
    AfterBuild();
}

void CKeyButtonPage::StoreControls()
{
    if (g_pMachineData != nullptr && m_pForm)
        m_pForm->Store(g_pMachineData->m_Keys);
}

std::vector<IFormPage::Bound> CKeyButtonPage::PageForms()
{
    if (!m_pForm || g_pMachineData == nullptr)
        return {};
    // Both pointers are borrowed: the page owns the form, and the record lives in the machine
    // data.
    return {{m_pForm.get(), &g_pMachineData->m_Keys}};
}

QComboBox* CKeyButtonPage::List(int id) const
{
    return Form::Ctl<QComboBox>(this, id);
}

QLineEdit* CKeyButtonPage::Box(int id) const
{
    return Form::Ctl<QLineEdit>(this, id);
}
