/*
 * Lets the user pick voice prompt groups, choose a WAV file for each prompt, keep the choices in a
 * project file and send the audio to the radio. m_Project holds the data, while the lists, tabs
 * and grid show it. StoreShownGroup and SyncListsToTable carry edits back, so they must run before
 * the project is saved or checked, or the grid is filled anew. Tabs, download rows and prompt
 * positions share one order. A download checks and loads everything on the interface thread; a
 * worker thread then sends it and reports through queued calls, the last of which runs
 * OnDownloadFinished.
 */
#include "radiolink/CVBTDlg.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <span>

#include "common/BaseUtil.h"
#include "common/Globals.h"
#include "common/LangText.h"
#include "common/Settings.h"
#include "common/TextIdsRadiolink.h"
#include "common/TextIdsShared.h"
#include "common/controls/ReadingOrder.h"
#include "common/controls/DialogFit.h"
#include "common/controls/HelpTopic.h"
#include "common/controls/LangQString.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiHelpers.h"
#include "radiolink/Download.h"
#include "radiolink/RadioComm.h"
#include "radiolink/RadioDrives.h"

using namespace RadioDownload;

namespace {

// The order counts: DefaultGroupNames keeps it, and the resulting list is what both a new project
// and the group code lookup are given.
constexpr int kGroupNameIds[VoicePrompt::kGroupCount] = {
    TextId::VoiceGroup1, TextId::VoiceGroup2, TextId::VoiceGroup3, TextId::VoiceGroup4, TextId::VoiceGroup5,
    TextId::VoiceGroup6, TextId::VoiceGroup7, TextId::VoiceGroup8, TextId::VoiceGroup9};

// Sets the numeric control id as the object name, so a widget can be found by its id. Handing back
// the same pointer type lets a widget be created, named and assigned in one expression.
template <class T>
T* Named(T* widget, int id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

QString ProjectFilter()
{
    return FileFilterFromMfc(CLangText::GetLangString(TextId::VoiceProjectFilter) + u"(*.asd)|*.asd||");
}

void ErrorBox(QWidget* parent, const QString& text)
{
    PromptMessage message;
    message.text = text;
    message.caption = QStringLiteral("Error");
    message.icon = PromptIcon::Information;
    message.parent = parent;
    UserPrompts().Message(message);
}

} // namespace

std::vector<std::u16string> CCVBTDlg::DefaultGroupNames()
{
    std::vector<std::u16string> names;
    for (int id : kGroupNameIds)
        names.push_back(CLangText::GetLangString(id));
    return names;
}

// m_DefaultNames must be filled before InitDialog runs, because InitDialog may reset the project
// from it. m_Audio gets room for all group images at once; LoadAudio later fills it in place.
CCVBTDlg::CCVBTDlg(QWidget* parent)
    : QDialog(parent), m_DefaultNames(DefaultGroupNames()),
      m_Audio(VoicePrompt::kGroupImageSize * VoicePrompt::kGroupCount, 0)
{
    DialogFit::Install(this);
    InitDialog();
}

// The worker uses this object and reads m_Audio, so it has to end before the members go. Joining
// here cannot deadlock on the worker's interface calls: they are queued, and the worker does not
// wait for them.
CCVBTDlg::~CCVBTDlg()
{
    m_bCancel.store(true);
    if (m_Worker.joinable())
        m_Worker.join();
}

// Builds the controls, lays them out and connects them, then loads the last project and fills the
// views. The views come last because RefreshAll writes into the lists, the tabs and the grid items
// created here.
void CCVBTDlg::InitDialog()
{
    setWindowTitle(LangQString(TextId::VoiceCaption));
    auto makeList = [this](int id) {
        auto* list = Named(new QTreeWidget(this), id);
        list->setColumnCount(2);
        list->setHeaderLabels({LangQString(TextId::VoiceColNumber), LangQString(TextId::VoiceColName)});
        list->setColumnWidth(0, 50);
        list->setColumnWidth(1, 100);
        list->setRootIsDecorated(false);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        return list;
    };
    m_pGroupList = makeList(IDC_GROUP_LIST);
    m_pDownloadList = makeList(IDC_DOWNLOAD_LIST);
    auto* add = Named(new QPushButton(QStringLiteral(">>"), this), IDC_ADD_GROUP);
    auto* remove = Named(new QPushButton(QStringLiteral("<<"), this), IDC_REMOVE_GROUP);
    m_pTabs = Named(new QTabBar(this), IDC_TABS);
    m_pTabs->hide();
    m_pGrid = Named(new QTableWidget(static_cast<int>(VoicePrompt::kPromptsPerGroup), 4, this), IDC_GRID);
    m_pGrid->setHorizontalHeaderLabels({LangQString(TextId::VoiceColNumber), LangQString(TextId::VoiceColPath),
                                        LangQString(TextId::VoiceColSize), LangQString(TextId::VoiceColStatus)});
    m_pGrid->verticalHeader()->hide();
    m_pGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control; the arrows move within the grid.
    m_pGrid->setTabKeyNavigation(false);
    m_pGrid->setColumnWidth(kColNumber, 33);
    m_pGrid->setColumnWidth(kColPath, 308);
    m_pGrid->setColumnWidth(kColSize, 80);
    m_pGrid->setColumnWidth(kColStatus, 100);
    for (int row = 0; row < m_pGrid->rowCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem;
            if (column != kColPath)
                item->setTextAlignment(Qt::AlignCenter);
            // Each cell gets an item now, since ShowGroup and StoreGridGroup use item(row, column)
            // without a null check.
            m_pGrid->setItem(row, column, item);
        }
        m_pGrid->item(row, kColNumber)->setText(QString::number(row + 1));
    }
    // The button is a child of the viewport, not of the dialog, so OnGridClick can place it with
    // the cell rectangle's own coordinates.
    m_pBrowseWav = Named(new QPushButton(QStringLiteral("..."), m_pGrid->viewport()), IDC_BROWSE_WAV);
    m_pBrowseWav->hide();
    auto* import = Named(new QPushButton(LangQString(TextId::VoiceImportFolder), this), IDC_IMPORT_FOLDER);
    m_pNew = Named(new QPushButton(LangQString(TextId::VoiceNewProject), this), IDC_NEW_PROJECT);
    m_pOpen = Named(new QPushButton(LangQString(TextId::VoiceOpenProject), this), IDC_OPEN_PROJECT);
    m_pSave = Named(new QPushButton(LangQString(TextId::VoiceSaveProject), this), IDC_SAVE_PROJECT);
    m_pDownload = Named(new QPushButton(LangQString(TextId::VoiceDownload), this), IDC_DOWNLOAD);
    m_pClose = Named(new QPushButton(LangQString(TextId::VoiceClose), this), IDC_CLOSE);
    auto* help = Named(new QPushButton(LangQString(TextId::ButtonHelp), this), IDC_HELP);
    ReadingOrder::PutLast(help);
    m_pProgress = Named(new QProgressBar(this), IDC_PROGRESS);
    // One step per block of a group; the worker sets the block counter as the value.
    m_pProgress->setRange(0, kGroupBlocks);
    m_pProgress->setValue(0);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    for (QPushButton* button : {add, remove, m_pBrowseWav, import, m_pNew, m_pOpen, m_pSave, m_pDownload, m_pClose, help})
        button->setAutoDefault(false);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(Named(new QLabel(LangQString(TextId::VoiceGroupsLabel), this), 3606));
    left->addWidget(m_pGroupList);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(add);
    moves->addWidget(remove);
    moves->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(Named(new QLabel(LangQString(TextId::VoiceDownloadsLabel), this), 3607));
    right->addWidget(m_pDownloadList);
    lists->addLayout(left);
    lists->addLayout(moves);
    lists->addLayout(right);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {import, m_pNew, m_pOpen, m_pSave, m_pDownload, m_pClose, help})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pGrid, 1);
    layout->addWidget(m_pProgress);
    layout->addLayout(buttons);

    connect(add, &QPushButton::clicked, this, &CCVBTDlg::OnAddGroup);
    connect(remove, &QPushButton::clicked, this, &CCVBTDlg::OnRemoveGroup);
    connect(m_pDownloadList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OnSelectDownloadGroup(item); });
    connect(m_pTabs, &QTabBar::currentChanged, this, &CCVBTDlg::OnTabChanged);
    connect(m_pGrid, &QTableWidget::cellClicked, this, &CCVBTDlg::OnGridClick);
    connect(m_pBrowseWav, &QPushButton::clicked, this, &CCVBTDlg::OnBrowseWav);
    connect(import, &QPushButton::clicked, this, &CCVBTDlg::OnImportFolder);
    connect(m_pNew, &QPushButton::clicked, this, &CCVBTDlg::OnNewProject);
    connect(m_pOpen, &QPushButton::clicked, this, &CCVBTDlg::OnOpenProject);
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSaveProject(); });
    connect(m_pDownload, &QPushButton::clicked, this, &CCVBTDlg::OnDownload);
    connect(m_pClose, &QPushButton::clicked, this, &CCVBTDlg::OnCloseDialog);
    connect(help, &QPushButton::clicked, this,
            [] { ShowHelpTopic(HelpTopicOfClass("CCVBTDlg")); });

    m_strProjectPath = CSettings::ReadIniString(u"cvbt", u"file_path");
    const std::u16string trimmed = CBaseUtil::Trim(m_strProjectPath);
    // An empty setting, a file that is gone and a file that does not load all end the same way:
    // the dialog starts with a fresh project.
    if (trimmed.empty() || !CSettings::FileExists(trimmed) || !m_Project.Load(trimmed))
        ResetProject();
    RefreshAll();
    SetFontForChildren(this);
}

