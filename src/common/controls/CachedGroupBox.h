#pragma once
// CCachedGroupBox: a group box shown from the kept picture of its look.
//
// The interface style draws a group box's frame as a small picture
// stretched over the whole box, which the raster painter hands out to
// worker threads in pieces; on the pages of two large boxes that cost more
// than the rest of the page's drawing. A box that cannot be ticked is shown
// from the picture of its look (LookPictures): size, pixel ratio, title,
// font, alignment, state, palette and the style itself. A box that can be
// ticked, or that a style sheet styles, is drawn as a plain group box draws
// itself.
#include <QGroupBox>

class CCachedGroupBox : public QGroupBox
{
public:
    explicit CCachedGroupBox(QWidget* parent = nullptr);
    explicit CCachedGroupBox(const QString& title, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
