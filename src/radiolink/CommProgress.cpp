/*
 * Shows a borderless progress window whose caption and bar are driven by other code, possibly from
 * a worker thread. The update calls and the finishing call first check which thread they run on;
 * away from the window's thread they post themselves to it with copied arguments and return at
 * once. Widget state is therefore touched on the window's own thread, in the order one caller
 * posted it. Painting draws the stored caption directly, so a caption change shows after the
 * repaint it requests.
 */
#include "radiolink/CommProgress.h"

#include "common/controls/DialogFit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QThread>

namespace {

// 246 dialog units at the interface font's usual scale.
constexpr int kDialogWidth = 370;

bool IsSingleBlank(const QString& text)
{
    return text == QStringLiteral(" ");
}

} // namespace

CCommProgress::CCommProgress(QWidget* parent, int closeOnFinish, int rangeEnd, int textArea, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_nCloseOnFinish(closeOnFinish)
    , m_nTextArea(textArea)
    , m_nRangeEnd(rangeEnd)
    , m_strCaption(caption)
{
    DialogFit::Install(this);
    setObjectName(QStringLiteral("459"));
    InitDialog();
}

CCommProgress::~CCommProgress() = default;

void CCommProgress::InitDialog()
{
    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName(QString::number(kBarId));
    m_pBar->setTextVisible(false);

    if (m_nTextArea != 0) {
        setFixedSize(kDialogWidth, kTextBandHeight + kBarHeight);
        m_pBar->setGeometry(0, kTextBandHeight, kDialogWidth, kBarHeight);
    } else {
        setFixedSize(kDialogWidth, kBarHeight);
        m_pBar->setGeometry(0, 0, kDialogWidth, kBarHeight);
    }

    // Centred on the owner's top-level window, frame included; without a parent the position is
    // left to the platform.
    if (QWidget* owner = parentWidget()) {
        const QRect ownerRect = owner->window()->frameGeometry();
        move(ownerRect.center() - QPoint(width() / 2, height() / 2));
    }
    // Runs directly, as construction is on the window's own thread, and needs the bar created
    // above.
    SetRange(m_nRangeEnd, m_strCaption);
}

bool CCommProgress::OnOwnThread() const
{
    return QThread::currentThread() == thread();
}

void CCommProgress::SetRange(int rangeEnd, const QString& text)
{
    if (!OnOwnThread()) {
        QMetaObject::invokeMethod(this, [this, rangeEnd, text] { SetRange(rangeEnd, text); },
                                  Qt::QueuedConnection);
        return;
    }
    m_nRangeEnd = rangeEnd;
    m_pBar->setRange(0, rangeEnd);
    // Unlike SetPos, a single blank does replace the caption here; it only skips the repaint
    // request.
    m_strCaption = text;
    if (!IsSingleBlank(text)) {
        ++m_nRepaintRequests;
        update();
    }
}

void CCommProgress::SetPos(int position, const QString& text)
{
    if (!OnOwnThread()) {
        QMetaObject::invokeMethod(this, [this, position, text] { SetPos(position, text); },
                                  Qt::QueuedConnection);
        return;
    }
    if (m_pBar == nullptr)
        return;
    m_pBar->setValue(position);
    if (!IsSingleBlank(text)) {
        m_strCaption = text;
        ++m_nRepaintRequests;
        update();
    }
}

void CCommProgress::Finish()
{
    if (!OnOwnThread()) {
        QMetaObject::invokeMethod(this, [this] { Finish(); }, Qt::QueuedConnection);
        return;
    }
    // Closing is posted, so Finish returns before the window closes; hiding takes effect at once.
    if (m_nCloseOnFinish != 0)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    else
        hide();
}

QRect CCommProgress::CaptionRect() const
{
    const int h = height();
    // Integer thirds: with the caption band the height is 72, giving 72 - 2 * 24 = 24, exactly
    // kTextBandHeight.
    return QRect(0, 0, width(), h - 2 * (h / 3));
}

void CCommProgress::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws past the rectangle's right and bottom edges, so both are pulled in by
    // one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(CaptionRect(), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, m_strCaption);
}

void CCommProgress::keyPressEvent(QKeyEvent* event)
{
    // The window takes no input: Escape must not close it under its owner.
    event->ignore();
}