// ---------------------------------------------------------------------------
// Project table and views

void CCVBTDlg::ResetProject()
{
    m_Project.Reset(m_DefaultNames);
}

VOICE_GROUP_RECORD CCVBTDlg::RowRecord(const QTreeWidgetItem* item)
{
    return {item->text(0).toStdU16String(), item->text(1).toStdU16String()};
}

void CCVBTDlg::RefreshList(QTreeWidget* list, CVoiceProject::List which)
{
    list->clear();
    for (const VOICE_GROUP_RECORD& record : m_Project.Groups(which)) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::fromStdU16String(record.number));
        item->setText(1, QString::fromStdU16String(record.name));
    }
}

// Brings every view in line with m_Project after it was loaded or reset. The lists go first
// because RebuildTabs takes its names from the download list. Nothing is stored from the grid
// here: its old text belongs to the previous project.
void CCVBTDlg::RefreshAll()
{
    RefreshList(m_pGroupList, CVoiceProject::List::Groups);
    RefreshList(m_pDownloadList, CVoiceProject::List::Downloads);
    RebuildTabs();
    m_nShownPosition = -1;
    ShowGroup(0);
}

// Makes one tab per download row, in row order. QTabBar emits currentChanged while tabs are
// removed and added, and without the flag OnTabChanged would store the old grid into the project
// at each step.
void CCVBTDlg::RebuildTabs()
{
    m_bSuppressTabChange = true;
    while (m_pTabs->count() > 0)
        m_pTabs->removeTab(0);
    for (int row = 0; row < m_pDownloadList->topLevelItemCount(); ++row)
        m_pTabs->addTab(m_pDownloadList->topLevelItem(row)->text(1));
    if (m_pTabs->count() > 0)
        m_pTabs->setCurrentIndex(0);
    m_bSuppressTabChange = false;
}

