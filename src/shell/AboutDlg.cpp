/*
 * Builds a fixed-size about dialog showing a drawn icon, the version and product texts, and an OK
 * button. Everything is set up in the constructor: the widgets are children of the dialog, which
 * deletes them, and the layouts place the visible ones. Texts are looked up once, so an open
 * dialog keeps the language it was built with.
 */
#include "shell/AboutDlg.h"

#include "common/LangText.h"
#include "common/TextIdsShared.h"
#include "common/TextIdsShell.h"
#include "common/controls/DialogFit.h"
#include "common/controls/LangQString.h"
#include "shell/VelkoApp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPixmap ProgramIcon()
{
    // A new pixmap holds undefined pixels, so it is cleared before painting; the corners around
    // the disc stay transparent.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x2c, 0x6e, 0xb5));
    painter.setPen(Qt::NoPen);
    // Starting at 2 and 28 wide, the disc ends at 30, which leaves a 2-pixel margin on each side
    // of the 32-pixel icon.
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    // Text is drawn with the pen, so the NoPen used for the disc must be replaced first.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(16);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("V"));
    return pixmap;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("100"));
    setWindowTitle(LangQString(TextId::AboutCaption));

    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(kIdIcon));
    icon->setPixmap(ProgramIcon());

    m_pVersion = new QLabel(QStringLiteral("Velko_") + QString::fromUtf16(kVersionText), this);
    m_pVersion->setObjectName(QString::number(kIdVersion));
    m_pProduct = new QLabel(LangQString(TextId::AboutProduct), this);
    m_pProduct->setObjectName(QString::number(kIdProduct));

    m_pOk = new QPushButton(LangQString(TextId::AboutOk), this);
    m_pOk->setObjectName(QString::number(kIdOk));
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* second = new QPushButton(LangQString(TextId::AboutOk), this);
    second->setObjectName(QString::number(kIdSecond));
    connect(second, &QPushButton::clicked, this, &QDialog::accept);
    // Without this the button would appear together with its parent, at the top left corner, as no
    // layout places it.
    second->hide();

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_pVersion);
    texts->addWidget(m_pProduct);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    top->addWidget(m_pOk, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Must come last: the size hint comes from the finished layout and its texts.
    setFixedSize(sizeHint());
}
