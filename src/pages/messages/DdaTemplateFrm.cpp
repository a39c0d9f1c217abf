/*
 * Shows the DDA templates of the configuration in a grid and lets one be chosen, added or deleted.
 * There is no separate store step: the handlers change g_pMachineData->m_DdaTemplates directly,
 * and RefreshList then redraws the grid, the buttons and the choice list from it. A template is
 * recorded by its path, its size and its first bytes, for which AddTemplate reads the file once.
 * CaptureBlock turns the same record into a run of bytes for the page base.
 */
#include "pages/messages/DdaTemplateFrm.h"

#include "common/controls/GridHelpers.h"
#include "common/FileReadText.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/TextIdsMessages.h"
#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "platform/FileRead.h"
#include "common/controls/MSHFlexGrid.h"
#include "common/controls/MessageBox.h"
#include "common/controls/SubEdit.h"
#include "common/controls/UiHelpers.h"
#include "model/MachineData.h"
#include "pages/base/FormHelpers.h"
#include "pages/base/GridCellEditors.h"
#include "pages/channels/ListPageParts.h"
#include "pages/messages/MessageRules.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include <vector>

using Form::Lang;
namespace MR = MessageRules;

namespace {

constexpr int kColTwips[2] = {500, 6000};
constexpr int kRowTwips = 320;
// Leaves 8 pixels below the choice list, which starts at 42 and is 26 high.
constexpr int kGridTop = 76;

// Copies the object's memory as it stands, so it suits plain numbers and arrays but not a string
// object, whose characters may lie elsewhere.
void AppendBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

} // namespace

CDdaTemplateFrm::CDdaTemplateFrm() = default;

CDdaTemplateFrm::~CDdaTemplateFrm()
{
    // The handler is dropped before the editor is hidden, so closing it commits nothing. The
    // pointer is null if OnInitialUpdate never ran.
    if (m_pEditors != nullptr) {
        m_pEditors->SetCommitHandler({});
        m_pEditors->HideAll();
    }
}

// Gives an empty block when there is no machine data. The order of the parts is fixed, so equal
// records give equal bytes.
std::vector<std::uint8_t> CDdaTemplateFrm::CaptureBlock() const
{
    std::vector<std::uint8_t> block;
    if (g_pMachineData == nullptr)
        return block;
    const DDA_TEMPLATE_DATA& dda = g_pMachineData->m_DdaTemplates;
    AppendBytes(block, &dda.template_count, sizeof dda.template_count);
    AppendBytes(block, &dda.template_selected, sizeof dda.template_selected);
    AppendBytes(block, dda.template_head, sizeof dda.template_head);
    AppendBytes(block, dda.template_length, sizeof dda.template_length);
    for (const std::u16string& path : dda.template_path) {
        // The length goes before the characters, so the border between two paths is clear: "ab",
        // "c" and "a", "bc" would otherwise give the same bytes. It counts char16_t units, so a
        // path of 8 units adds 4 + 16 bytes.
        const std::uint32_t size = static_cast<std::uint32_t>(path.size());
        AppendBytes(block, &size, sizeof size);
        AppendBytes(block, path.data(), path.size() * sizeof(char16_t));
    }
    return block;
}