// Fills the grid from the project and records which position it now holds. It overwrites the cells
// without storing them, so a caller that wants to keep edits calls StoreShownGroup first. A
// position out of range leaves the grid and m_nShownPosition as they were; only the browse button
// is hidden.
void CCVBTDlg::ShowGroup(int position)
{
    m_pBrowseWav->hide();
    if (position < 0 || position >= static_cast<int>(VoicePrompt::kGroupCount))
        return;
    for (int row = 0; row < m_pGrid->rowCount(); ++row) {
        const VOICE_PROMPT_ENTRY entry = m_Project.Prompt(static_cast<std::size_t>(position), static_cast<std::size_t>(row));
        m_pGrid->item(row, kColPath)->setText(QString::fromStdU16String(entry.path));
        m_pGrid->item(row, kColSize)->setText(QString::fromStdU16String(entry.sizeText));
        m_pGrid->item(row, kColStatus)->setText(QString::fromStdU16String(entry.statusText));
    }
    m_nShownPosition = position;
}

void CCVBTDlg::StoreGridGroup(int position)
{
    if (position < 0 || position >= static_cast<int>(VoicePrompt::kGroupCount))
        return;
    for (int row = 0; row < m_pGrid->rowCount(); ++row) {
        VOICE_PROMPT_ENTRY entry;
        entry.path = m_pGrid->item(row, kColPath)->text().toStdU16String();
        entry.sizeText = m_pGrid->item(row, kColSize)->text().toStdU16String();
        entry.statusText = m_pGrid->item(row, kColStatus)->text().toStdU16String();
        m_Project.SetPrompt(static_cast<std::size_t>(position), static_cast<std::size_t>(row), entry);
    }
}

