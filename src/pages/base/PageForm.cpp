#include "pages/base/PageForm.h"

#include "common/TextIdsPageBase.h"
#include "common/TextIdsShared.h"
#include "common/controls/ComboHelpers.h"
#include "common/controls/ComboEntries.h"
#include "common/controls/IpAddressCtrl.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/QtCombox.h"
#include "common/controls/SubEdit.h"
#include "common/controls/SortedCombo.h"
#include "common/controls/SubSpin.h"
#include "common/controls/ToneComboFill.h"
#include "common/controls/UiHelpers.h"
#include "pages/base/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

std::int64_t ShownUnits(double value, int decimals)
{
    return static_cast<std::int64_t>(std::llround(value * static_cast<double>(NumberText::PowerOfTen(decimals))));
}

std::int64_t StepUnits(const FORM_NUMBER& n)
{
    return std::max<std::int64_t>(0, ShownUnits(n.step, n.decimals));
}

bool IsNumberKind(FormKind kind)
{
    return kind == FormKind::Number || kind == FormKind::Spin;
}

bool IsStored(const FORM_FIELD_DATA& row)
{
    return !row.readOnly && row.kind != FormKind::ReadOnly;
}

QString OptionText(const FORM_OPTION& o)
{
    return o.textId != 0 ? Form::Lang(o.textId) : QString::fromUtf8(o.text);
}

// A width that holds chars characters of the font measured (a digit wide
// each) and the edit's frame.
struct CharWidth
{
    int digit = 0;
    int margin = 0;
    int Of(int chars) const { return digit * chars + margin; }
};

CharWidth MeasureChars(const QWidget* w)
{
    const QFontMetrics fm(w->font());
    return {fm.horizontalAdvance(QLatin1Char('0')), fm.horizontalAdvance(QLatin1Char(' ')) * 2 + 12};
}


} // namespace

// Shows a record's value in a box: a value longer than the box takes by
// typing (a number outside the row's range, a text the loader took) is shown
// whole, never cut to the box's length, so the box shows what a store keeps.
// The typing limit is the one the form or its page set last: a longer text
// raises the box's limit to its own length until a text that fits is shown.
void ShowWhole(QLineEdit* edit, const QString& text)
{
    static constexpr const char* kTypingLimit = "formTypingLimit";
    static constexpr const char* kRaisedTo = "formRaisedLimit";
    int limit = edit->maxLength();
    const QVariant raised = edit->property(kRaisedTo);
    if (raised.isValid() && raised.toInt() == limit)
        limit = edit->property(kTypingLimit).toInt();
    const int shown = std::max<int>(limit, static_cast<int>(text.size()));
    edit->setProperty(kTypingLimit, shown != limit ? QVariant(limit) : QVariant());
    edit->setProperty(kRaisedTo, shown != limit ? QVariant(shown) : QVariant());
    edit->setMaxLength(shown);
    edit->setText(text);
}

FORM_NUMBER DeclaredNumber(const FIELD_FACTS& facts)
{
    const double unit = 1.0 / static_cast<double>(NumberText::PowerOfTen(facts.decimals));
    const auto shown = [&](std::int64_t v) { return static_cast<double>(v * facts.scale + facts.offset) * unit; };
    return {.minimum = shown(facts.minimum),
            .maximum = shown(facts.maximum),
            .step = static_cast<double>(std::max<std::int64_t>(1, facts.step) * facts.scale) * unit,
            .scale = facts.scale,
            .offset = facts.offset,
            .decimals = facts.decimals};
}

namespace {

// A row over a declared field takes what it shows and takes from the
// declaration as the selection holds now.
void ApplyDeclaration(FORM_FIELD_DATA& r)
{
    if (r.declared == nullptr)
        return;
    const FIELD_FACTS f = field_facts::Now(*r.declared);
    switch (r.kind) {
    case FormKind::List:
    case FormKind::RadioGroup:
        r.byIndex = false;
        r.listTextId = f.listTextId;
        r.options.clear();
        for (const FIELD_ENTRY& e : f.entries)
            r.options.push_back({e.textId, e.text, static_cast<int>(e.value)});
        break;
    case FormKind::Edit:
    case FormKind::ReadOnly:
        if (f.length > 0) {
            r.maxLength = f.length;
            r.allowed = f.characters != nullptr ? std::u16string(f.characters) : std::u16string();
            break;
        }
        [[fallthrough]];
    case FormKind::Number:
    case FormKind::Spin: {
        // A box of text holding a number takes its digits (and a sign).
        if (r.kind == FormKind::Edit)
            r.allowed = f.minimum * f.scale + f.offset < 0 ? u"-0123456789" : u"0123456789";
        r.number = DeclaredNumber(f);
        const auto digits = [&](double v) {
            return static_cast<int>(
                NumberText::FormatUnits(ShownUnits(v, r.number.decimals), r.number.decimals).size());
        };
        r.maxLength = std::max(digits(r.number.minimum), digits(r.number.maximum));
        break;
    }
    case FormKind::Check:
    case FormKind::Tone:
    case FormKind::Address:
        break;
    }
}

} // namespace

