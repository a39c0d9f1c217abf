/*
 * Builds a modal dialog that closes itself. Run enters the event loop, showEvent queues an accept,
 * and the accepted signal copies the edit's text into m_EditText before exec returns. OK and
 * Cancel are the only buttons connected here.
 */
#include "tuning/Test1Dlg.h"

#include "common/controls/DialogFit.h"
#include "common/controls/MSHFlexGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

namespace {

// The decimal id becomes the object name, so a control can be looked up by its number; the parent
// owns the button.
QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    return b;
}

} // namespace

CTest1Dlg::CTest1Dlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("CTest1Dlg"));
    setWindowTitle(QStringLiteral("Test1"));
    auto* layout = new QGridLayout(this);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(kIdEdit));
    auto* count = new QLabel(this);
    count->setObjectName(QString::number(kIdCount));
    auto* grid = new CMSHFlexGrid(this);
    grid->setObjectName(QString::number(kIdGrid));
    QPushButton* ok = Button(this, kIdOk, QStringLiteral("OK"));
    QPushButton* cancel = Button(this, kIdCancel, QStringLiteral("Cancel"));
    layout->addWidget(m_pEdit, 0, 0);
    layout->addWidget(count, 0, 1);
    layout->addWidget(grid, 1, 0, 1, 3);
    layout->addWidget(Button(this, kIdButton1, QStringLiteral("Button1")), 2, 0);
    layout->addWidget(Button(this, kIdStart, QString()), 2, 1);
    layout->addWidget(Button(this, kIdStop, QString()), 2, 2);
    layout->addWidget(ok, 3, 1);
    layout->addWidget(cancel, 3, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Runs for the queued accept as well as for a click on OK; a reject leaves m_EditText as it
    // was.
    connect(this, &QDialog::accepted, this, [this] { m_EditText = m_pEdit->text(); });
}

CTest1Dlg::~CTest1Dlg() = default;

void CTest1Dlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog ends as OK would, once its loop runs.
    QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

int CTest1Dlg::Run(QWidget* parent)
{
    // The dialog lives on the stack, so its edit text is gone after the return and the caller gets
    // only the result code.
    CTest1Dlg dialog(parent);
    return dialog.exec();
}