// Saves the grid under the position it was filled from, which need not be the current tab: when
// OnTabChanged runs, the tab bar has already moved on but m_nShownPosition still names the old
// group. With -1, or with no tabs, nothing is stored.
void CCVBTDlg::StoreShownGroup()
{
    // Only a position that has a tab holds edits worth keeping.
    if (m_nShownPosition >= 0 && m_nShownPosition < m_pTabs->count())
        StoreGridGroup(m_nShownPosition);
}

// Moves the tab bar without running OnTabChanged, so the grid stays as it is. A caller that wants
// the other group's prompts shown calls ShowGroup itself.
void CCVBTDlg::SelectTab(int index)
{
    m_bSuppressTabChange = true;
    m_pTabs->setCurrentIndex(index);
    m_bSuppressTabChange = false;
}

void CCVBTDlg::OnTabChanged(int index)
{
    if (m_bSuppressTabChange)
        return;
    // Store before show: ShowGroup overwrites the cells and m_nShownPosition.
    StoreShownGroup();
    ShowGroup(index);
}

void CCVBTDlg::SyncListsToTable()
{
    // Carries the grid and both lists into m_Project. Moves between the lists change only the
    // widgets, so until this has run the project still has the old group rows.
    StoreShownGroup();
    for (auto [list, which] : {std::pair{m_pGroupList, CVoiceProject::List::Groups},
                               std::pair{m_pDownloadList, CVoiceProject::List::Downloads}}) {
        std::vector<VOICE_GROUP_RECORD> rows;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            rows.push_back(RowRecord(list->topLevelItem(row)));
        m_Project.SetGroups(which, rows);
    }
}

// ---------------------------------------------------------------------------
// Group moves

void CCVBTDlg::OnAddGroup()
{
    // The download list is capped at kGroupCount because m_Audio has room for that many group
    // images, one per position.
    if (m_pGroupList->topLevelItemCount() == 0 ||
        m_pDownloadList->topLevelItemCount() >= static_cast<int>(VoicePrompt::kGroupCount))
        return;
    // Without a selected row, the first one is moved. OnRemoveGroup falls back to the last row
    // instead, so pressing the two buttons in turn takes back the latest addition.
    QTreeWidgetItem* item = m_pGroupList->currentItem();
    if (!item || !item->isSelected())
        item = m_pGroupList->topLevelItem(0);
    if (item->text(1).isEmpty())
        return;
    const QString name = item->text(1);
    m_pGroupList->takeTopLevelItem(m_pGroupList->indexOfTopLevelItem(item));
    m_pDownloadList->addTopLevelItem(item);
    item->setSelected(false);
    m_pTabs->show();
    StoreShownGroup();
    // The first tab added to an empty bar becomes current and emits currentChanged. That is held
    // back here, and the block below selects and shows the group itself. Later tabs are added at
    // the end and leave the current one alone.
    m_bSuppressTabChange = true;
    const int index = m_pTabs->addTab(name);
    m_bSuppressTabChange = false;
    if (m_pTabs->count() == 1) {
        SelectTab(index);
        ShowGroup(index);
    }
}

void CCVBTDlg::OnRemoveGroup()
{
    const int rows = m_pDownloadList->topLevelItemCount();
    if (rows == 0)
        return;
    QTreeWidgetItem* item = m_pDownloadList->currentItem();
    if (!item || !item->isSelected())
        item = m_pDownloadList->topLevelItem(rows - 1);
    const QString name = item->text(1);
    if (name.isEmpty())
        return;
    // Must come before the removal: the grid's edits belong to the old numbering of the positions.
    StoreShownGroup();
    m_pDownloadList->takeTopLevelItem(m_pDownloadList->indexOfTopLevelItem(item));
    m_pGroupList->addTopLevelItem(item);
    item->setSelected(false);
    m_pTabs->setVisible(m_pDownloadList->topLevelItemCount() > 0);

    int tab = -1;
    for (int i = 0; i < m_pTabs->count(); ++i) {
        if (m_pTabs->tabText(i) == name) {
            tab = i;
            break;
        }
    }
    if (tab < 0)
        return;
    // The removed position's prompts go; every later position moves forward.
    m_Project.RemovePromptPosition(static_cast<std::size_t>(tab));
    m_bSuppressTabChange = true;
    m_pTabs->removeTab(tab);
    int select = -1;
    // The tab that moves into the gap is selected, or the new last one. With three tabs, removing
    // tab 1 leaves two and selects min(1, 1) = 1, the former third; removing tab 2 selects min(2,
    // 1) = 1, its left neighbour. Removing the only tab leaves select at -1.
    if (m_pTabs->count() > 0)
        select = std::min(tab, m_pTabs->count() - 1);
    if (select >= 0)
        m_pTabs->setCurrentIndex(select);
    m_bSuppressTabChange = false;
    // The grid still shows text from before the positions moved. Marking it as belonging to none
    // keeps a later StoreShownGroup from writing it over another group. When no tab is left,
    // ShowGroup gets the removed index and so shows what the project now holds there.
    m_nShownPosition = -1;
    ShowGroup(select >= 0 ? select : tab);
}

