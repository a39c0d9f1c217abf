#include "common/controls/SubSpin.h"

#include "common/TextIdsShared.h"
#include "common/controls/NumberEntry.h"
#include "common/controls/WheelFocus.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

using namespace NumberText;

namespace {

// Scaled values stay 32-bit in the configuration the pages give, so a step
// has at most 9 significant decimals.
constexpr int kMaxDecimals = 9;

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return button;
}

// The wheel steps a spin only while its box has the keyboard focus (and
// both are enabled, the box editable); otherwise the wheel goes on to the
// parent, so scrolling a page over its boxes changes nothing (WheelFocus.h).
bool WheelSteps(const CSubSpin* spin, const QLineEdit* box)
{
    return spin->isEnabled() && box != nullptr && box->isEnabled() && !box->isReadOnly() && WheelStepsBox(box);
}

} // namespace

CSubSpin::CSubSpin(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pUp = MakeArrow(this, Qt::UpArrow, "up");
    m_pDown = MakeArrow(this, Qt::DownArrow, "down");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pUp);
    layout->addWidget(m_pDown);
    // The wheel over either arrow steps the spin.
    m_pUp->installEventFilter(this);
    m_pDown->installEventFilter(this);
    connect(m_pUp, &QToolButton::clicked, this, [this] { OnDeltaPos(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { OnDeltaPos(-1); });
}

void CSubSpin::MatchHeightOf(QWidget* box)
{
    m_pHeightOf = box;
    updateGeometry();
}

QSize CSubSpin::sizeHint() const
{
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QWidget* box = m_pBuddy ? static_cast<const QWidget*>(m_pBuddy.data()) : m_pHeightOf.data();
    return {std::max(width, 12), box != nullptr ? box->sizeHint().height() : 22};
}

QSize CSubSpin::minimumSizeHint() const
{
    return sizeHint();
}

void CSubSpin::SetBuddy(QLineEdit* buddy)
{
    if (m_pBuddy != buddy && m_pBuddy && m_pGuard && m_pBuddy->validator() == m_pGuard.data())
        UnguardNumberEdit(m_pBuddy.data());
    m_pBuddy = buddy;
    // The arrows take no focus: a click on them leaves it in the box.
    KeepFocusOnClicksOf(this, buddy);
    WatchEdit(buddy);
    GuardBuddy();
    updateGeometry();
}

void CSubSpin::SetKeyEdit(QLineEdit* edit)
{
    WatchEdit(edit);
}

void CSubSpin::WatchEdit(QLineEdit* edit)
{
    if (m_pKeyEdit == edit)
        return;
    if (m_pKeyEdit)
        m_pKeyEdit->removeEventFilter(this);
    m_pKeyEdit = edit;
    if (edit != nullptr)
        edit->installEventFilter(this);
}

void CSubSpin::GuardBuddy()
{
    QLineEdit* buddy = m_pBuddy.data();
    if (buddy == nullptr)
        return;
    // A validator the buddy has from elsewhere (a page's, the form's) stays.
    const QValidator* own = buddy->validator();
    if (own != nullptr && own != m_pGuard.data())
        return;
    if (m_bNumberMode) {
        GuardNumberEdit(buddy, m_dMin);
        m_pGuard = const_cast<QValidator*>(buddy->validator());
    } else {
        UnguardNumberEdit(buddy);
        m_pGuard = nullptr;
    }
}

bool CSubSpin::WheelClicks(const QWheelEvent* event)
{
    // A notch is 120 eighths of a degree; parts add up until one is full.
    constexpr int kNotch = 120;
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0)
        return false;
    if ((m_nWheelRest > 0) != (delta > 0))
        m_nWheelRest = 0;
    m_nWheelRest += delta;
    bool clicked = false;
    while (m_nWheelRest >= kNotch || m_nWheelRest <= -kNotch) {
        const bool up = m_nWheelRest > 0;
        m_nWheelRest += up ? -kNotch : kNotch;
        (up ? m_pUp : m_pDown)->click();
        clicked = true;
    }
    return clicked;
}

bool CSubSpin::eventFilter(QObject* watched, QEvent* event)
{
    // Only keys and the wheel step; any other event (among them those a
    // watched edit sends while it is being destroyed, when it is no longer
    // a line edit) passes untouched.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    if ((watched == m_pUp || watched == m_pDown) && event->type() == QEvent::Wheel) {
        // Without the box's focus the arrows pass the wheel on (wheelEvent).
        if (!WheelSteps(this, m_pKeyEdit.data()))
            return QWidget::eventFilter(watched, event);
        WheelClicks(static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    }
    if (watched == m_pKeyEdit.data() && m_pKeyEdit && isEnabled() && !m_pKeyEdit->isReadOnly()) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (mods == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                (key->key() == Qt::Key_Up ? m_pUp : m_pDown)->click();
                return true;
            }
        } else if (event->type() == QEvent::Wheel && WheelSteps(this, m_pKeyEdit.data())) {
            WheelClicks(static_cast<QWheelEvent*>(event));
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CSubSpin::wheelEvent(QWheelEvent* event)
{
    // The wheel between or beside the arrows; without the box's focus it
    // goes on to the parent (the page scrolls).
    if (!WheelSteps(this, m_pKeyEdit.data())) {
        event->ignore();
        return;
    }
    WheelClicks(event);
    event->accept();
}



QLineEdit* CSubSpin::FetchBuddy() const
{
    return m_pBuddy.data();
}

int CSubSpin::SetRange(double minimum, double maximum, double step)
{
    if (step == 0) {
        m_bNumberMode = false;
        GuardBuddy();
        return -1;
    }
    m_bNumberMode = true;
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(step))
        return -1;
    // The step is compared with the width of the range (not with the
    // maximum), so ranges below zero such as -25 to -5 are accepted.
    if (minimum > maximum || step < 0 || step > maximum - minimum)
        return -1;
    const int decimals = StepDecimals(step, 15);
    if (decimals > kMaxDecimals)
        return -1;
    const std::int64_t scale = PowerOfTen(decimals);
    if (ScaleToUnits(step, scale) < 1)
        return -1; // too small to show with 15 decimals

    m_dMin = minimum;
    m_dMax = maximum;
    m_dStep = step;
    m_bWholeNumbers = decimals == 0;
    m_nDecimals = decimals;
    m_nScale = static_cast<int>(scale);
    GuardBuddy();
    return 0;
}

