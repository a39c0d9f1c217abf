#pragma once
// One notch of the mouse wheel over a widget, delivered as the application
// delivers it (its event filters included): delta is the angle delta
// (negative: a backward turn, 120 a notch).
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

inline bool TurnWheel(QWidget* target, int delta)
{
    const QPoint at = target->rect().center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    return QApplication::sendEvent(target, &wheel);
}
