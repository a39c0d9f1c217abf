#pragma once
// The application style sheet and the interface font at a scale of their
// size, for one scope: what a user with another look or a larger font meets.
#include "common/controls/UiGlobals.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QString>

namespace look_scope {

// The application style sheet and the interface font at scale times its
// size, for one scope.
class LookScope
{
public:
    LookScope(const QString& sheet, double scale) : m_Font(g_UiFont), m_AppFont(QApplication::font()), m_Sheet(qApp->styleSheet())
    {
        QFont appFont = m_AppFont;
        appFont.setPointSizeF(PointSize(m_AppFont) * scale);
        QApplication::setFont(appFont);
        // The interface font (the application's where none is set), scaled.
        QFont font = m_Font.family().isEmpty() ? m_AppFont : m_Font;
        font.setPointSizeF(PointSize(font) * scale);
        g_UiFont = font;
        qApp->setStyleSheet(sheet);
    }
    ~LookScope()
    {
        qApp->setStyleSheet(m_Sheet);
        QApplication::setFont(m_AppFont);
        g_UiFont = m_Font;
    }
    LookScope(const LookScope&) = delete;
    LookScope& operator=(const LookScope&) = delete;

private:
    static double PointSize(const QFont& font)
    {
        return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    }

    QFont m_Font;
    QFont m_AppFont;
    QString m_Sheet;
};

} // namespace look_scope
