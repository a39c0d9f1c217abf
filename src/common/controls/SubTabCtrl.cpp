#include "common/controls/SubTabCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>
#include <cstddef>

CSubTabCtrl::CSubTabCtrl(QWidget* parent) : QTabBar(parent)
{
    // Like the platform tab control, a click gives it the focus so that the
    // arrow keys reach it.
    setFocusPolicy(Qt::StrongFocus);
    setDrawBase(false);
    setElideMode(Qt::ElideNone);
    // Tabs keep their own width; the rest of the strip is background.
    setExpanding(false);
    connect(this, &QTabBar::tabMoved, this, &CSubTabCtrl::OnTabMoved);
}

int CSubTabCtrl::InsertTab(int position, const QString& caption, bool enabled)
{
    if (position < 0 || position > count())
        position = count();
    // tabInserted() adds the flag at the tab's position.
    const int tab = insertTab(position, caption);
    if (tab >= 0 && tab < static_cast<int>(m_enabled.size()))
        m_enabled[static_cast<std::size_t>(tab)] = enabled ? 1 : 0;
    update();
    return tab;
}

void CSubTabCtrl::EnableTab(int tab, bool enabled)
{
    if (tab < 0 || tab >= static_cast<int>(m_enabled.size()))
        return;
    m_enabled[static_cast<std::size_t>(tab)] = enabled ? 1 : 0;
    update();
}

bool CSubTabCtrl::IsTabEnabled(int tab) const
{
    if (tab < 0 || tab >= static_cast<int>(m_enabled.size()))
        return false;
    return m_enabled[static_cast<std::size_t>(tab)] != 0;
}

bool CSubTabCtrl::SelectTab(int tab)
{
    if (tab < 0 || tab >= count())
        return false;
    int result = 0;
    emit SelChanging(this, ControlId(), &result);
    if (result < 0)
        return false;
    setCurrentIndex(tab);
    emit SelChanged(this, ControlId());
    return true;
}

int CSubTabCtrl::FindNextEnabledTab(int tab, bool wrap) const
{
    const int n = count();
    if (n == 0)
        return -1;
    int i = tab;
    // At most n steps: with wrap the search ends back at tab (or after one
    // round when tab is not a tab at all).
    for (int steps = 0; steps < n; ++steps) {
        ++i;
        if (i >= n) {
            if (!wrap)
                return -1;
            i = 0;
        }
        if (i == tab)
            return -1;
        if (IsTabEnabled(i))
            return i;
    }
    return -1;
}

int CSubTabCtrl::FindPrevEnabledTab(int tab, bool wrap) const
{
    const int n = count();
    if (n == 0)
        return -1;
    int i = tab;
    for (int steps = 0; steps < n; ++steps) {
        --i;
        if (i < 0 || i >= n) {
            if (!wrap)
                return -1;
            i = n - 1;
        }
        if (i == tab)
            return -1;
        if (IsTabEnabled(i))
            return i;
    }
    return -1;
}

int CSubTabCtrl::ControlId() const
{
    bool ok = false;
    const int id = objectName().toInt(&ok);
    return ok ? id : 0;
}

void CSubTabCtrl::SetBackColor(const QColor& color)
{
    m_crBack = color;
    update();
}

void CSubTabCtrl::DrawTabText(QPainter& painter, const QRect& rect, const QString& caption,
                              bool disabled, int tab)
{
    const QRect textRect = rect.translated(1, 2);
    // The current tab shows as the current one whether its record is in use
    // or not (the page's in-use box tells that); the others grey when not.
    QColor colour;
    if (tab == currentIndex())
        colour = QColor(0x13, 0x05, 0xFC);
    else if (disabled)
        colour = palette().color(QPalette::Disabled, QPalette::WindowText);
    else
        colour = QColor(Qt::black);
    painter.save();
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, caption);
    painter.restore();
}

void CSubTabCtrl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const int tab = key == Qt::Key_Left ? FindPrevEnabledTab(currentIndex(), false)
                                            : FindNextEnabledTab(currentIndex(), false);
        if (tab >= 0)
            SelectTab(tab);
        // Consumed either way: nothing moves past the first or last enabled tab.
        event->accept();
        return;
    }
    QTabBar::keyPressEvent(event);
}

void CSubTabCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int tab = tabAt(event->position().toPoint());
        if (tab >= 0) {
            // Any tab, enabled or not, can be chosen with the mouse; the
            // owner may still veto the change.
            if (tab != currentIndex())
                SelectTab(tab);
            event->accept();
            return;
        }
    }
    QTabBar::mousePressEvent(event);
}

void CSubTabCtrl::wheelEvent(QWheelEvent* event)
{
    // The wheel does not change tabs; the page handles it.
    event->ignore();
}

void CSubTabCtrl::paintEvent(QPaintEvent* event)
{
    QStylePainter painter(this);
    const int n = count();

    // Body of the control below the tabs.
    int tabBottom = 0;
    for (int i = 0; i < n; ++i)
        tabBottom = std::max(tabBottom, tabRect(i).bottom() + 1);
    if (tabBottom < height())
        painter.fillRect(QRect(0, tabBottom, width(), height() - tabBottom), m_crBack);
    if (n == 0) {
        painter.fillRect(rect(), m_crBack);
        return;
    }

    const QColor face = palette().color(QPalette::Button);
    for (int i = 0; i < n; ++i) {
        const QRect r = tabRect(i);
        if (i == n - 1) {
            // The strip from the last tab to the right edge of the control.
            const QRect strip(QPoint(r.right() + 1, std::max(0, r.top() - 3)),
                              QPoint(width() - 1, r.bottom()));
            if (strip.isValid())
                painter.fillRect(strip, m_crBack);
        }
        if (!r.intersects(event->rect()))
            continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const QRect inner = r.adjusted(2, 2, -2, -1);
        if (inner.isValid())
            painter.fillRect(inner, face);
        DrawTabText(painter, r, tabText(i), !IsTabEnabled(i), i);
    }
}

void CSubTabCtrl::tabInserted(int index)
{
    QTabBar::tabInserted(index);
    if (index < 0)
        return;
    const std::size_t at = std::min(static_cast<std::size_t>(index), m_enabled.size());
    m_enabled.insert(m_enabled.begin() + static_cast<std::ptrdiff_t>(at), 1);
}

void CSubTabCtrl::tabRemoved(int index)
{
    QTabBar::tabRemoved(index);
    if (index >= 0 && index < static_cast<int>(m_enabled.size()))
        m_enabled.erase(m_enabled.begin() + index);
}

void CSubTabCtrl::OnTabMoved(int from, int to)
{
    const int n = static_cast<int>(m_enabled.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to)
        return;
    const unsigned char flag = m_enabled[static_cast<std::size_t>(from)];
    m_enabled.erase(m_enabled.begin() + from);
    m_enabled.insert(m_enabled.begin() + to, flag);
}
