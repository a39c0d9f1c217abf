/*
 * Edits the 5-tone decode definitions one record at a time. Most fields are form rows with a
 * binding to the record, but the three code texts are separate edit boxes that AfterLoad fills and
 * AfterStore writes back, with m_LoadedCodes as the state between them. The chosen code count and
 * the number of symbols in each code decide which position boxes can be ticked. CodeLayout applies
 * both rules to all three codes, and UpdatePositionBoxes applies them to one code whenever its
 * text changes.
 */
#include "pages/signalling/5TDecodeDefineFrm.h"
#include "common/TextIdsShared.h"

#include "model/ModelChanges.h"
#include "common/LangText.h"
#include "common/TextIdsSignalling.h"
#include "common/controls/DtmfEdit.h"
#include "common/controls/SubSpin.h"
#include "model/MachineData.h"
#include "pages/base/FormRepair.h"
#include "pages/signalling/FiveToneRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using Form::Lang;

namespace {

using K = FormKind;
using D = FIVE_TONE_DECODE_DEF_DATA;

// Systems are stored by index from 0 but shown from 1: index 2 reads as number 3 and has item data
// 2. Systems not in use are skipped, so an item's place in the list says nothing about its index.
void FillSystems(QComboBox* combo)
{
    const CMachineData& md = *g_pMachineData;
    for (int i = 0; i < FiveToneRules::kSystems; ++i)
        if (md.m_FiveToneSystems[i].unusedFlag == 0)
            combo->addItem(Lang(TextId::FiveToneSystemItem) + QString::number(i + 1), i);
}

// Here the stored value is the index plus one, because 0 is taken by the none entry: index 4 is
// shown as 5 and stored as 5.
void FillAutoAcks(QComboBox* combo)
{
    combo->addItem(Lang(TextId::FiveToneDecodeNoneItem), 0);
    const CMachineData& md = *g_pMachineData;
    for (int i = 0; i < FiveToneRules::kAutoAcks; ++i)
        if (md.m_FiveToneAutoAck[i].unusedFlag == 0)
            combo->addItem(Lang(TextId::FiveToneDecodeAckItem) + QString::number(i + 1), i + 1);
}

void FillResponses(QComboBox* combo)
{
    ComboFillFromLangList(combo, TextId::FiveToneDecodeResponseList);
    // Both entries are looked up by their item data, so removing the first does not disturb the
    // search for the second.
    for (int data : {10, 7}) {
        const int at = combo->findData(data);
        if (at >= 0)
            combo->removeItem(at);
    }
}

// The none entry, then 1 .. 32.
void FillNumbers(QComboBox* combo)
{
    combo->addItem(Lang(TextId::FiveToneDecodeNoneItem), 0);
    for (int n = 1; n <= 32; ++n)
        combo->addItem(QString::number(n), n);
}

// The time: the none text for 0, else the value in ms (units of 10 ms).
QString TimeChoiceText(int value)
{
    return value == 0 ? Lang(TextId::FiveToneDecodeNoneItem) : QString::number(value * FiveToneRules::kTimeChoiceStepMs);
}

// Goes through text both ways. Reading and writing use the same none text in the current language,
// so the text shown for 0 is also the one SnapTimeChoice is given to compare with.
FORM_BINDING TimeChoiceBinding()
{
    return FormTextGetSet<D>([](const D& d) { return TimeChoiceText(d.timeChoice); },
                             [](D& d, const QString& text) {
                                 d.timeChoice = static_cast<std::uint8_t>(
                                     FiveToneRules::SnapTimeChoice(text, Lang(TextId::FiveToneDecodeNoneItem)));
                             });
}

// Code and position are captured by value because the binding is used long after this call. Each
// position has a whole byte of its own, not a bit.
FORM_BINDING PositionFlag(int code, int position)
{
    return FormGetSet<D>([code, position](const D& d) { return static_cast<std::int64_t>(d.positionFlags[code][position]); },
                         [code, position](D& d, std::int64_t v) { d.positionFlags[code][position] = static_cast<std::uint8_t>(v); });
}

} // namespace

C5TDecodeDefineFrm::C5TDecodeDefineFrm(QWidget* parent)
    : CFiveTonePageBase(parent)
{
    setObjectName(QStringLiteral("C5TDecodeDefineFrm"));
}

C5TDecodeDefineFrm::~C5TDecodeDefineFrm() = default;

