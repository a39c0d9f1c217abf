/*
 * Lets the user assign functions to a radio's keys, with one page class serving three layouts
 * chosen by m_Kind. Rows turns the kind, the current model's facts and the radio subtype into form
 * rows; OnInitialUpdate builds the form from them, hides the rows that are bound but not shown,
 * and loads the block picked by Block. StoreControls and PageForms work on that same block, and
 * both do so only with the trunking tables present. The choices in the lists come from copies of
 * the model's facts taken when the rows are made.
 */
#include "pages/pdt/TrunkKeyPage.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsPdt.h"
#include "common/TextIdsShared.h"
#include "common/controls/PictureDraw.h"
#include "model/MachineData.h"
#include "model/ModelCapabilities.h"
#include "pages/base/PageHelpers.h"
#include "pages/base/FormHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using Form::Lang;
using PdtBaseKeyRules::KeyPage;
using PdtBaseKeyRules::KeyRow;

namespace {

constexpr int kPictureWidth = 224;
constexpr int kPictureHeight = 445;

// Indexed by the KeyRow number, as are the two label tables below, so the three must keep one row
// order.
struct KEY_ROW_IDS
{
    int listId;
    int labelId;
};
// TK short, TK long, SK1 short ... SK4 long.
constexpr KEY_ROW_IDS kRowIds[PdtBaseKeyRules::kRowCount] = {
    {2024, 2023}, {2016, 2025}, {1069, 2026}, {2017, 2027}, {2018, 2028},
    {2019, 2029}, {1070, 2033}, {2030, 2034}, {2031, 2035}, {2032, 2036},
};
constexpr int kPortableLabels[PdtBaseKeyRules::kRowCount] = {
    TextId::TrunkKeyTkShort,  TextId::TrunkKeyTkLong,  TextId::TrunkKeySk1Short, TextId::TrunkKeySk1Long,
    TextId::TrunkKeySk2Short, TextId::TrunkKeySk2Long, TextId::TrunkKeySk3Short, TextId::TrunkKeySk3Long,
    TextId::TrunkKeySk4Short, TextId::TrunkKeySk4Long,
};
constexpr int kMobileLabels[PdtBaseKeyRules::kRowCount] = {
    TextId::KeyMobileTk1,    TextId::KeyMobileTk2,    TextId::KeyP1Function1, TextId::KeyP1Function2,
    TextId::KeyP2Function1,  TextId::KeyP2Function2,  TextId::KeyP3Function1, TextId::KeyP3Function2,
    TextId::KeyP4Function1,  TextId::KeyP4Function2,
};

constexpr KeyRow RowAt(int index) { return static_cast<KeyRow>(index); }

// The byte of a row: TK short and long are bytes 1 and 2, the side keys
// bytes 3 to 10.
FORM_BINDING RowBinding(KeyRow row)
{
    if (row == KeyRow::TkShort)
        return FormMember(&TRUNK_KEY_DATA::tk_short);
    if (row == KeyRow::TkLong)
        return FormMember(&TRUNK_KEY_DATA::tk_long);
    // SK1 short is row 2 and gets element 0, SK4 long is row 9 and gets element 7.
    return FormElement(&TRUNK_KEY_DATA::sk_functions, static_cast<std::size_t>(static_cast<int>(row) - 2));
}

// On the MPT page a portable shows SK1 and SK2 only.
bool MptTwoSideKeys()
{
    const MODEL_CAPS_DATA& caps = ModelCaps::Current();
    return caps.kind == ModelKind::Portable && !caps.mptKeysFourRows;
}

} // namespace

CTrunkKeyPage::CTrunkKeyPage(KeyPage kind, QWidget* parent) : CPdtPageBase(parent), m_Kind(kind) {}

CTrunkKeyPage::~CTrunkKeyPage() = default;

int CTrunkKeyPage::ListId(KeyRow row) { return kRowIds[static_cast<int>(row)].listId; }

int CTrunkKeyPage::LabelId(KeyRow row) { return kRowIds[static_cast<int>(row)].labelId; }

bool CTrunkKeyPage::HasRow(KeyRow row) const
{
    // The portable page has no SK3 and SK4 rows.
    return m_Kind != KeyPage::Portable || static_cast<int>(row) < static_cast<int>(KeyRow::Sk3Short);
}

