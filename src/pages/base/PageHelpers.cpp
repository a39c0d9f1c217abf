/*
 * Shared helpers for pages: they turn MHz text into whole hertz and back into display text,
 * arrange small widget groups, and make a typed-in box finish its edit. Typed frequencies pass
 * through one route, text to double to a 32-bit count rounded to 10 Hz. The functions keep no
 * state of their own.
 */
#include "pages/base/PageHelpers.h"

#include "common/Globals.h"
#include "common/UfApp.h"
#include "common/Settings.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"
#include "pages/base/FormHelpers.h"
#include "shell/PageBase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace PageHelpers {

QString FormatMHz(double mhz)
{
    return NumberText::FormatUnits(NumberText::ScaleToUnits(mhz + (mhz >= 0 ? 5e-7 : -5e-7), 1000000), 6);
}

std::uint32_t MhzToHz10(double mhz)
{
    constexpr std::int64_t kTop = 4294967290LL;   // the highest multiple of 10 a dword holds
    std::int64_t hz = NumberText::ScaleToUnits(mhz, 1000000);
    // Clamping happens in 64 bits, before the cast, so negative input gives 0 and huge input stops
    // at the top instead of wrapping.
    hz = std::clamp<std::int64_t>(hz, 0, kTop);
    // Rounds to the nearest 10, halves up: 14074125 becomes 14074130, 14074124 becomes 14074120.
    hz = (hz + 5) / 10 * 10;
    return static_cast<std::uint32_t>(std::min(hz, kTop));
}

std::uint32_t MhzTextToHz10(const QString& text) { return MhzToHz10(NumberText::LeadingDecimal(text)); }

QString HzFrequencyText(std::uint32_t hz)
{
    // Padding to nine digits guarantees three before the separator: 7030000 becomes 007030000,
    // split after 007.
    QString digits = QString::asprintf("%09u", hz);
    digits.insert(digits.size() - 6, QChar(g_UfApp.ToneDecimalSeparator()));
    return digits;
}

double ReadNumber(const QLineEdit* edit) { return edit ? NumberText::LeadingDecimal(edit->text()) : 0.0; }

void LimitLength(QLineEdit* edit, int chars)
{
    // Qt cuts existing text that exceeds a new maximum, so the limit is never set below the
    // current length.
    if (edit != nullptr)
        edit->setMaxLength(std::max(chars, static_cast<int>(edit->text().size())));
}

bool MarkerExists(std::u16string_view name) { return CSettings::FileExists(AppFilePath(name)); }

void AddItem(QComboBox* combo, const QString& text, int data) { combo->addItem(text, data); }

// The layout reparents both controls to the returned box, which the parent owns.
QWidget* SpinPair(QWidget* parent, QLineEdit* edit, CSubSpin* spin)
{
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(edit);
    h->addWidget(spin);
    h->addStretch(1);
    spin->SetBuddy(edit);
    return box;
}

void LayOutKeyPage(QWidget* page, QWidget* group, QWidget* picture, QPushButton* ok, QPushButton* help)
{
    auto* top = new QHBoxLayout;
    top->addWidget(group, 0, Qt::AlignTop);
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void LeaveTypedBox(QWidget* window, const QWidget* except)
{
    if (window == nullptr)
        return;
    // A window remembers its focus widget even while inactive, so this can be non-null without
    // keyboard focus.
    const QPointer<QWidget> focus = window->focusWidget();
    if (focus == nullptr || focus == except || !window->isAncestorOf(focus))
        return;
    if (focus->hasFocus()) {
        focus->clearFocus();
        return;
    }
    // Without the keyboard the box gets no focus-out of its own: it is told
    // it was left.
    QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
    // Delivery is synchronous, so the stack event outlives its handlers.
    QCoreApplication::sendEvent(focus, &left);
}

} // namespace PageHelpers