void CCVBTDlg::OnSelectDownloadGroup(QTreeWidgetItem* item)
{
    if (!item)
        return;
    for (int i = 0; i < m_pTabs->count(); ++i) {
        if (m_pTabs->tabText(i) == item->text(1)) {
            // Clicking a list row does the same as clicking its tab: store the old group, switch
            // silently, then show the new one.
            StoreShownGroup();
            SelectTab(i);
            ShowGroup(i);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Choosing WAV files

void CCVBTDlg::OnGridClick(int row, int column)
{
    if (column != kColPath || row < 0) {
        m_pBrowseWav->hide();
        return;
    }
    // Puts the browse button over the right tenth of the path cell. For a cell 302 wide, w is 300,
    // so the button starts 270 from the left edge and is 30 wide. It never gets narrower than 12,
    // so it stays clickable in a narrow column.
    const QRect cell = m_pGrid->visualItemRect(m_pGrid->item(row, column));
    const int w = cell.width() - 2;
    m_pBrowseWav->setGeometry(cell.left() + w * 9 / 10, cell.top() - 1 + 1, std::max(w / 10, 12), cell.height() - 2);
    m_pBrowseWav->show();
    m_pBrowseWav->raise();
    // OnBrowseWav is a plain click handler without a row argument, so the row is remembered here.
    m_nBrowseRow = row;
}

void CCVBTDlg::OnBrowseWav()
{
    if (m_pDownloadList->topLevelItemCount() == 0) {
        AppMessageBox(LangQString(TextId::VoiceNoDownloadGroup));
        return;
    }
    if (m_nBrowseRow < 0 || m_nBrowseRow >= m_pGrid->rowCount())
        return;
    FileChoice choice;
    choice.parent = this;
    choice.defaultSuffix = QStringLiteral("wav");
    choice.filter = FileFilterFromMfc(CLangText::GetLangString(TextId::VoiceWavFilter) + u"(*.wav)|*.wav||");
    const QString path = UserPrompts().OpenFileName(choice);
    if (path.isEmpty())
        return;
    std::int64_t length = 0;
    // Zero means the file is accepted, and length then goes into the size column. The choice is
    // written to the grid only; it reaches the project with the next StoreShownGroup.
    if (VoicePrompt::CheckWavFile(path.toStdU16String(), length) != 0) {
        AppMessageBox(LangQString(TextId::DownloadWavRejected));
        return;
    }
    m_pGrid->item(m_nBrowseRow, kColPath)->setText(path);
    m_pGrid->item(m_nBrowseRow, kColSize)->setText(QString::number(length));
    m_pGrid->item(m_nBrowseRow, kColStatus)->setText(LangQString(TextId::VoiceChosen));
}

void CCVBTDlg::OnImportFolder()
{
    if (m_pDownloadList->topLevelItemCount() == 0) {
        AppMessageBox(LangQString(TextId::VoiceNoDownloadGroup));
        return;
    }
    m_pTabs->show();
    FolderChoice choice;
    choice.parent = this;
    const QString folder = UserPrompts().FolderName(choice);
    if (folder.isEmpty())
        return;
    // The loop below writes straight into the project and ShowGroup then refills the grid, so
    // unsaved choices in the grid would be lost without this.
    StoreShownGroup();
    const int position = std::max(m_pTabs->currentIndex(), 0);
    const QDir dir(folder);
    QFileInfoList files = dir.entryInfoList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    if (files.size() > static_cast<int>(VoicePrompt::kPromptsPerGroup))
        files = files.mid(0, static_cast<int>(VoicePrompt::kPromptsPerGroup));
    for (const QFileInfo& file : files) {
        bool isNumber = false;
        // The file name gives the row, not its place in the folder: "7.wav" and "007.wav" both
        // mean prompt 7, stored at index 6. A name that is not a number becomes 0 and fails the
        // range check below. Prompts for which the folder has no file keep their earlier choice.
        int n = file.completeBaseName().toInt(&isNumber);
        if (!isNumber)
            n = 0;
        if (n < 1 || n > static_cast<int>(VoicePrompt::kPromptsPerGroup)) {
            // One bad name rejects the whole import. Files before it are already in the project,
            // so the position is cleared completely, including choices made before the import.
            m_Project.ClearPrompts(static_cast<std::size_t>(position));
            ShowGroup(position);
            AppMessageBox(LangQString(TextId::DownloadWavRejected));
            return;
        }
        VOICE_PROMPT_ENTRY entry;
        entry.path = QDir::toNativeSeparators(dir.filePath(file.fileName())).toStdU16String();
        entry.sizeText = QString::number(file.size()).toStdU16String();
        entry.statusText = CLangText::GetLangString(TextId::VoiceChosen);
        m_Project.SetPrompt(static_cast<std::size_t>(position), static_cast<std::size_t>(n - 1), entry);
    }
    ShowGroup(position);
}

// ---------------------------------------------------------------------------
// Project commands

void CCVBTDlg::WritePathSetting()
{
    CSettings::WriteIniString(u"cvbt", u"file_path", m_strProjectPath);
}

// Answers whether the caller may go on and drop the current project. True when nothing was
// changed, when the user says No, or when Yes led to a finished save. Cancelling the question or
// the file choice, or a failed write, gives false, and the caller must leave everything as it is.
bool CCVBTDlg::AskSaveProject(bool offerCancel)
{
    // Edits still held by the widgets have to be in the project before IsModified is asked.
    SyncListsToTable();
    if (!m_Project.IsModified())
        return true;
    PromptMessage message;
    message.text = LangQString(m_strProjectPath.empty() ? TextId::VoiceAskSaveNew : TextId::VoiceAskSaveNamed);
    message.caption = LangQString(TextId::VoiceAskSaveCaption);
    message.buttons = offerCancel ? PromptButtons::YesNoCancel : PromptButtons::YesNo;
    message.icon = PromptIcon::Question;
    message.parent = this;
    const PromptResult answer = UserPrompts().Message(message);
    if (answer == PromptResult::No)
        return true;
    if (answer == PromptResult::Yes)
        return OnSaveProject();
    return false;
}

void CCVBTDlg::OnNewProject()
{
    if (DownloadRunning() || !AskSaveProject(true))
        return;
    ResetProject();
    RefreshAll();
    m_pTabs->hide();
    m_strProjectPath.clear();
    // Written at once, so the next start does not load the old project. After opening or saving,
    // the new path is written only when the dialog closes.
    WritePathSetting();
}

void CCVBTDlg::OnOpenProject()
{
    if (DownloadRunning() || !AskSaveProject(true))
        return;
    FileChoice choice;
    choice.parent = this;
    choice.defaultSuffix = QStringLiteral("asd");
    choice.filter = ProjectFilter();
    const QString path = UserPrompts().OpenFileName(choice);
    if (path.isEmpty())
        return;
    if (!m_Project.Load(path.toStdU16String())) {
        AppMessageBox(LangQString(TextId::VoiceProjectReadFailed));
        return;
    }
    m_strProjectPath = path.toStdU16String();
    RefreshAll();
}

// Asks for a file name each time, with the current path as the suggestion. False means nothing was
// saved, which AskSaveProject passes on to stop a close, a new project or an open.
bool CCVBTDlg::OnSaveProject()
{
    if (DownloadRunning())
        return false;
    FileChoice choice;
    choice.parent = this;
    choice.defaultSuffix = QStringLiteral("asd");
    choice.filter = ProjectFilter();
    choice.startPath = QString::fromStdU16String(m_strProjectPath);
    const QString path = UserPrompts().SaveFileName(choice);
    if (path.isEmpty())
        return false;
    SyncListsToTable();
    if (!m_Project.Save(path.toStdU16String())) {
        AppMessageBox(LangQString(TextId::VoiceProjectWriteFailed));
        return false;
    }
    m_strProjectPath = path.toStdU16String();
    return true;
}

void CCVBTDlg::OnCloseDialog()
{
    if (DownloadRunning())
        return;
    if (!AskSaveProject(true))
        return;
    WritePathSetting();
    // The base class version is named on purpose: this class's reject calls OnCloseDialog, so a
    // plain reject() would recurse without end.
    QDialog::reject();
}

void CCVBTDlg::closeEvent(QCloseEvent* event)
{
    // The event is refused first so that Qt does not close the window by itself. OnCloseDialog
    // then decides: it closes through QDialog::reject, or leaves the dialog open during a download
    // or after Cancel.
    event->ignore();
    OnCloseDialog();
}

// Qt calls this for the Escape key, which thereby gets the same questions as the close button.
void CCVBTDlg::reject()
{
    OnCloseDialog();
}

// ---------------------------------------------------------------------------
// Download

bool CCVBTDlg::ComputeGroupCodes(std::vector<std::uint8_t>& codes)
{
    // Yields one code per tab in tab order, so codes[i] belongs to prompt position i. One unknown
    // name stops the download before anything is sent.
    codes.clear();
    for (int i = 0; i < m_pTabs->count(); ++i) {
        const int code = VoicePrompt::GroupCode(m_pTabs->tabText(i).toStdU16String(), m_DefaultNames);
        if (code < 0) {
            AppMessageBox(LangQString(TextId::VoiceUnknownGroup) + QStringLiteral(" ") + m_pTabs->tabText(i));
            return false;
        }
        codes.push_back(static_cast<std::uint8_t>(code));
    }
    return true;
}

bool CCVBTDlg::LoadAudio(std::size_t count)
{
    // The buffer is reused for each download. Clearing it keeps audio of an earlier run from
    // remaining behind shorter prompts.
    std::fill(m_Audio.begin(), m_Audio.end(), 0);
    for (std::size_t position = 0; position < count; ++position) {
        std::u16string failed;
        const std::span<std::uint8_t> group(m_Audio.data() + position * VoicePrompt::kGroupImageSize,
                                            VoicePrompt::kGroupImageSize);
        // Each position fills its own slice, starting at position * kGroupImageSize;
        // DownloadThread cuts the same slices.
        if (!m_Project.LoadGroupAudio(position, group, failed)) {
            AppMessageBox(LangQString(TextId::VoiceWavReadFailed) + QStringLiteral(" ") + QString::fromStdU16String(failed));
            return false;
        }
    }
    return true;
}

void CCVBTDlg::OnDownload()
{
    if (DownloadRunning())
        return;
    if (m_pDownloadList->topLevelItemCount() == 0 || m_pTabs->count() == 0) {
        AppMessageBox(LangQString(TextId::VoiceNothingToDownload));
        return;
    }
    // The grid's choices count: store them before the check.
    StoreShownGroup();
    std::vector<std::uint8_t> codes;
    if (!ComputeGroupCodes(codes))
        return;
    std::size_t position = 0;
    std::size_t prompt = 0;
    if (!m_Project.AllPromptsChosen(codes.size(), position, prompt)) {
        AppMessageBox(LangQString(TextId::VoicePromptMissing));
        return;
    }
    if (!LoadAudio(codes.size()))
        return;
    // The radio is opened last, once the names, choices and files have all passed. The snapshot is
    // held in a local, so both questions are put to the same drive state.
    const RadioDriveSnapshotPtr drives = CurrentRadioDrives();
    if (!drives->Present() || !OpenRadioDevice(drives->DevicePath())) {
        ErrorBox(this, LangQString(TextId::RwNoRadio));
        return;
    }
    // Names are copied here because the worker must not touch widgets; it needs them to list the
    // groups that failed.
    QStringList names;
    for (int i = 0; i < m_pTabs->count(); ++i)
        names.push_back(m_pTabs->tabText(i));
    SetDownloadButtons(false);
    m_bCancel.store(false);
    m_FailedGroups.clear();
    const RadioHandle handle = g_hRadioDevice.load();
    // The codes and names are captured by value, as the locals end with this method. Assigning to
    // a std::thread that is still joinable would terminate the program; the check at the top and
    // the join in OnDownloadFinished prevent that.
    m_Worker = std::thread([this, handle, codes, names] { DownloadThread(handle, codes, names); });
}

void CCVBTDlg::SetDownloadButtons(bool enabled)
{
    for (QPushButton* button : {m_pDownload, m_pClose, m_pNew, m_pOpen, m_pSave})
        button->setEnabled(enabled);
}

// Runs on the worker thread. For each group it announces the group code, sends the group's image
// in blocks and reads the end statuses. A group that fails in sending or at the end is noted and
// the next one is still tried, whereas a refused announcement ends the run. Widgets are touched
// only through queued calls, which the interface thread runs in the order they were posted.
void CCVBTDlg::DownloadThread(RadioHandle handle, std::vector<std::uint8_t> codes, QStringList names)
{
    QStringList failed;
    bool lastOk = false;
    bool startFailed = false;
    for (std::size_t s = 0; s < codes.size() && !m_bCancel.load(); ++s) {
        QMetaObject::invokeMethod(
            this,
            [this, s] {
                m_pProgress->setRange(0, kGroupBlocks);
                m_pProgress->setValue(0);
            },
            Qt::QueuedConnection);
        std::vector<std::uint8_t> reply;
        const std::uint8_t code = codes[s];
        if (!Exchange(handle, RADIO_CMD_LOAD_VOICE, std::span<const std::uint8_t>(&code, 1), reply)) {
            startFailed = true;
            break;
        }
        QMetaObject::invokeMethod(this, [this, s] { SelectTab(static_cast<int>(s)); }, Qt::QueuedConnection);
        const std::span<const std::uint8_t> group(m_Audio.data() + s * VoicePrompt::kGroupImageSize,
                                                  VoicePrompt::kGroupImageSize);
        bool ok = false;
        const ChunkCallback onChunk = [this](int counter, int) {
            QMetaObject::invokeMethod(this, [this, counter] { m_pProgress->setValue(counter); }, Qt::QueuedConnection);
        };
        if (SendBlocks(handle, group, onChunk, &m_bCancel)) {
            // Sending all blocks is not yet success: ok comes from the end statuses. The bar is
            // set to full as soon as the first of them matches, even if the group then fails.
            const END_STATUS_DATA end = ReadEndStatuses(handle, EndWaitsFor(DownloadKind::Voice));
            if (end.firstMatched)
                QMetaObject::invokeMethod(this, [this] { m_pProgress->setValue(kGroupBlocks); }, Qt::QueuedConnection);
            ok = end.Ok();
        }
        if (!ok)
            failed.push_back(names.value(static_cast<int>(s)));
        lastOk = ok;
    }
    QMetaObject::invokeMethod(
        this, [this, lastOk, failed, startFailed] { OnDownloadFinished(lastOk, failed, startFailed); },
        Qt::QueuedConnection);
}

void CCVBTDlg::OnDownloadFinished(bool lastOk, QStringList failed, bool startFailed)
{
    // The worker posts this call as its last step, so the join returns almost at once. It also
    // leaves m_Worker ready for the next download.
    if (m_Worker.joinable())
        m_Worker.join();
    SetDownloadButtons(true);
    m_FailedGroups = failed;
    // A refused start outranks the rest: its message is shown even if earlier groups arrived or
    // failed. The names of failed groups are kept in m_FailedGroups either way.
    if (startFailed) {
        m_nLastResult = TextId::DownloadStartFailed;
        AppMessageBox(LangQString(m_nLastResult));
        return;
    }
    // lastOk starts out false, so a run that sent no group at all is not reported as done.
    if (failed.isEmpty() && lastOk) {
        m_nLastResult = TextId::DownloadDone;
        AppMessageBox(LangQString(m_nLastResult), PromptButtons::Ok, PromptIcon::None, this);
        return;
    }
    m_nLastResult = TextId::DownloadFailed;
    AppMessageBox(LangQString(TextId::DownloadFailed) + QStringLiteral("\n") + LangQString(TextId::VoiceGroupsFailed) +
                  QStringLiteral(" ") + failed.join(QStringLiteral(", ")));
}

bool CCVBTDlg::focusNextPrevChild(bool next)
{
    // The dialog's own reading order gets the first try; Qt's tab order is used only when it finds
    // no stop.
    return ReadingOrder::FocusNextStop(this, next) || QDialog::focusNextPrevChild(next);
}
