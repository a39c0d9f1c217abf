#include "pages/base/RowEditDialog.h"

#include "common/Globals.h"
#include "common/LangText.h"
#include "common/controls/DialogFit.h"
#include "common/controls/DigitsValidator.h"
#include "common/controls/ReadingOrder.h"
#include "pages/base/PageHelpers.h"
#include "shell/StorePromptWatch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cstring>

CRowEditDialog::CRowEditDialog(IRowListOwner* owner, QWidget* parent)
    : QDialog(parent), m_pOwner(owner)
{
    setModal(true);
    // No system menu: the dialog ends through OK, its close box or Escape.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The editors are tall: on a small or scaled screen they scroll.
    DialogFit::Install(this);

    m_pRowPanel = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(m_pRowPanel);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_pRowEdit = new QLineEdit(m_pRowPanel);
    m_pRowEdit->setObjectName(QStringLiteral("1437"));
    m_pRowEdit->setMaxLength(4);
    m_pRowEdit->setValidator(new CDigitsValidator(4, m_pRowEdit));
    m_pRowUp = new QToolButton(m_pRowPanel);
    m_pRowUp->setObjectName(QStringLiteral("1438up"));
    m_pRowUp->setArrowType(Qt::UpArrow);
    m_pRowUp->setFocusPolicy(Qt::NoFocus);
    m_pRowDown = new QToolButton(m_pRowPanel);
    m_pRowDown->setObjectName(QStringLiteral("1438down"));
    m_pRowDown->setArrowType(Qt::DownArrow);
    m_pRowDown->setFocusPolicy(Qt::NoFocus);
    rowLayout->addWidget(m_pRowEdit);
    rowLayout->addWidget(m_pRowUp);
    rowLayout->addWidget(m_pRowDown);

    m_pOk = new QPushButton(this);
    m_pOk->setObjectName(QStringLiteral("1066"));
    m_pOk->setAutoDefault(false);
    m_pOk->setDefault(false);

    connect(m_pRowUp, &QToolButton::clicked, this, [this] { StepRow(1); });
    connect(m_pRowDown, &QToolButton::clicked, this, [this] { StepRow(-1); });
    connect(m_pRowEdit, &QLineEdit::editingFinished, this, &CRowEditDialog::OnRowEditFinished);
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOk(); });
}

CRowEditDialog::~CRowEditDialog()
{
    DisconnectControls();
}

void CRowEditDialog::DisconnectControls()
{
    m_bClosed = true;
    const QList<QObject*> children = findChildren<QObject*>();
    for (QObject* child : children)
        QObject::disconnect(child, nullptr, this, nullptr);
}

int IRowListOwner::RowOfNumber(int number) const
{
    const int count = RowCount();
    for (int row = 1; row <= count; ++row)
        if (RowNumber(row) >= number)
            return row;
    return count;
}

int CRowEditDialog::WrapRow(int row, int delta, int count)
{
    if (count < 1)
        return 0;
    int next = row + (delta > 0 ? 1 : -1);
    if (next > count)
        next = 1;
    if (next < 1)
        next = count;
    return next;
}

void CRowEditDialog::AddSnapshotBlock(void* data, std::size_t size, TableSet tables)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::vector<std::uint8_t> copy(bytes, bytes + size);
    m_Blocks.push_back(Block{bytes, size, tables, copy, copy});
}

void CRowEditDialog::TakeKeptCopies()
{
    for (Block& b : m_Blocks)
        b.kept.assign(b.data, b.data + b.size);
}

void CRowEditDialog::PutBackKeptCopies()
{
    TableSet changed;
    for (Block& b : m_Blocks) {
        if (b.kept.size() != b.size || std::memcmp(b.data, b.kept.data(), b.size) == 0)
            continue;
        std::memcpy(b.data, b.kept.data(), b.size);
        changed |= b.tables;
    }
    if (changed.Empty())
        return;
    // Every page showing a table put back shows it again (the list page
    // too: an editor's choice may have changed other rows on the way).
    NotifyModelChanges(changed);
    if (m_pOwner != nullptr && m_nRow > 0)
        m_pOwner->RowStored(m_nRow);
}