std::vector<FORM_FIELD_DATA> C5TDecodeDefineFrm::FormRows()
{
    std::vector<FORM_FIELD_DATA> rows = {
        FormRow(K::List, kIdCodeCount, TextId::FiveToneDecodeCodeCount, FormMember(&D::codeCount))
            .Label(1623).Entries({{0, "1", 0}, {0, "2", 1}, {0, "3", 2}}).At(0, 0),
        FormRow(K::List, kIdSystem, TextId::FiveToneDecodeSystem, FormMember(&D::system)).Label(1625).Fill(FillSystems).At(0, 1),
        FormRow(K::List, kIdListChoice1, TextId::FiveToneDecodeResponse, FormMember(&D::listChoice1))
            .Label(1605).Fill(FillResponses).At(1, 0),
        FormRow(K::List, kIdAutoAck1, TextId::NavAutoAcknowledge, FormMember(&D::autoAck1)).Label(1642).Fill(FillAutoAcks).At(2, 0),
        FormRow(K::List, kIdAutoAck2, TextId::FiveToneDecodeAck2, FormMember(&D::autoAck2)).Label(1644).Fill(FillAutoAcks).At(2, 1),
    };
    // A system or auto-acknowledge entry not in use, or a response the list
    // leaves out, is written as the list's first item.
    for (FORM_FIELD_DATA& r : rows)
        if (r.id != kIdCodeCount)
            r.RepairUnlisted();
    // The ids, texts and field indexes run in parallel and must keep the same order. Indexes 4 and
    // 5 are left out because the two hidden rows below bind them. Two boxes share a row: k = 3
    // lands in row 4, column 1.
    static constexpr int kOptionTexts[7] = {2824, 2825, 2826, 2827, 2830, 2831, 2832};
    static constexpr int kOptionFields[7] = {0, 1, 2, 3, 6, 7, 8};
    for (int k = 0; k < 7; ++k)
        rows.push_back(FormRow(K::Check, kIdOptions[k], kOptionTexts[k], FormElement(&D::option, static_cast<std::size_t>(kOptionFields[k])))
                           .At(3 + k / 2, k % 2));
    // Never shown: options 5 and 6, the number, the second list and the time.
    rows.push_back(FormRow(K::Check, kIdOption5, TextId::FiveToneDecodeOption5, FormElement(&D::option, 4)).At(7, 0));
    rows.push_back(FormRow(K::Check, kIdOption6, TextId::FiveToneDecodeOption6, FormElement(&D::option, 5)).At(7, 1));
    // A number above 32, or a second choice past its list, is written as the
    // list's first item.
    rows.push_back(FormRow(K::List, kIdNumberChoice, TextId::FiveToneDecodeNumber, FormMember(&D::numberChoice))
                       .Label(1646)
                       .Fill(FillNumbers)
                       .RepairUnlisted()
                       .At(8, 0));
    rows.push_back(FormRow(K::List, kIdListChoice2, TextId::FiveToneDecodeChoice2, FormMember(&D::listChoice2))
                       .Label(1652)
                       .Fill([](QComboBox* c) { FillEveryLangItem(c, TextId::FiveToneDecodeChoice2List); })
                       .RepairUnlisted()
                       .At(8, 1));
    // Four characters suffice for the largest value, 255, shown as 2550. OnInitialUpdate raises
    // the limit if the none text is longer.
    rows.push_back(FormRow(K::Edit, kIdTimeChoice, TextId::FiveToneDecodeTime, TimeChoiceBinding())
                       .Label(1648)
                       .MaxLength(4)
                       .Arrows(kIdTimeChoiceSpin)
                       .At(9, 0));
    // In(1) puts the boxes into the second group BuildValues passes to Build, the codes. Each code
    // takes three grid rows: numbers, boxes, then the code text, so the boxes of the second code
    // are in row 4. Ids count up from kIdBoxes[c], which the loops over the boxes depend on.
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < 16; ++j)
            rows.push_back(FormRow(K::Check, kIdBoxes[c] + j, 0, PositionFlag(c, j)).In(1).At(3 * c + 1, j + 1));
    return rows;
}