// A row hidden by this test is still built and bound, unlike one HasRow leaves out, which gets no
// control at all.
bool CTrunkKeyPage::RowVisible(KeyRow row) const
{
    if (m_Kind != KeyPage::Mpt)
        return true;
    if (PdtBaseKeyRules::IsTkRow(row))
        return false;
    return !(MptTwoSideKeys() && static_cast<int>(row) >= static_cast<int>(KeyRow::Sk3Short));
}

int CTrunkKeyPage::RowLabelText(KeyRow row) const
{
    const int i = static_cast<int>(row);
    switch (m_Kind) {
    case KeyPage::Portable:
        return kPortableLabels[i];
    case KeyPage::Mobile:
        return kMobileLabels[i];
    case KeyPage::Mpt:
        // TK rows take the mobile texts although the page hides them; the side keys' texts follow
        // how many are shown.
        if (PdtBaseKeyRules::IsTkRow(row))
            return kMobileLabels[i];
        return MptTwoSideKeys() ? kPortableLabels[i] : kMobileLabels[i];
    }
    return 0;
}

// Portable and mobile pages share one block; the MPT page has its own. The pointer leads into the
// global machine data, so the page must not free it, and it is null while there is none.
TRUNK_KEY_DATA* CTrunkKeyPage::Block() const
{
    if (g_pMachineData == nullptr)
        return nullptr;
    if (m_Kind == KeyPage::Mpt)
        return &g_pMachineData->m_MptWork.key_block;
    return &g_pMachineData->m_PdtBaseSettings.keys;
}