void CRowEditDialog::Open(int row)
{
    BuildControls();
    // A row editor holds fields only, nothing that could use more room: it
    // keeps its size (scrolling where the screen is too small).
    if (layout() != nullptr)
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Copies are taken after the dialog named its blocks, before any load.
    for (Block& b : m_Blocks)
        b.copy.assign(b.data, b.data + b.size);
    LoadAndFocus(row);
    TakeKeptCopies();
}

void CRowEditDialog::SetShownRow(int row)
{
    m_nRow = row;
    const bool old = m_bLoading;
    m_bLoading = true;
    m_pRowEdit->setText(row > 0 ? QString::number(m_pOwner != nullptr ? m_pOwner->RowNumber(row) : row) : QString());
    m_bLoading = old;
}

void CRowEditDialog::LoadAndFocus(int row)
{
    const int count = m_pOwner ? m_pOwner->RowCount() : 0;
    if (row < 1 || row > count)
        return;
    SetShownRow(row);
    LoadRow(row);
    // What the row holds as it is shown, after the last store: an end
    // without storing puts it back.
    TakeKeptCopies();
    if (m_nHandOverRow != 0)
        return;
    m_pRowEdit->setFocus();
    m_pRowEdit->selectAll();
}

bool CRowEditDialog::CommitRow()
{
    if (m_nRow < 1)
        return true;
    // The box being typed in is settled first, as leaving it settles it:
    // the arrows take no focus, and a rule that follows the box (a
    // frequency clearing talk-around) shows its result before the row is
    // stored as shown. A refusal said on the way is said once.
    CStorePromptWatch said;
    PageHelpers::LeaveTypedBox(this, m_pRowEdit);
    if (!ValidateRow())
        return false;
    StoreRow();
    if (m_pOwner)
        m_pOwner->RowStored(m_nRow);
    return true;
}

bool CRowEditDialog::StepRow(int delta)
{
    const int count = m_pOwner ? m_pOwner->RowCount() : 0;
    if (count < 1 || m_nHandOverRow != 0)
        return false;
    if (!CommitRow())
        return false;
    LoadAndFocus(WrapRow(m_nRow, delta, count));
    return true;
}

bool CRowEditDialog::MoveToRow(int row)
{
    const int count = m_pOwner ? m_pOwner->RowCount() : 0;
    if (count < 1 || m_nHandOverRow != 0)
        return false;
    row = std::clamp(row, 1, count);
    if (row == m_nRow) {
        SetShownRow(row);
        return true;
    }
    if (!CommitRow()) {
        SetShownRow(m_nRow);
        return false;
    }
    LoadAndFocus(row);
    return true;
}

void CRowEditDialog::OnRowEditFinished()
{
    if (m_bLoading || m_bClosed)
        return;
    const QString text = m_pRowEdit->text().trimmed();
    if (text.isEmpty()) {
        SetShownRow(m_nRow);
        return;
    }
    MoveToRow(m_pOwner != nullptr ? m_pOwner->RowOfNumber(text.toInt()) : text.toInt());
}

bool CRowEditDialog::OnOk()
{
    if (m_bClosed)
        return false;
    if (!CommitRow())
        return false;
    accept();
    return true;
}

void CRowEditDialog::HandOver(int row)
{
    m_nHandOverRow = row;
    accept();
}

void CRowEditDialog::done(int result)
{
    if (m_bClosed) {
        QDialog::done(result);
        return;
    }
    m_bClosed = true;
    // The dialog goes first: a box losing the focus as it hides has run
    // before anything is put back.
    QDialog::done(result);
    // Escape, the close box, a hidden Cancel: nothing done to the row shown
    // since its last store is kept.
    if (result != QDialog::Accepted)
        PutBackKeptCopies();
    if (!g_bConfigModified) {
        for (const Block& b : m_Blocks) {
            if (std::memcmp(b.data, b.copy.data(), b.size) != 0) {
                g_bConfigModified = true;
                break;
            }
        }
    }
}

bool CRowEditDialog::focusNextPrevChild(bool next)
{
    return ReadingOrder::FocusNextStop(this, next) || QDialog::focusNextPrevChild(next);
}

void CRowEditDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // As the close box: the row shown is not stored.
        event->accept();
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        if (focusWidget() == m_pOk)
            OnOk();
        else if (focusWidget() == m_pRowEdit)
            OnRowEditFinished();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