void C5TDecodeDefineFrm::BuildValues(QGroupBox* group, QGridLayout* grid)
{
    auto* codes = new QGroupBox(Lang(TextId::FiveToneDecodeCodes), group);
    codes->setObjectName(QStringLiteral("1622"));
    auto* codeGrid = new QGridLayout(codes);
    auto* settings = new QGroupBox(Lang(TextId::FiveToneDecodeSettings), group);
    settings->setObjectName(QStringLiteral("1633"));
    auto* settingsGrid = new QGridLayout(settings);
    // The order of this list fixes the group numbers the rows refer to: settings is 0 and codes is
    // 1, although codes stands above settings on the page.
    m_pForm->Build({{settings, settingsGrid}, {codes, codeGrid}});
    grid->addWidget(codes, 0, 0);
    grid->addWidget(settings, 1, 0);
    for (int c = 0; c < 3; ++c) {
        for (int j = 0; j < 16; ++j) {
            auto* number = new QLabel(QString::number(j + 1), codes);
            number->setObjectName(QString::number(kIdPositionLabels[c] + j));
            codeGrid->addWidget(number, 3 * c, 2 * (j + 1) + 1);
        }
        auto* rowLabel = new QLabel(Lang(TextId::FiveToneDecodePositions), codes);
        rowLabel->setObjectName(QString::number(kIdRowLabels[c]));
        codeGrid->addWidget(rowLabel, 3 * c + 1, 0);
        auto* codeLabel = new QLabel(Lang(TextId::FiveToneDecodeCode1 + c), codes);
        codeLabel->setObjectName(QString::number(kIdCodeLabels[c]));
        codeGrid->addWidget(codeLabel, 3 * c + 2, 0);
        // The code boxes are not form rows, so they need their own loading and storing, and
        // m_Codes keeps them for that.
        auto* edit = new CDtmfEdit(codes);
        edit->setObjectName(QString::number(kIdCodes[c]));
        edit->SetSyntaxMode(1);
        codeLabel->setBuddy(edit);
        codeGrid->addWidget(edit, 3 * c + 2, 1, 1, 32);
        m_Codes[static_cast<std::size_t>(c)] = edit;
        // textChanged also fires when the program sets a different text, so CodeCountChanged
        // reaches the position boxes this way too. The handler counts codes from 1, hence c + 1.
        connect(edit, &QLineEdit::textChanged, this, [this, c] { UpdatePositionBoxes(c + 1); });
    }
}

void C5TDecodeDefineFrm::OnInitialUpdate()
{
    // Must come first: the steps below look up controls by id and use the form rows.
    BuildTablePage(g_pMachineData->m_FiveToneDecode, FormRows(), Lang(TextId::TabDef),
                   TextId::FiveToneDecodeCaption, 1621, TextId::FiveToneDecodeCaption, true);
    // The time's list spin: the none text, then 10 .. 2550 ms.
    if (auto* spin = Ctl<CSubSpin>(kIdTimeChoiceSpin)) {
        spin->SetRange(0, 0, 0);
        // Values are added in ascending order from 0, so an entry's place equals the stored byte:
        // place 25 reads 250.
        for (int v = 0; v <= 255; ++v)
            spin->AddListValue(TimeChoiceText(v).toStdU16String());
        spin->SetBuddy(Ctl<QLineEdit>(kIdTimeChoice));
    }
    // The time's text is at most four characters or the none text.
    if (auto* time = Ctl<QLineEdit>(kIdTimeChoice))
        time->setMaxLength(std::max<int>(4, static_cast<int>(Lang(TextId::FiveToneDecodeNoneItem).size())));
    // These rows are hidden, not left out, so they remain part of the form with their bindings.
    for (int id : {kIdOption5, kIdOption6, kIdNumberChoice, kIdListChoice2, kIdTimeChoice})
        m_pForm->SetRowVisible(id, false);
    m_pForm->SetChangeHandler([this](int id) {
        if (id == kIdCodeCount)
            CodeCountChanged();
    });
    m_tablesWatch = CModelChanges::Instance().Subscribe(this, {ModelTable::FiveToneSystems, ModelTable::FiveToneAutoAcks}, [this](TableSet) { RefreshLists(); });
}

void C5TDecodeDefineFrm::StartRecord(void* record, int index)
{
    (void)index;
    FiveToneRules::StartDefinition(*static_cast<D*>(record), *g_pMachineData);
}

void C5TDecodeDefineFrm::AfterStore(void* record, int index)
{
    (void)index;
    auto* d = static_cast<D*>(record);
    for (int c = 0; c < 3; ++c) {
        CDtmfEdit* edit = m_Codes[static_cast<std::size_t>(c)];
        if (edit == nullptr)
            continue;
        // A code is written once the user edited it: a stored code its
        // box cannot show is kept.
        if (edit->text() == m_LoadedCodes[static_cast<std::size_t>(c)])
            continue;
        // Cleaning comes before the text is read, so the record and m_LoadedCodes both receive the
        // cleaned text.
        edit->CleanUpText();
        FiveToneRules::PutCodeText(d->code[c], edit->text());
        // What is stored now is what the next store compares with: a code
        // typed back to what the box showed at loading is an edit too.
        m_LoadedCodes[static_cast<std::size_t>(c)] = edit->text();
    }
}

