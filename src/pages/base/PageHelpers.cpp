#include "pages/base/PageHelpers.h"

#include "common/Globals.h"
#include "common/Settings.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/SubSpin.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace PageHelpers {

QString FormatMHz(double mhz)
{
    return NumberText::FormatUnits(NumberText::ScaleToUnits(mhz + (mhz >= 0 ? 5e-7 : -5e-7), 1000000), 6);
}

double ReadNumber(const QLineEdit* edit) { return edit ? NumberText::LeadingDecimal(edit->text()) : 0.0; }

bool MarkerExists(std::u16string_view name) { return CSettings::FileExists(AppFilePath(name)); }

void AddItem(QComboBox* combo, const QString& text, int data) { combo->addItem(text, data); }

QWidget* SpinPair(QWidget* parent, QLineEdit* edit, CSubSpin* spin)
{
    auto* box = new QWidget(parent);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit);
    h->addWidget(spin);
    spin->SetBuddy(edit);
    return box;
}

} // namespace PageHelpers
