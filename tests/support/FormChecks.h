#pragma once
// The checks every page form must pass, run over a form bound to its record:
//  - loading the record and storing it again gives the same bytes;
//  - changing one row's control through the widget changes the record, and
//    no bit written by one row is written by another (a row bound to the
//    wrong member collides with the row that owns that member);
//  - a changed record loaded and stored again stays the same.
// The record is restored before the check returns. The result is empty when
// the form passes, else what failed.
#include "common/controls/IpAddressCtrl.h"
#include "common/controls/NumberEntry.h"
#include "pages/base/PageForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace form_checks {

// Sets row's control to another value, as a user would leave it; false when
// the row offers no other value (a list of one entry).
inline bool ChangeControl(CPageFormBase& form, const FORM_FIELD_DATA& row)
{
    QWidget* w = form.Control(row.id);
    if (!w)
        return false;
    switch (row.kind) {
    case FormKind::Check: {
        auto* box = qobject_cast<QCheckBox*>(w);
        box->setChecked(!box->isChecked());
        return true;
    }
    case FormKind::Edit: {
        auto* edit = qobject_cast<QLineEdit*>(w);
        // A box of text over a declared number takes the ends of its range.
        if (row.declared != nullptr && field_facts::Now(*row.declared).length == 0) {
            const QString lo = QString::number(row.number.minimum, 'f', row.number.decimals);
            const QString hi = QString::number(row.number.maximum, 'f', row.number.decimals);
            const QString next = edit->text() == lo ? hi : lo;
            if (next == edit->text())
                return false;
            edit->setText(next);
            return true;
        }
        const std::u16string chars = row.allowed.empty() ? std::u16string(u"AB") : row.allowed;
        QString text = edit->text();
        const QChar first = QChar(chars[0]);
        const QChar second = QChar(chars.size() > 1 ? chars[1] : chars[0]);
        if (text.isEmpty())
            text = first;
        else
            text[0] = text[0] == first ? second : first;
        if (text == edit->text())
            return false;
        edit->setText(text);
        return true;
    }
    case FormKind::Number:
    case FormKind::Spin: {
        auto* edit = qobject_cast<QLineEdit*>(w);
        const auto shown = [&](double v) {
            const std::int64_t units = static_cast<std::int64_t>(
                std::llround(v * static_cast<double>(NumberText::PowerOfTen(row.number.decimals))));
            return NumberText::FormatUnits(units, row.number.decimals);
        };
        const QString lo = shown(row.number.minimum);
        const QString hi = shown(row.number.maximum);
        const QString next = edit->text() == lo ? hi : lo;
        if (next == edit->text())
            return false;
        edit->setText(next);
        return true;
    }
    case FormKind::List:
    case FormKind::Tone: {
        auto* combo = qobject_cast<QComboBox*>(w);
        if (combo->count() < 2)
            return false;
        combo->setCurrentIndex((std::max(0, combo->currentIndex()) + 1) % combo->count());
        return true;
    }
    case FormKind::RadioGroup: {
        const auto buttons = w->findChildren<QRadioButton*>();
        if (buttons.size() < 2)
            return false;
        for (int i = 0; i < buttons.size(); ++i)
            if (!buttons[i]->isChecked()) {
                buttons[i]->setChecked(true);
                return true;
            }
        return false;
    }
    case FormKind::Address: {
        auto* address = qobject_cast<CIpAddressCtrl*>(w);
        address->SetAddress(address->GetAddress() ^ 0x01020304u);
        return true;
    }
    case FormKind::ReadOnly:
        return false;
    }
    return false;
}

inline std::string CheckFormRoundTrip(CPageFormBase& form, void* record)
{
    const std::size_t size = form.RecordSize();
    auto* bytes = static_cast<std::uint8_t*>(record);
    const std::vector<std::uint8_t> original(bytes, bytes + size);
    std::string failure;
    const auto restore = [&] { std::memcpy(bytes, original.data(), size); };
    const auto firstDiff = [&](const std::vector<std::uint8_t>& before) {
        for (std::size_t i = 0; i < size; ++i)
            if (bytes[i] != before[i])
                return static_cast<long>(i);
        return -1L;
    };

    form.SuspendChanges(true);
    form.LoadFrom(record);
    form.StoreTo(record);
    if (const long at = firstDiff(original); at >= 0)
        failure += "load and store change byte " + std::to_string(at) + "; ";
    restore();

    std::vector<std::uint8_t> owned(size, 0);
    std::vector<int> owner(size, 0);
    for (const FORM_FIELD_DATA& row : form.Rows()) {
        if (row.readOnly || row.kind == FormKind::ReadOnly)
            continue;
        restore();
        form.LoadFrom(record);
        if (!ChangeControl(form, row))
            continue;
        form.StoreTo(record);
        bool reached = false;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint8_t bits = static_cast<std::uint8_t>(bytes[i] ^ original[i]);
            if (bits == 0)
                continue;
            reached = true;
            if ((owned[i] & bits) != 0)
                failure += "row " + std::to_string(row.id) + " writes byte " + std::to_string(i) +
                           " of row " + std::to_string(owner[i]) + "; ";
            owned[i] |= bits;
            owner[i] = row.id;
        }
        if (!reached)
            failure += "row " + std::to_string(row.id) + " does not reach the record; ";
        const std::vector<std::uint8_t> changed(bytes, bytes + size);
        form.LoadFrom(record);
        form.StoreTo(record);
        if (const long at = firstDiff(changed); at >= 0)
            failure += "row " + std::to_string(row.id) + " does not show what it stores (byte " +
                       std::to_string(at) + "); ";
    }
    restore();
    form.LoadFrom(record);
    form.SuspendChanges(false);
    return failure;
}

} // namespace form_checks