CPageFormBase::CPageFormBase(std::vector<FORM_FIELD_DATA> rows)
    : m_Rows(std::move(rows)), m_Made(m_Rows.size()), m_pContext(std::make_unique<QObject>())
{
    for (FORM_FIELD_DATA& r : m_Rows)
        ApplyDeclaration(r);
}

CPageFormBase::~CPageFormBase() = default;

int CPageFormBase::IndexOf(int id) const
{
    for (std::size_t i = 0; i < m_Rows.size(); ++i)
        if (m_Rows[i].id == id)
            return static_cast<int>(i);
    return -1;
}

const FORM_FIELD_DATA* CPageFormBase::Row(int id) const
{
    const int i = IndexOf(id);
    return i < 0 ? nullptr : &m_Rows[static_cast<std::size_t>(i)];
}

QWidget* CPageFormBase::Control(int id) const
{
    const int i = IndexOf(id);
    return i < 0 ? nullptr : m_Made[static_cast<std::size_t>(i)].control;
}

QLabel* CPageFormBase::Label(int id) const
{
    const int i = IndexOf(id);
    return i < 0 ? nullptr : m_Made[static_cast<std::size_t>(i)].label;
}

void CPageFormBase::SetLabelKeys(std::initializer_list<std::pair<int, const char*>> labels)
{
    for (const auto& [id, key] : labels)
        if (QLabel* label = Label(id))
            label->setText(Form::KeyText(key));
}

void CPageFormBase::Build(QWidget* parent, QGridLayout* grid)
{
    Build(std::vector<Place>{{parent, grid}});
}

void CPageFormBase::Build(const std::vector<Place>& places)
{
    if (places.empty())
        return;
    // Per place: the next free row of each column pair and the last pair used.
    std::vector<std::vector<int>> nextRow(places.size());
    std::vector<int> lastPair(places.size(), 0);
    // Every control takes its font from its place's parent: one measure.
    const CharWidth width = MeasureChars(places[0].parent);
    m_CharWidth = {width.digit, width.margin};
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const FORM_FIELD_DATA& r = m_Rows[i];
        const std::size_t p = r.place >= 0 && static_cast<std::size_t>(r.place) < places.size()
                                  ? static_cast<std::size_t>(r.place)
                                  : 0;
        std::vector<int>& next = nextRow[p];
        const int col = std::max(0, r.col);
        if (static_cast<int>(next.size()) <= col)
            next.resize(static_cast<std::size_t>(col) + 1, 0);
        const int gridRow = r.row >= 0 ? r.row : next[static_cast<std::size_t>(col)];
        next[static_cast<std::size_t>(col)] = std::max(next[static_cast<std::size_t>(col)], gridRow + 1);
        lastPair[p] = std::max(lastPair[p], col + std::max(1, r.colSpan) - 1);
        BuildRow(i, places[p].parent, places[p].grid, gridRow);
        // A row's label looks disabled while its control is.
        if (m_Made[i].label != nullptr && m_Made[i].control != nullptr)
            LabelFollowsControl(m_Made[i].label, m_Made[i].control);
    }
    for (std::size_t p = 0; p < places.size(); ++p)
        places[p].grid->setColumnStretch(2 * (lastPair[p] + 1), 1);
}