void C5TDecodeDefineFrm::AfterLoad(int index, bool inUse)
{
    // Must be set before CodeLayout runs, which uses it to decide what is enabled.
    m_bInUse = inUse;
    const D& d = g_pMachineData->m_FiveToneDecode[index];
    for (int c = 0; c < 3; ++c) {
        CDtmfEdit* edit = m_Codes[static_cast<std::size_t>(c)];
        if (edit == nullptr)
            continue;
        // Without the block, each setText would run UpdatePositionBoxes while the other codes
        // still show the previous record. CodeLayout brings all the boxes up to date once the
        // three texts are in place.
        const QSignalBlocker block(edit);
        edit->setText(inUse ? FiveToneRules::CodeText(d.code[c]) : QString());
        // Taken back from the box and not from the record, because the box may show a stored code
        // differently; comparing with the record would then look like an edit.
        m_LoadedCodes[static_cast<std::size_t>(c)] = edit->text();
    }
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < 16; ++j)
            if (QLabel* label = Ctl<QLabel>(kIdPositionLabels[c] + j))
                label->setEnabled(inUse);
    CodeLayout();
    // What the layout rules show at loading is no edit: a visit stores
    // nothing, but for the position flags at and beyond a code's symbol
    // count, which the layout unticks: those are 0 at the next store.
    m_pForm->MarkAllLoaded();
    // Has to follow MarkAllLoaded, which would otherwise cover these marks. With a code of five
    // symbols and a stored flag at index 7, the layout has unticked that box, so its row now
    // differs from the record.
    if (inUse) {
        std::vector<int> boxes;
        for (int c = 0; c < 3; ++c)
            for (int j = 0; j < 16; ++j)
                boxes.push_back(kIdBoxes[c] + j);
        FormRepair::MarkRowsShowingOtherwise(*m_pForm, d, boxes);
    }
}

// Returns the stored choice, which is one less than the number of codes: "3" gives 2. With nothing
// selected it returns 0, which leaves the first code available.
int C5TDecodeDefineFrm::CodeCount() const
{
    const int c = ComboGetSelData(Ctl<QComboBox>(kIdCodeCount));
    return c < 0 ? 0 : c;
}

void C5TDecodeDefineFrm::CodeLayout()
{
    const int count = CodeCount();
    for (int c = 0; c < 3; ++c) {
        // Both sides count from 0, so the comparison includes the count itself: choice "2" gives
        // count 1 and enables codes 0 and 1. A definition not in use has all three disabled.
        const bool on = m_bInUse && c <= count;
        if (CDtmfEdit* edit = m_Codes[static_cast<std::size_t>(c)])
            edit->setEnabled(on);
        for (int id : {kIdCodeLabels[c], kIdRowLabels[c]})
            if (QLabel* label = Ctl<QLabel>(id))
                label->setEnabled(on);
        for (int j = 0; j < 16; ++j)
            if (QLabel* label = Ctl<QLabel>(kIdPositionLabels[c] + j))
                label->setEnabled(on);
    }
    for (int code = 1; code <= 3; ++code)
        UpdatePositionBoxes(code);
}

// Lets a code's boxes be ticked only as far as it has symbols: with five symbols, boxes 0 to 4
// follow the code's own state and 5 to 15 are disabled and unticked. A code beyond the chosen
// count has its boxes disabled, but ticks below its symbol count stay.
void C5TDecodeDefineFrm::UpdatePositionBoxes(int code)
{
    if (code < 1 || code > 3 || !m_pForm)
        return;
    CDtmfEdit* edit = m_Codes[static_cast<std::size_t>(code - 1)];
    const int n = edit != nullptr ? edit->CountSymbols() : 0;
    const bool on = m_bInUse && code - 1 <= CodeCount();
    for (int j = 0; j < 16; ++j) {
        auto* box = Ctl<QCheckBox>(kIdBoxes[code - 1] + j);
        if (box == nullptr)
            continue;
        box->setEnabled(on && j < n);
        if (j >= n)
            box->setChecked(false);
    }
}

// Choosing another count discards the codes and all position ticks. Each code within the count
// starts again as 12345 and the others become empty: choice "2" gives count 1, so the first two
// codes are filled and the third is cleared.
void C5TDecodeDefineFrm::CodeCountChanged()
{
    const int count = CodeCount();
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < 16; ++j)
            if (auto* box = Ctl<QCheckBox>(kIdBoxes[c] + j))
                box->setChecked(false);
    const QString start = QStringLiteral("12345");
    m_Codes[0]->setText(start);
    m_Codes[1]->setText(count >= 1 ? start : QString());
    m_Codes[2]->setText(count == 2 ? start : QString());
    // Still needed after the setText calls: a box that already held the same text sends no
    // textChanged, and the code boxes and labels are enabled only here.
    CodeLayout();
}

void C5TDecodeDefineFrm::AfterSwitch(int index, bool on)
{
    (void)index;
    (void)on;
    // Sent for switching on as well as off, since either way the set of definitions in use is
    // different.
    NotifyModelChanges({ModelTable::SignallingDecodes}, this);
}

// Refills only the lists that name systems or auto-acknowledge entries. It does not load the
// record again, so code texts typed but not yet stored are left alone.
void C5TDecodeDefineFrm::RefreshLists()
{
    for (int id : {kIdSystem, kIdAutoAck2, kIdAutoAck1})
        RefillList(id);
}