int CSubSpin::AddListValue(std::u16string_view text)
{
    m_strList.emplace_back(text);
    ++m_nListCount;
    return m_nListCount - 1;
}

int CSubSpin::SetText(std::u16string_view text)
{
    QLineEdit* buddy = FetchBuddy();
    if (m_bNumberMode) {
        if (buddy != nullptr)
            buddy->setText(QString::fromStdU16String(std::u16string(text)));
        return -1;
    }
    int found = -1;
    for (int i = 0; i < m_nListCount; ++i) {
        if (m_strList[i] == text) {
            found = i;
            break;
        }
    }
    if (found >= 0)
        m_nListIndex = found;
    if (buddy != nullptr && m_nListIndex >= 0 && m_nListIndex < m_nListCount)
        buddy->setText(QString::fromStdU16String(m_strList[m_nListIndex]));
    return found;
}

std::u16string CSubSpin::GetListValue(int index) const
{
    if (index < 0 || index >= m_nListCount)
        return {};
    return m_strList[index];
}

void CSubSpin::OnDeltaPos(int delta)
{
    QLineEdit* buddy = FetchBuddy();
    if (buddy == nullptr)
        return;
    if (m_bNumberMode)
        StepNumber(delta, buddy);
    else
        StepList(delta, buddy);
}

void CSubSpin::StepList(int delta, QLineEdit* buddy)
{
    if (m_nListCount <= 0)
        return;
    const std::u16string current = buddy->text().toStdU16String();
    int index = 0;
    for (int i = 0; i < m_nListCount; ++i) {
        if (m_strList[i] == current) {
            index = i;
            break;
        }
    }
    index += delta > 0 ? 1 : -1;
    if (index > m_nListCount - 1)
        index = 0;
    else if (index < 0)
        index = m_nListCount - 1;
    m_nListIndex = index;
    buddy->setText(QString::fromStdU16String(m_strList[index]));
}

void CSubSpin::StepNumber(int delta, QLineEdit* buddy)
{
    if (!m_bWholeNumbers)
        RefuseTypedDecimal(buddy, TextId::TypedNumberUnreadable);  // no step from a number cut short
    const QString text = buddy->text();
    std::int64_t value = 0;
    if (m_bWholeNumbers)
        value = std::clamp<std::int64_t>(LeadingInteger(text), -4000000000000000000LL,
                                         4000000000000000000LL);
    else
        value = ScaleToUnits(LeadingDecimal(text), m_nScale);
    const std::int64_t step = ScaleToUnits(m_dStep, m_nScale);
    const std::int64_t low = ScaleToUnits(m_dMin, m_nScale);
    const std::int64_t high = ScaleToUnits(m_dMax, m_nScale);

    if (delta > 0) {
        value += step;
        if (value > high)
            value = low;
    } else {
        value -= step;
        if (value < low)
            value = high;
    }
    buddy->setText(FormatUnits(value, m_bWholeNumbers ? 0 : m_nDecimals));
}

namespace {

bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Writes the text only when it differs, so an edit that already holds a
// legal value keeps its caret, selection and undo history.
void WriteText(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

void ValidateSpinBuddy(QLineEdit* edit, const CSubSpin* spin, int mode)
{
    if (edit == nullptr || spin == nullptr)
        return;
    if (spin->IsNumberMode()) {
        // A number whose reading would drop typed digits is refused first
        // (the typing undone, the message shown).
        RefuseTypedDecimal(edit, TextId::TypedNumberUnreadable);
        RoundSpinEditValue(edit, spin->GetMin(), spin->GetMax(), spin->GetStep());
        return;
    }

    const int count = static_cast<int>(spin->GetListCount());
    if (count <= 0)
        return;
    auto entryText = [spin](int i) { return QString::fromStdU16String(spin->GetListValue(i)); };

    QString typed = edit->text().trimmed();
    // A text that is an entry as typed stays that entry ("1.5" is not cut to 1).
    for (int i = 0; i < count; ++i) {
        if (entryText(i) == typed) {
            WriteText(edit, typed);
            return;
        }
    }
    bool rewrite = false;
    const std::int64_t integer = LeadingInteger(typed);
    if (integer != 0) {
        typed = QString::number(integer);
        rewrite = true;
    } else if (std::all_of(typed.begin(), typed.end(), IsAsciiDigit)) {
        typed = QStringLiteral("0"); // also the emptied edit
    }

    // An entry equal to the text wins wherever it stands in the list.
    for (int i = 0; i < count; ++i) {
        if (entryText(i) == typed) {
            if (rewrite)
                WriteText(edit, typed);
            return;
        }
    }

    int chosen = -1;
    if (mode == 1 || mode == 2) {
        const double value = LeadingDecimal(typed);
        for (int i = 0; i < count && chosen < 0; ++i) {
            const double entry = LeadingDecimal(entryText(i));
            if ((mode == 1 && value < entry) || (mode == 2 && value > entry))
                chosen = i;
        }
        if (chosen < 0)
            chosen = count - 1;
    } else {
        chosen = 0;
    }
    WriteText(edit, entryText(chosen));
}