void CPageFormBase::BuildRow(std::size_t index, QWidget* parent, QGridLayout* grid, int gridRow)
{
    const FORM_FIELD_DATA& r = m_Rows[index];
    Made& made = m_Made[index];
    const int col = std::max(0, r.col) * 2;
    const int span = std::max(1, r.colSpan) * 2 - 1;
    QWidget* placed = nullptr;

    auto makeLabel = [&] {
        if (r.textId == 0 && r.labelId == 0)
            return;
        made.label = new QLabel(r.textId != 0 ? Form::Lang(r.textId) : QString(), parent);
        if (r.labelId != 0)
            made.label->setObjectName(QString::number(r.labelId));
        if (grid)
            grid->addWidget(made.label, gridRow, col);
    };

    switch (r.kind) {
    case FormKind::Check: {
        auto* box = new QCheckBox(r.textId != 0 ? Form::Lang(r.textId) : QString(), parent);
        made.control = box;
        QObject::connect(box, &QCheckBox::clicked, m_pContext.get(), [this, id = r.id] { Changed(id); });
        if (grid)
            grid->addWidget(box, gridRow, col, 1, span + 1);
        break;
    }
    case FormKind::Edit:
    case FormKind::ReadOnly: {
        makeLabel();
        // An edit with arrows in a grid shares a box with them, made first so
        // that the edit is never moved to another parent.
        if (r.kind == FormKind::Edit && r.arrowsId != 0 && grid) {
            made.box = new QWidget(parent);
            auto* h = new QHBoxLayout(made.box);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
        }
        auto* edit = new CSubEdit(made.box ? made.box : parent);
        if (!r.allowed.empty())
            edit->SetAllowedChars(r.allowed, true);
        if (r.maxLength > 0)
            edit->setMaxLength(r.maxLength);
        const int chars = r.widthChars > 0 ? r.widthChars : (r.maxLength > 0 ? r.maxLength : 0);
        if (chars > 0)
            edit->setFixedWidth(m_CharWidth.Of(chars));
        made.control = edit;
        if (r.kind == FormKind::Edit && !r.readOnly) {
            // A live edit has reported every change already when it is left.
            if (r.live)
                QObject::connect(edit, &QLineEdit::textChanged, m_pContext.get(), [this, id = r.id] { Changed(id); });
            else
                QObject::connect(edit, &QLineEdit::editingFinished, m_pContext.get(), [this, id = r.id, index, edit] {
                    // Leaving the box without an edit is no change.
                    if (!m_Made[index].changed && edit->text() == m_Made[index].loaded)
                        return;
                    if (LeftAsRuleSetIt(index))
                        return;
                    m_Made[index].typed = false;
                    Changed(id);
                });
            QObject::connect(edit, &QLineEdit::textEdited, m_pContext.get(), [this, index] {
                if (!m_bLoading)
                    m_Made[index].typed = true;
            });
        }
        placed = edit;
        if (r.kind == FormKind::Edit && r.arrowsId != 0) {
            // Arrows the page steps itself: no buddy, so a click changes
            // nothing by itself.
            auto* spin = new CSubSpin(made.box ? made.box : parent);
            spin->setObjectName(QString::number(r.arrowsId));
            spin->SetRange(r.number.minimum, r.number.maximum, r.number.step);
            spin->SetKeyEdit(edit);
            spin->MatchHeightOf(edit);
            made.spin = spin;
            if (made.box) {
                // Edit and arrows stay together at the box's left.
                auto* h = static_cast<QHBoxLayout*>(made.box->layout());
                h->addWidget(edit);
                h->addWidget(spin);
                h->addStretch(1);
                placed = made.box;
            }
        }
        break;
    }
    case FormKind::Number:
    case FormKind::Spin: {
        makeLabel();
        // A spin row's edit and arrows share a box made first, so that the
        // edit is never moved to another parent.
        QWidget* box = nullptr;
        if (r.kind == FormKind::Spin) {
            box = new QWidget(parent);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
            made.box = box;
        }
        auto* edit = new QLineEdit(box ? box : parent);
        const QString lo = NumberText::FormatUnits(ShownUnits(r.number.minimum, r.number.decimals), r.number.decimals);
        const QString hi = NumberText::FormatUnits(ShownUnits(r.number.maximum, r.number.decimals), r.number.decimals);
        const int chars = r.widthChars > 0 ? r.widthChars
                                           : std::max<int>({r.maxLength, static_cast<int>(lo.size()), static_cast<int>(hi.size())});
        if (r.maxLength > 0)
            edit->setMaxLength(r.maxLength);
        edit->setFixedWidth(m_CharWidth.Of(std::max(chars, 3)));
        // A text that cannot be a number of the row is refused as it is
        // typed or pasted; the range itself is checked on leaving the box.
        if (IsStored(r))
            GuardNumberEdit(edit, r.number.minimum);
        made.control = edit;
        QObject::connect(edit, &QLineEdit::editingFinished, m_pContext.get(), [this, id = r.id, index, edit] {
            if (m_bLoading)
                return;
            // Qt reports leaving the box even without an edit: a text as it
            // was loaded or last accepted is neither checked nor snapped,
            // unless the user typed it.
            if (!m_Made[index].changed &&
                (edit->text() == m_Made[index].lastGood || edit->text() == m_Made[index].loaded))
                return;
            if (LeftAsRuleSetIt(index))
                return;
            m_Made[index].typed = false;
            if (CheckNumberAt(index, true))
                Changed(id);
        });
        // Typing is an edit, even of the text the box already showed.
        QObject::connect(edit, &QLineEdit::textEdited, m_pContext.get(), [this, index] {
            if (!m_bLoading) {
                m_Made[index].changed = true;
                m_Made[index].typed = true;
            }
        });
        if (box) {
            auto* h = static_cast<QHBoxLayout*>(box->layout());
            auto* spin = new CSubSpin(box);
            spin->setObjectName(QString::number(r.spinId != 0 ? r.spinId : r.id + 1));
            spin->SetRange(r.number.minimum, r.number.maximum, r.number.step);
            spin->SetBuddy(edit);
            h->addWidget(edit);
            h->addWidget(spin);
            // Edit and arrows stay together at the box's left.
            h->addStretch(1);
            made.spin = spin;
            // A click rewrites the box; the value shown is taken as good.
            for (QAbstractButton* button : {static_cast<QAbstractButton*>(spin->UpButton()),
                                            static_cast<QAbstractButton*>(spin->DownButton())})
                QObject::connect(button, &QAbstractButton::clicked, m_pContext.get(), [this, id = r.id, index, edit] {
                    m_Made[index].lastGood = edit->text();
                    m_Made[index].changed = true;
                    Changed(id);
                });
            placed = box;
        } else {
            placed = edit;
        }
        break;
    }
    case FormKind::List:
    case FormKind::Tone: {
        makeLabel();
        QComboBox* combo = r.kind == FormKind::Tone ? new CQtCombox(parent)
                           : r.sorted               ? new CSortedCombo(parent)
                                                    : new CLengthCombo(parent);
        if (r.kind == FormKind::Tone) {
            FillToneCombo(combo, r.toneMode);
        } else {
            if (r.listTextId != 0)
                ComboFillFromLangList(combo, r.listTextId);
            if (!r.options.empty()) {
                QStringList texts;
                QList<int> data;
                for (const FORM_OPTION& o : r.options) {
                    texts << OptionText(o);
                    data << o.data;
                }
                ComboAppendEntries(combo, texts, data);
            }
            if (r.fill)
                r.fill(combo);
            if (auto* sorted = qobject_cast<CSortedCombo*>(combo))
                sorted->SortEntries();
        }
        made.control = combo;
        QObject::connect(combo, &QComboBox::currentIndexChanged, m_pContext.get(), [this, combo, id = r.id] {
            if (m_bLoading)
                return;
            // Another entry chosen: the kept value is gone from the list.
            DropKeptEntryUnlessSelected(combo);
            Changed(id);
        });
        placed = combo;
        break;
    }
    case FormKind::RadioGroup: {
        makeLabel();
        auto* box = new QWidget(parent);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        for (const FORM_OPTION& o : r.options) {
            auto* button = new QRadioButton(OptionText(o), box);
            if (o.data != 0)
                button->setObjectName(QString::number(o.data));
            h->addWidget(button);
            made.buttons.push_back(button);
            QObject::connect(button, &QRadioButton::clicked, m_pContext.get(), [this, id = r.id] { Changed(id); });
        }
        h->addStretch(1);
        made.control = box;
        placed = box;
        break;
    }
    case FormKind::Address: {
        makeLabel();
        auto* address = new CIpAddressCtrl(parent);
        made.control = address;
        QObject::connect(address, &CIpAddressCtrl::addressChanged, m_pContext.get(), [this, id = r.id] {
            if (!m_bLoading)
                Changed(id);
        });
        placed = address;
        break;
    }
    }
    made.control->setObjectName(QString::number(r.id));
    if (r.readOnly || r.kind == FormKind::ReadOnly)
        made.control->setEnabled(false);
    if (placed && grid)
        grid->addWidget(placed, gridRow, col + 1, 1, span);
}