void CDdaTemplateFrm::OnInitialUpdate()
{
    SetPageCaption(CLangText::GetLangString(TextId::NavDdaTemplates));

    m_pAdd = ListPageParts::MakeButton(this, kIdAdd, TextId::ListAdd);
    m_pDelete = ListPageParts::MakeButton(this, kIdDelete, TextId::ListTakeOut);
    QPushButton* ok = ListPageParts::MakeButton(this, kIdOk, TextId::AboutOk);
    QPushButton* help = ListPageParts::MakeButton(this, kIdHelp, TextId::ButtonHelp);
    help->hide();
    // The buttons are 90 wide with a gap of 8, so they start at 8, 106 and 204.
    int x = 8;
    for (QPushButton* b : {m_pAdd, m_pDelete, ok}) {
        b->setGeometry(x, 8, 90, 26);
        x += 98;
    }
    auto* label = new QLabel(Lang(TextId::DdaChoiceLabel), this);
    label->setObjectName(QString::number(kIdChoiceLabel));
    label->setGeometry(8, 42, 160, 26);
    m_pChoice = new QComboBox(this);
    m_pChoice->setObjectName(QString::number(kIdChoice));
    m_pChoice->setGeometry(172, 42, 120, 26);
    // Placed by hand: the label names its list (the page base makes it follow).
    label->setBuddy(m_pChoice);
    connect(m_pAdd, &QPushButton::clicked, this, [this] { AddTemplate(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { DeleteTemplate(); });
    connect(ok, &QPushButton::clicked, this, [this] { CloseParentFrame(); });
    // Entry 0 means no template and entry n means template n, so the index can be stored as the
    // selection. An index below 0 means the list has no current entry, and nothing is stored.
    connect(m_pChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && g_pMachineData != nullptr)
            g_pMachineData->m_DdaTemplates.template_selected = static_cast<std::uint16_t>(index);
    });

    m_pGrid = new CMSHFlexGrid(this);
    m_pGrid->setObjectName(QString::number(kIdGrid));
    m_pGrid->SetCols(2);
    m_pGrid->SetRows(MR::kDdaTemplates + 1);
    m_pGrid->SetFixedRows(1);
    m_pGrid->SetFixedCols(1);
    GridCenterColumns(m_pGrid, kColTwips, 2);
    m_pGrid->SetTextMatrix(0, 0, Lang(TextId::GridColRowNumber));
    m_pGrid->SetTextMatrix(0, 1, Lang(TextId::NavDdaTemplates));
    for (int r = 0; r <= MR::kDdaTemplates; ++r) {
        m_pGrid->SetRowHeight(r, kRowTwips);
        if (r > 0)
            m_pGrid->SetTextMatrix(r, 0, QString::number(r));
    }
    // The sizes are given in twips and converted to pixels. The width is both columns plus 400,
    // 6900 twips in all; the height is twelve rows of 320, or 3840.
    const int width = static_cast<int>((kColTwips[0] + kColTwips[1] + 400) / CGridCellEditors::kTwipsPerPixelX);
    m_pGrid->setGeometry(8, kGridTop, width, static_cast<int>(12 * kRowTwips / CGridCellEditors::kTwipsPerPixelY));
    setMinimumSize(width + 16, m_pGrid->geometry().bottom() + 8);

    m_pEditors = new CGridCellEditors(m_pGrid, this);
    m_pEditors->TextEditor()->setObjectName(QString::number(kIdEdit));
    // A path can be read and scrolled in the editor but not changed, because paths enter the list
    // through AddTemplate.
    m_pEditors->TextEditor()->setReadOnly(true);
    // The edit only shows a path in full: ending it changes nothing.
    m_pEditors->SetCommitHandler([](const CGridCellEditors::Commit&) { return true; });
    connect(m_pGrid, &CMSHFlexGrid::Click, this, [this](int row, int col) { BeginCellEdit(row, col); });
    // Comes last, as it uses the buttons, the choice list and the grid made above.
    RefreshList();
}

// Redraws from the record, and may correct its selection. Call it after a change to the list.
void CDdaTemplateFrm::RefreshList()
{
    if (m_pGrid == nullptr || g_pMachineData == nullptr)
        return;
    DDA_TEMPLATE_DATA& dda = g_pMachineData->m_DdaTemplates;
    // A stored count above the limit is cut to it, which keeps the choice list within the rows of
    // the grid.
    const int count = std::min<int>(dda.template_count, MR::kDdaTemplates);
    m_pAdd->setEnabled(count < MR::kDdaTemplates);
    m_pDelete->setEnabled(count > 0);
    for (int r = 1; r <= MR::kDdaTemplates; ++r)
        m_pGrid->SetTextMatrix(r, 1, QString::fromStdU16String(dda.template_path[r - 1]));
    // Filling the list would otherwise signal index changes. Adding the first entry to the empty
    // list makes index 0 current, and the handler would store that 0 over the selection before it
    // is read below.
    const QSignalBlocker block(m_pChoice);
    m_pChoice->clear();
    // With three templates the list gets four entries, 0 to 3. A stored selection of 3 is kept,
    // and one of 4 is past the end.
    m_pChoice->addItem(Lang(TextId::ToneOff));
    for (int n = 1; n <= count; ++n)
        m_pChoice->addItem(QString::number(n));
    // A selection past the last template becomes none, which changes the
    // configuration (also when the page only opens).
    if (dda.template_selected >= m_pChoice->count()) {
        dda.template_selected = 0;
        g_bConfigModified = true;
    }
    // The selection is below the number of entries by now, so it is a valid index.
    m_pChoice->setCurrentIndex(dda.template_selected);
}

