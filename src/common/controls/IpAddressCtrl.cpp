/*
 * Joins four line edits into one 32-bit address, with the leftmost field as the highest byte. The
 * fields' text is the only copy of the value: reads assemble it from them and writes spread it
 * over them. Typing goes through OnFieldEdited, which caps the value and moves the focus on, while
 * eventFilter sees each key press before the field does and handles paste and movement between
 * fields. Only these two paths emit addressChanged.
 */
#include "common/controls/IpAddressCtrl.h"

#include "common/controls/WheelFocus.h"

#include "common/Ipv4Text.h"
#include "common/controls/DigitsValidator.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <algorithm>

CIpAddressCtrl::CIpAddressCtrl(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 6;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            // A click on a dot leaves the focus in the address.
            auto* dot = new QLabel(QStringLiteral("."), this);
            KeepFocusOnClicksOf(dot, this);
            row->addWidget(dot);
        }
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field%1").arg(i));
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setFixedWidth(width);
        field->setValidator(new CDigitsValidator(3, field));
        field->installEventFilter(this);
        // textEdited fires for user edits but not for setText, so SetAddress stays silent and the
        // cap in OnFieldEdited does not call itself again.
        connect(field, &QLineEdit::textEdited, this, [this, i] { OnFieldEdited(i); });
        row->addWidget(field);
        m_Fields[static_cast<std::size_t>(i)] = field;
    }
    row->addStretch(1);
    setFocusProxy(m_Fields[0]);
}

CIpAddressCtrl::~CIpAddressCtrl()
{
    // The fields are children, deleted by the QWidget base destructor after this class's own part
    // is gone, so their signals are cut first.
    for (QLineEdit* field : m_Fields)
        field->disconnect(this);
}

QLineEdit* CIpAddressCtrl::Field(int index) const
{
    return index >= 0 && index < 4 ? m_Fields[static_cast<std::size_t>(index)] : nullptr;
}

std::uint32_t CIpAddressCtrl::GetAddress() const
{
    std::uint32_t address = 0;
    for (QLineEdit* field : m_Fields)
        address = (address << 8) | static_cast<std::uint32_t>(std::min(field->text().toInt(), 255));
    return address;
}

void CIpAddressCtrl::SetAddress(std::uint32_t address)
{
    for (int i = 0; i < 4; ++i)
        m_Fields[static_cast<std::size_t>(i)]->setText(QString::number((address >> (24 - 8 * i)) & 0xFFu));
}

void CIpAddressCtrl::ClearAddress()
{
    for (QLineEdit* field : m_Fields)
        field->clear();
}

bool CIpAddressCtrl::IsBlank() const
{
    for (QLineEdit* field : m_Fields)
        if (!field->text().isEmpty())
            return false;
    return true;
}

QString CIpAddressCtrl::Text() const
{
    // Must come first: GetAddress gives 0 both for a blank control and for four typed zeros.
    if (IsBlank())
        return QString();
    return QString::fromStdU16String(ipv4_text::Text(GetAddress()));
}

bool CIpAddressCtrl::SetText(const QString& text)
{
    const auto address = ipv4_text::Parse(text.toStdU16String());
    if (!address)
        return false;
    SetAddress(*address);
    return true;
}

void CIpAddressCtrl::FocusField(int index, bool selectAll)
{
    QLineEdit* field = Field(index);
    if (field == nullptr)
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (selectAll)
        field->selectAll();
    else
        field->setCursorPosition(field->text().size());
}

void CIpAddressCtrl::OnFieldEdited(int index)
{
    QLineEdit* field = m_Fields[static_cast<std::size_t>(index)];
    if (field->text().toInt() > 255)
        field->setText(QStringLiteral("255"));
    // Typing 300 becomes 255 with the caret at the end, so the focus still moves on. A digit
    // inserted before others leaves the caret short of 3 and the focus stays.
    if (field->text().size() == 3 && field->cursorPosition() == 3 && index < 3)
        FocusField(index + 1, true);
    emit addressChanged();
}

bool CIpAddressCtrl::eventFilter(QObject* watched, QEvent* event)
{
    int index = -1;
    for (int i = 0; i < 4; ++i)
        if (watched == m_Fields[static_cast<std::size_t>(i)])
            index = i;
    if (index < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* field = m_Fields[static_cast<std::size_t>(index)];
    if (key->matches(QKeySequence::Paste)) {
        if (SetText(QApplication::clipboard()->text())) {
            // SetText raises no textEdited, so the change is announced here.
            emit addressChanged();
            return true;
        }
        // Text that is no full address is left to the field's own paste.
        return false;
    }
    if (key->text() == QStringLiteral(".") || key->key() == Qt::Key_Period) {
        // In an empty field the dot is swallowed without moving, so a doubled dot skips no field.
        if (index < 3 && !field->text().isEmpty())
            FocusField(index + 1, true);
        return true;
    }
    // The key is consumed, so this press deletes no digit in the previous field.
    if (key->key() == Qt::Key_Backspace && field->text().isEmpty() && index > 0) {
        FocusField(index - 1, false);
        return true;
    }
    if (key->key() == Qt::Key_Right && field->cursorPosition() == field->text().size() && index < 3) {
        FocusField(index + 1, false);
        // FocusField left the caret at the end; moving right should enter before the first digit.
        m_Fields[static_cast<std::size_t>(index + 1)]->setCursorPosition(0);
        return true;
    }
    if (key->key() == Qt::Key_Left && field->cursorPosition() == 0 && index > 0) {
        FocusField(index - 1, false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