void CPageFormBase::BuildFixed(QWidget* parent, const FORM_PIXELS& pixels)
{
    const CharWidth width = MeasureChars(parent);
    m_CharWidth = {width.digit, width.margin};
    int next = 0;
    int gap = 0;
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const FORM_FIELD_DATA& r = m_Rows[i];
        const int gridRow = r.row >= 0 ? r.row : next;
        next = std::max(next, gridRow + 1);
        gap += r.gapAbove;
        BuildRow(i, parent, nullptr, gridRow);
        PlaceFixed(i, pixels, pixels.top + gridRow * pixels.rowHeight + gap);
    }
}

void CPageFormBase::PlaceFixed(std::size_t index, const FORM_PIXELS& pixels, int y)
{
    const FORM_FIELD_DATA& r = m_Rows[index];
    Made& made = m_Made[index];
    if (made.label)
        made.label->setGeometry(pixels.labelX, y + 3, std::max(0, pixels.fieldX - pixels.labelX - 8), 22);
    if (r.kind == FormKind::Check && !made.label) {
        made.control->setGeometry(pixels.labelX, y, pixels.checkWidth, pixels.height);
        return;
    }
    // An edit and its arrows sit on the parent side by side (a spin row's
    // box takes both).
    QWidget* box = made.box;
    const int chars = r.widthChars > 0 ? r.widthChars : (r.maxLength > 0 ? std::max(r.maxLength, 3) : 0);
    const int w = r.pixelWidth > 0 ? r.pixelWidth : (chars > 0 ? m_CharWidth.Of(chars) : 120);
    const int arrows = made.spin ? 20 : 0;
    if (box) {
        box->setGeometry(pixels.fieldX, y, w + arrows, pixels.height);
        return;
    }
    // A box with arrows takes its width in pixels (sized by its characters it
    // would leave a gap before its arrows).
    if (made.spin && r.pixelWidth > 0 && made.control->minimumWidth() == made.control->maximumWidth())
        made.control->setFixedWidth(w);
    made.control->setGeometry(pixels.fieldX, y, w, pixels.height);
    if (made.spin)
        made.spin->setGeometry(pixels.fieldX + made.control->width(), y, arrows, pixels.height);
}

