#include "common/controls/CachedGroupBox.h"

#include "common/controls/LookPictures.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

CCachedGroupBox::CCachedGroupBox(QWidget* parent) : QGroupBox(parent) {}

CCachedGroupBox::CCachedGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

void CCachedGroupBox::paintEvent(QPaintEvent* event)
{
    // A style sheet's rules are no part of the look: such a box draws itself.
    if (isCheckable() || testAttribute(Qt::WA_StyleSheet)) {
        QGroupBox::paintEvent(event);
        return;
    }
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    CLook look = CLook::Of('G', *this, option);
    look.AddText(option.text)
        .AddText(font().key())
        .Add(static_cast<int>(option.textAlignment))
        .Add(option.textColor.rgba64())
        .Add(option.lineWidth)
        .Add(option.midLineWidth)
        .Add(static_cast<int>(option.features))
        .Add(static_cast<int>(option.subControls))
        .Add(static_cast<int>(option.activeSubControls))
        .Add(foregroundRole());
    QPainter painter(this);
    LookPictures::Show(painter, look, size(), devicePixelRatio(), [&](QPainter& onPicture) {
        // As a painter on the box itself starts: the box's font and text colour.
        onPicture.setFont(font());
        onPicture.setPen(palette().color(foregroundRole()));
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &onPicture, this);
    });
}