std::vector<FORM_FIELD_DATA> CTrunkKeyPage::Rows() const
{
    const FORM_NUMBER longPress{.minimum = PdtBaseKeyRules::kLongPressMinimum,
                                .maximum = PdtBaseKeyRules::kLongPressMaximum,
                                .step = PdtBaseKeyRules::kLongPressStep,
                                .scale = 1,
                                .offset = 0,
                                .decimals = 1};
    std::vector<FORM_FIELD_DATA> rows;
    rows.push_back(FormRow(FormKind::Spin, kIdLongPress, TextId::KeyTime1, FormMember(&TRUNK_KEY_DATA::long_press_time))
                       .Label(kIdLongPressLabel).SpinId(kIdLongPressSpin).Range(longPress).Snap().MaxLength(3)
                       .At(0, 0));
    // Facts, subtype and kind are copied into locals for the Fill functions, which run after this
    // method has returned and so cannot refer to its variables.
    const PdtBaseKeyRules::KEY_MODEL_FACTS facts = PdtBaseKeyRules::FactsOf(ModelCaps::Current());
    const int subType = g_byRadioSubType;
    const KeyPage kind = m_Kind;
    // The codes some row of the page offers on this radio: a stored code
    // another row offers is one of the radio's own choices and is kept; a
    // code no row offers is repaired to its row's first entry.
    std::vector<int> offered;
    // HasRow decides here, not RowVisible, so the codes of hidden rows count as offered too. A
    // code found in several rows is listed more than once, which the search does not mind.
    for (int i = 0; i < PdtBaseKeyRules::kRowCount; ++i)
        if (HasRow(RowAt(i)))
            for (int code : PdtBaseKeyRules::RowCodes(kind, facts, subType, RowAt(i)))
                offered.push_back(code);
    auto offeredSomewhere = [offered](std::int64_t code) {
        return std::find(offered.begin(), offered.end(), code) != offered.end();
    };
    for (int i = 0; i < PdtBaseKeyRules::kRowCount; ++i) {
        const KeyRow row = RowAt(i);
        if (!HasRow(row))
            continue;
        // The long press time has grid row 0 and the lists start below it, two to a line: SK2 long
        // is row 5 and lands at 1 + 5 / 2 = 3, column 1.
        FORM_FIELD_DATA r = FormRow(FormKind::List, ListId(row), RowLabelText(row), RowBinding(row))
                                .Label(LabelId(row))
                                .Sorted()
                                .KeepOrRepairUnlisted(offeredSomewhere)
                                .Fill([kind, facts, subType, row](QComboBox* combo) {
                                    // Each code rides along as the entry's data, so sorting the
                                    // texts does not part a text from its code.
                                    for (int code : PdtBaseKeyRules::RowCodes(kind, facts, subType, row))
                                        combo->addItem(Lang(PdtBaseKeyRules::FunctionTextId(kind, code)), code);
                                })
                                .At(1 + i / 2, i % 2);
        // The MPT page's TK rows are there but never stored: they show every
        // code as stored.
        if (m_Kind == KeyPage::Mpt && PdtBaseKeyRules::IsTkRow(row)) {
            r.ReadOnly().RepairUnlisted(false);
            r.keptChoice = nullptr;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

void CTrunkKeyPage::OnInitialUpdate()
{
    SetCaptionText(TextId::TrunkKeysCaption);
    // Without a block the page is still built, but nothing is snapshotted or loaded.
    if (TRUNK_KEY_DATA* block = Block())
        AddSnapshotRecord(*block);

    auto* group = new QGroupBox(Lang(TextId::NavKeys), this);
    group->setObjectName(QString::number(kIdGroup));
    auto* grid = new QGridLayout(group);
    m_pForm = std::make_unique<CPageForm<TRUNK_KEY_DATA>>(Rows());
    // Build makes the controls, so it has to come before the rows are hidden and the block is
    // loaded.
    m_pForm->Build(group, grid);
    for (int i = 0; i < PdtBaseKeyRules::kRowCount; ++i) {
        const KeyRow row = RowAt(i);
        // HasRow comes first because a row left out of Rows has no control to hide. On the MPT
        // page this hides both TK rows and, with two side keys, SK3 and SK4.
        if (HasRow(row) && !RowVisible(row)) {
            m_pForm->SetRowVisible(ListId(row), false);
            m_pForm->SetRowEnabled(ListId(row), false);
        }
    }

    m_pPicture = new QWidget(this);
    m_pPicture->setObjectName(QString::number(kIdPicture));
    m_pPicture->setFixedSize(kPictureWidth, kPictureHeight);

    QPushButton* ok = MakeCloseButton(kIdClose, TextId::AboutOk);
    auto* help = new QPushButton(Lang(TextId::ButtonHelp), this);
    help->setObjectName(QString::number(kIdHelp));
    BindHelpButton(help);

    PageHelpers::LayOutKeyPage(this, group, m_pPicture, ok, help);

    if (const TRUNK_KEY_DATA* block = Block())
        m_pForm->Load(*block);
    ShowPicture();
}

void CTrunkKeyPage::ShowPicture()
{
    // With the OEM marker, on the mobile page, or for a model without the
    // picture, the frame stays hidden for the life of the page.
    const bool drawn = m_Kind != KeyPage::Mobile && ModelCaps::Current().trunkKeyPicture
                       && !CSettings::FileExists(AppFilePath(u"OEM.txt"));
    if (!drawn) {
        m_pPicture->hide();
        return;
    }
    const std::u16string path = AppFilePath(std::u16string(u"pic/") + kPictureFile);
    // The path is remembered just on success, so it names a picture that was really drawn; a
    // failed draw hides the frame.
    if (DrawPictureFile(m_pPicture, path, 0, 0))
        m_DrawnPicture = path;
    else
        m_pPicture->hide();
}

void CTrunkKeyPage::StoreControls()
{
    TRUNK_KEY_DATA* block = Block();
    if (block == nullptr || !m_pForm || !HasTrunkingTables())
        return;
    m_pForm->Store(*block);
}

std::vector<IFormPage::Bound> CTrunkKeyPage::PageForms()
{
    // Only a configuration with the trunking tables is ever written by the page.
    if (!HasTrunkingTables())
        return {};
    TRUNK_KEY_DATA* block = Block();
    if (!m_pForm || block == nullptr)
        return {};
    // Both pointers are lent: the page keeps the form and the machine data the block, so the
    // answer must not outlive either.
    return {{m_pForm.get(), block}};
}

QComboBox* CTrunkKeyPage::List(KeyRow row) const { return Form::Ctl<QComboBox>(this, ListId(row)); }

QLineEdit* CTrunkKeyPage::LongPressEdit() const { return Form::Ctl<QLineEdit>(this, kIdLongPress); }