void CPageFormBase::ShiftRow(int id, int dy)
{
    const int i = IndexOf(id);
    if (i < 0)
        return;
    Made& made = m_Made[static_cast<std::size_t>(i)];
    QWidget* box = made.box;
    for (QWidget* w : {box ? box : made.control, box ? nullptr : made.spin, static_cast<QWidget*>(made.label)})
        if (w)
            w->move(w->x(), w->y() + dy);
}

QString CPageFormBase::ShownText(const FORM_FIELD_DATA& row, std::int64_t value)
{
    return NumberText::FormatUnits(value * row.number.scale + row.number.offset, row.number.decimals);
}

bool CPageFormBase::ReadNumber(const FORM_FIELD_DATA& row, std::int64_t* value, bool roundToStep) const
{
    const int i = IndexOf(row.id);
    if (i < 0)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(m_Made[static_cast<std::size_t>(i)].control);
    if (!edit)
        return false;
    const FORM_NUMBER& n = row.number;
    const std::int64_t power = NumberText::PowerOfTen(n.decimals);
    const std::optional<double> typed = NumberText::TypedDecimal(edit->text());
    if (!typed)
        return false;  // a number whose reading would drop typed digits
    std::int64_t units = NumberText::ScaleToUnits(*typed, power);
    const std::int64_t lo = ShownUnits(n.minimum, n.decimals);
    const std::int64_t hi = ShownUnits(n.maximum, n.decimals);
    if (units < lo || units > hi)
        return false;
    if (roundToStep)
        units = NumberText::ClampUnits(units, lo, hi, StepUnits(n));
    const std::int64_t scale = n.scale == 0 ? 1 : n.scale;
    *value = (units - n.offset) / scale;
    return true;
}

bool CPageFormBase::CheckNumberAt(std::size_t index, bool showMessage)
{
    const FORM_FIELD_DATA& r = m_Rows[index];
    Made& made = m_Made[index];
    auto* edit = qobject_cast<QLineEdit*>(made.control);
    if (!edit)
        return true;
    // A value shown as loaded is kept as stored, even one outside the range.
    if (!made.changed && edit->text() == made.loaded)
        return true;
    if (r.snap)
        RoundSpinEditValue(edit, r.number.minimum, r.number.maximum, r.number.step);
    std::int64_t value = 0;
    if (!ReadNumber(r, &value, true)) {
        if (showMessage) {
            QString text;
            if (!NumberText::TypedDecimal(edit->text())) {
                text = NumberText::TypedDecimalRefusal(edit->text(), TextId::TypedNumberUnreadable);
            } else if (r.messageId != 0) {
                text = Form::Lang(r.messageId);
            } else {
                text = Form::Lang(TextId::FormValueOutOfRange)
                           .arg(NumberText::FormatUnits(ShownUnits(r.number.minimum, r.number.decimals), r.number.decimals),
                                NumberText::FormatUnits(ShownUnits(r.number.maximum, r.number.decimals), r.number.decimals));
            }
            edit->setText(made.lastGood);
            ShowMessage(text);
        } else {
            edit->setText(made.lastGood);
        }
        return false;
    }
    const QString shown = ShownText(r, value);
    if (edit->text() != shown)
        edit->setText(shown);
    made.lastGood = shown;
    return true;
}

bool CPageFormBase::CheckNumber(int id)
{
    const int i = IndexOf(id);
    return i < 0 || CheckNumberAt(static_cast<std::size_t>(i), true);
}

bool CPageFormBase::Validate()
{
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        if (!IsNumberKind(m_Rows[i].kind) || !IsStored(m_Rows[i]))
            continue;
        QWidget* w = m_Made[i].control;
        if (w && w->isEnabled() && !CheckNumberAt(i, true)) {
            w->setFocus();
            return false;
        }
    }
    return true;
}

void CPageFormBase::LoadFrom(const void* record)
{
    const bool old = m_bLoading;
    m_bLoading = true;
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        LoadRowAt(i, record);
        MarkLoaded(i);
    }
    m_bLoading = old;
}

void CPageFormBase::LoadRow(int id, const void* record)
{
    const int i = IndexOf(id);
    if (i < 0)
        return;
    const bool old = m_bLoading;
    m_bLoading = true;
    LoadRowAt(static_cast<std::size_t>(i), record);
    MarkLoaded(static_cast<std::size_t>(i));
    m_bLoading = old;
}