// Adds one file picked by the user. The record changes in the last step alone, so a full list, a
// cancelled dialog or a failed read leaves it as it was.
void CDdaTemplateFrm::AddTemplate()
{
    if (g_pMachineData == nullptr || g_pMachineData->m_DdaTemplates.template_count >= MR::kDdaTemplates)
        return;
    FileChoice choice;
    choice.filter = QStringLiteral("Template File (*.dda)");
    choice.defaultSuffix = QStringLiteral("dda");
    choice.parent = this;
    const QString path = UserPrompts().OpenFileName(choice);
    if (path.isEmpty())
        return;
    // The template is read whole: one that cannot be read (a folder, a read
    // error) changes nothing, as one that cannot be opened.
    std::vector<std::uint8_t> bytes;
    // The read is given the longest size allowed. A larger file comes back as TooLarge, which has
    // its own message naming that limit.
    const FileReadFault fault = PlatformReadFile(ToFsPath(path.toStdU16String()), bytes, MR::kDdaLongestTemplate);
    if (fault == FileReadFault::TooLarge) {
        ShowMessage(Lang(TextId::DdaTemplateTooLong).arg(MR::kDdaLongestTemplate));
        return;
    }
    if (fault != FileReadFault::None) {
        // What kept the file from being read: said, nothing changed.
        const QString why = QString::fromStdU16String(FileReadFaultText(fault));
        if (FileReadFaultIsFailure(fault))
            ShowFailure(why, this);
        else
            ShowRefusal(why);
        return;
    }
    // The head is built from at most four bytes: a file of 3 bytes passes 3 and an empty one
    // passes 0, so nothing is read past the end of the buffer.
    MR::AddDdaTemplate(g_pMachineData->m_DdaTemplates, path.toStdU16String(), static_cast<std::uint32_t>(bytes.size()),
                       MR::DdaHead(bytes.data(), std::min<std::size_t>(bytes.size(), 4)));
    RefreshList();
}

void CDdaTemplateFrm::DeleteTemplate()
{
    if (g_pMachineData == nullptr)
        return;
    // The current row is the one last set by BeginCellEdit or by the grid itself. Row 0 is the
    // heading, so templates start at row 1.
    const int row = m_pGrid->Row();
    if (row < 1 || row >= m_pGrid->Rows()) {
        ShowMessage(Lang(TextId::DdaNoCurrentRow));
        return;
    }
    // Closes the path editor first, so it does not stay open over a row whose content changes with
    // the deletion. The list is redrawn only if a template was deleted.
    m_pEditors->HideAll();
    if (MR::DeleteDdaTemplate(g_pMachineData->m_DdaTemplates, row))
        RefreshList();
}

// Opens the read-only editor to show a path in full. A click on the heading or the number column
// closes it instead.
void CDdaTemplateFrm::BeginCellEdit(int row, int col)
{
    if (row < 1 || col < 1 || row >= m_pGrid->Rows()) {
        m_pEditors->HideAll();
        return;
    }
    // Makes the clicked row current, which is also the row DeleteTemplate acts on.
    m_pGrid->SetRow(row);
    m_pGrid->SetCol(col);
    m_pEditors->OpenText(row, col, {}, 0);
}