QString CPageFormBase::StateAt(std::size_t index) const
{
    const FORM_FIELD_DATA& r = m_Rows[index];
    const Made& made = m_Made[index];
    QWidget* w = made.control;
    if (!w)
        return {};
    switch (r.kind) {
    case FormKind::Check:
        return static_cast<QCheckBox*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case FormKind::Edit:
    case FormKind::ReadOnly:
    case FormKind::Number:
    case FormKind::Spin:
        return static_cast<QLineEdit*>(w)->text();
    case FormKind::List:
    case FormKind::Tone: {
        auto* combo = static_cast<QComboBox*>(w);
        return QString::number(combo->currentIndex()) + QLatin1Char('|') + combo->currentText();
    }
    case FormKind::RadioGroup: {
        QString s;
        for (QWidget* b : made.buttons)
            s += qobject_cast<QRadioButton*>(b) && static_cast<QRadioButton*>(b)->isChecked() ? QLatin1Char('1')
                                                                                            : QLatin1Char('0');
        return s;
    }
    case FormKind::Address:
        return QString::number(static_cast<CIpAddressCtrl*>(w)->GetAddress());
    }
    return {};
}

bool CPageFormBase::IsRowChanged(int id) const
{
    const int i = IndexOf(id);
    return i >= 0 && IsChangedAt(static_cast<std::size_t>(i));
}

bool CPageFormBase::IsAnyRowChanged() const
{
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        const FORM_FIELD_DATA& r = m_Rows[i];
        if (!m_Made[i].control || !IsStored(r) || (r.bind.IsText() ? !r.bind.setText : !r.bind.set))
            continue;
        if (IsChangedAt(i))
            return true;
    }
    return false;
}

void CPageFormBase::MarkRowChanged(int id)
{
    const int i = IndexOf(id);
    if (i >= 0)
        m_Made[static_cast<std::size_t>(i)].changed = true;
}

void CPageFormBase::MarkAllLoaded()
{
    for (std::size_t i = 0; i < m_Rows.size(); ++i)
        MarkLoaded(i);
}

void CPageFormBase::MarkLoaded(std::size_t index)
{
    m_Made[index].loaded = StateAt(index);
    m_Made[index].changed = false;
    m_Made[index].typed = false;
    m_Made[index].ruleText = QString();
}

bool CPageFormBase::LeftAsRuleSetIt(std::size_t index) const
{
    const Made& made = m_Made[index];
    const auto* edit = qobject_cast<const QLineEdit*>(made.control);
    return edit != nullptr && !made.typed && !made.ruleText.isNull() && edit->text() == made.ruleText;
}

bool CPageFormBase::IsChangedAt(std::size_t index) const
{
    // Once a row has differed from what was loaded it stays changed until
    // the next load: changing it back stores the value it shows again.
    const Made& made = m_Made[index];
    if (!made.changed && StateAt(index) != made.loaded)
        made.changed = true;
    return made.changed || made.repair;
}

void CPageFormBase::LoadRowAt(std::size_t index, const void* record)
{
    const FORM_FIELD_DATA& r = m_Rows[index];
    Made& made = m_Made[index];
    QWidget* w = made.control;
    if (!w)
        return;
    const bool text = r.bind.IsText();
    if (!text && !r.bind.get)
        return;
    switch (r.kind) {
    case FormKind::Check: {
        const bool on = r.bind.get(record) != 0;
        static_cast<QCheckBox*>(w)->setChecked(r.invert ? !on : on);
        break;
    }
    case FormKind::Edit:
    case FormKind::ReadOnly:
        ShowWhole(static_cast<QLineEdit*>(w), text ? r.bind.getText(record) : ShownText(r, r.bind.get(record)));
        break;
    case FormKind::Number:
    case FormKind::Spin: {
        const QString shown = ShownText(r, r.bind.get(record));
        ShowWhole(static_cast<QLineEdit*>(w), shown);
        made.lastGood = shown;
        if (auto* spin = qobject_cast<CSubSpin*>(made.spin))
            spin->SetText(shown.toStdU16String());
        break;
    }
    case FormKind::List: {
        auto* combo = static_cast<QComboBox*>(w);
        const std::int64_t v = r.bind.get(record);
        RemoveKeptEntry(combo);
        const bool missing =
            r.byIndex ? v < 0 || v >= combo->count() : combo->findData(static_cast<int>(v)) < 0;
        const bool kept = r.keepUnlisted && (!r.byIndex || missing) && (!missing || !r.keptChoice || r.keptChoice(v));
        made.repair = r.repairUnlisted && missing && !kept;
        if (kept && r.byIndex)
            AddKeptEntry(combo, static_cast<int>(v));
        else if (kept)
            ShowKeptEntry(combo, static_cast<int>(v));
        else if (r.byIndex)
            combo->setCurrentIndex(v >= 0 && v < combo->count() ? static_cast<int>(v)
                                   : (r.entryWhenMissing < combo->count() ? r.entryWhenMissing : -1));
        else if (r.noneWhenMissing)
            combo->setCurrentIndex(combo->findData(static_cast<int>(v)));
        else
            ComboSelectByData(combo, static_cast<int>(v));
        break;
    }
    case FormKind::Tone: {
        auto* combo = static_cast<QComboBox*>(w);
        const QString t = text ? r.bind.getText(record) : QString::number(r.bind.get(record));
        made.loadedText = t;
        const int found = combo->findText(t);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else
            combo->setEditText(t);
        break;
    }
    case FormKind::RadioGroup: {
        std::int64_t v = r.bind.get(record);
        // RepairUnlisted: a value without a button checks the first, which
        // every store writes.
        made.repair = r.repairUnlisted && !made.buttons.empty()
                      && (v < 0 || v >= static_cast<std::int64_t>(made.buttons.size()));
        if (made.repair)
            v = 0;
        for (std::size_t k = 0; k < made.buttons.size(); ++k)
            if (auto* b = qobject_cast<QRadioButton*>(made.buttons[k])) {
                // A value without a button checks none: an exclusive button
                // is unchecked only with its exclusivity off.
                b->setAutoExclusive(false);
                b->setChecked(static_cast<std::int64_t>(k) == v);
                b->setAutoExclusive(true);
            }
        break;
    }
    case FormKind::Address:
        static_cast<CIpAddressCtrl*>(w)->SetAddress(static_cast<std::uint32_t>(r.bind.get(record)));
        break;
    }
}

void CPageFormBase::StoreTo(void* record) const
{
    for (std::size_t i = 0; i < m_Rows.size(); ++i)
        StoreRowAt(i, record);
}

void CPageFormBase::StoreRowTo(int id, void* record) const
{
    const int i = IndexOf(id);
    if (i >= 0)
        StoreRowAt(static_cast<std::size_t>(i), record);
}

void CPageFormBase::StoreRowAt(std::size_t index, void* record) const
{
    const FORM_FIELD_DATA& r = m_Rows[index];
    const Made& made = m_Made[index];
    QWidget* w = made.control;
    if (!w || !IsStored(r))
        return;
    const bool text = r.bind.IsText();
    if (text ? !r.bind.setText : !r.bind.set)
        return;
    // A row the user has not changed leaves its field as it is.
    if (!IsChangedAt(index))
        return;
    switch (r.kind) {
    case FormKind::Check: {
        const bool on = static_cast<QCheckBox*>(w)->isChecked();
        r.bind.set(record, (r.invert ? !on : on) ? 1 : 0);
        break;
    }
    case FormKind::Edit:
        if (text)
            r.bind.setText(record, static_cast<QLineEdit*>(w)->text());
        else
            r.bind.set(record, NumberText::LeadingInteger(static_cast<QLineEdit*>(w)->text()));
        break;
    case FormKind::Number:
    case FormKind::Spin: {
        std::int64_t v = 0;
        // A box still holding a typed number it was never left with (emptied,
        // say, or out of its range) when the page stores is settled as
        // leaving it settles it: brought into its range, or back to its last
        // good text with the message. The record then holds what the box
        // shows, never the value the box showed before, a repaired one's
        // stored value included. A text that is no number by the form's
        // reading is left to the page (which may read it its own way).
        bool read = ReadNumber(r, &v);
        const auto* edit = qobject_cast<const QLineEdit*>(w);
        if (!read && edit != nullptr && edit->text() != made.lastGood && edit->text() != made.loaded
            && NumberText::TypedDecimal(edit->text())) {
            const_cast<CPageFormBase*>(this)->CheckNumberAt(index, true);
            read = ReadNumber(r, &v);
        }
        if (read)
            r.bind.set(record, v);
        break;
    }
    case FormKind::List: {
        auto* combo = static_cast<QComboBox*>(w);
        if (combo->currentIndex() < 0) {
            if (r.noSelection >= 0)
                r.bind.set(record, r.noSelection);
            else if (r.noneAsPosition)
                r.bind.set(record, -1);
            break;
        }
        // A kept entry stands for the value it keeps, in a list by position too.
        r.bind.set(record, r.byIndex && !ShowsKeptEntry(combo) ? combo->currentIndex() : ComboGetSelData(combo));
        break;
    }
    case FormKind::Tone: {
        auto* tone = static_cast<CQtCombox*>(w);
        // A text shown as loaded is written back as it is: completing it
        // (a tone below the range raised to 67.0) would store what the box
        // does not show.
        if (tone->currentText() != made.loadedText)
            tone->NormalizeText();
        const QString t = tone->currentText();
        if (text)
            r.bind.setText(record, t);
        else
            r.bind.set(record, NumberText::LeadingInteger(t));
        break;
    }
    case FormKind::RadioGroup:
        for (std::size_t k = 0; k < made.buttons.size(); ++k)
            if (auto* b = qobject_cast<QRadioButton*>(made.buttons[k]); b && b->isChecked())
                r.bind.set(record, static_cast<std::int64_t>(k));
        break;
    case FormKind::Address:
        r.bind.set(record, static_cast<std::int64_t>(static_cast<CIpAddressCtrl*>(w)->GetAddress()));
        break;
    case FormKind::ReadOnly:
        break;
    }
}

void CPageFormBase::SetRowEnabled(int id, bool enabled)
{
    const int i = IndexOf(id);
    if (i < 0)
        return;
    const FORM_FIELD_DATA& r = m_Rows[static_cast<std::size_t>(i)];
    Made& made = m_Made[static_cast<std::size_t>(i)];
    const bool on = enabled && IsStored(r);
    if (made.control)
        made.control->setEnabled(on);
    if (made.spin)
        made.spin->setEnabled(on);
}

void CPageFormBase::SetRowVisible(int id, bool visible)
{
    const int i = IndexOf(id);
    if (i < 0)
        return;
    Made& made = m_Made[static_cast<std::size_t>(i)];
    for (QWidget* w : {made.control, made.spin, static_cast<QWidget*>(made.label)})
        if (w)
            w->setVisible(visible);
    if (made.box)
        made.box->setVisible(visible);
}

void CPageFormBase::SetAllEnabled(bool enabled)
{
    for (const FORM_FIELD_DATA& r : m_Rows)
        SetRowEnabled(r.id, enabled);
}

void CPageFormBase::ClearTexts()
{
    const bool old = m_bLoading;
    m_bLoading = true;
    // A list without a selection and a clear box: what the record showed
    // before stays behind on no control, so the record looks the same
    // whichever record was shown before it.
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        if (auto* edit = qobject_cast<QLineEdit*>(m_Made[i].control)) {
            edit->clear();
            m_Made[i].lastGood.clear();
            MarkLoaded(i);
        } else if (auto* combo = qobject_cast<QComboBox*>(m_Made[i].control)) {
            combo->setCurrentIndex(-1);
            MarkLoaded(i);
        } else if (auto* box = qobject_cast<QCheckBox*>(m_Made[i].control)) {
            box->setChecked(false);
            MarkLoaded(i);
        }
    }
    m_bLoading = old;
}

void CPageFormBase::Changed(int id)
{
    // A change the user made is stored even when the control shows what it
    // showed at loading (a check box clicked twice stores its state).
    if (!m_bLoading && !m_bSuspended) {
        const int i = IndexOf(id);
        if (i >= 0)
            m_Made[static_cast<std::size_t>(i)].changed = true;
    }
    if (m_bLoading || m_bSuspended || !m_OnChange)
        return;
    // What the page's rules write into other boxes in answer to this change
    // is what those boxes show from now on: leaving such a box untyped later
    // is no edit of its own, so its check and rules do not run again (they
    // would redo the answer over what the user set since).
    std::vector<QString> before(m_Made.size());
    for (std::size_t i = 0; i < m_Made.size(); ++i)
        if (const auto* edit = qobject_cast<const QLineEdit*>(m_Made[i].control))
            before[i] = edit->text();
    m_OnChange(id);
    for (std::size_t i = 0; i < m_Made.size(); ++i) {
        const auto* edit = qobject_cast<const QLineEdit*>(m_Made[i].control);
        if (edit == nullptr || m_Rows[i].id == id || edit->text() == before[i])
            continue;
        m_Made[i].ruleText = edit->text();
        m_Made[i].typed = false;
    }
}

void CPageFormBase::SetRowRange(int id, const FORM_NUMBER& number)
{
    const int i = IndexOf(id);
    if (i < 0)
        return;
    FORM_NUMBER narrowed = number;
    // A page rule narrows a declared field's range, never widens it; a rule
    // holding a stored value the field's range lacks (a bound of 0 kept from
    // a file) keeps its own range, which then holds that value alone.
    if (const FIELD_FACTS* declared = m_Rows[static_cast<std::size_t>(i)].declared) {
        const FORM_NUMBER field = DeclaredNumber(field_facts::Now(*declared));
        const double minimum = std::max(number.minimum, field.minimum);
        const double maximum = std::min(number.maximum, field.maximum);
        if (minimum <= maximum) {
            narrowed.minimum = minimum;
            narrowed.maximum = maximum;
        }
    }
    m_Rows[static_cast<std::size_t>(i)].number = narrowed;
    if (IsNumberKind(m_Rows[static_cast<std::size_t>(i)].kind) && IsStored(m_Rows[static_cast<std::size_t>(i)]))
        GuardNumberEdit(qobject_cast<QLineEdit*>(m_Made[static_cast<std::size_t>(i)].control), narrowed.minimum);
    if (auto* spin = qobject_cast<CSubSpin*>(m_Made[static_cast<std::size_t>(i)].spin))
        spin->SetRange(narrowed.minimum, narrowed.maximum, narrowed.step);
}

