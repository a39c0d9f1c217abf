#pragma once
// The texts a widget really paints: the widget is rendered onto a device
// whose paint engine draws nothing and records every text item it is given,
// with the font and the place it is drawn at (in the widget's pixels). What
// a painter shortens ("Channel Na…") or clips shows here as it shows on the
// screen, whatever the widget's own measure of its texts says.
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRegion>
#include <QPointF>
#include <QRectF>
#include <QScreen>
#include <QString>
#include <QTransform>
#include <QWidget>

#include <memory>
#include <vector>

namespace painted_texts {

struct PAINTED_TEXT
{
    QString text;
    QFont font;
    QPointF at;       // the text's start on its baseline, in the widget's pixels
    QRectF clip;      // the painter's clip there (empty: none)
    // Where the text ends, from its start and its advance in its font.
    double Right() const { return at.x() + QFontMetricsF(font).horizontalAdvance(text); }
};

class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_Transform = state.transform();
        if (state.state() & QPaintEngine::DirtyFont)
            m_Font = state.font();
        if (state.state() & QPaintEngine::DirtyClipEnabled)
            m_ClipOn = state.isClipEnabled();
        if (state.state() & (QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipPath)) {
            const QRectF bounds = (state.state() & QPaintEngine::DirtyClipPath) ? state.clipPath().boundingRect()
                                                                                 : QRectF(state.clipRegion().boundingRect());
            // Clip rectangles come in the coordinates of the painter's
            // transform of the moment.
            const QRectF mapped = m_Transform.mapRect(bounds);
            m_Clip = state.clipOperation() == Qt::IntersectClip && !m_Clip.isEmpty() ? m_Clip.intersected(mapped) : mapped;
            if (state.clipOperation() == Qt::NoClip)
                m_Clip = QRectF();
            m_ClipOn = state.clipOperation() != Qt::NoClip;
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        texts.push_back({item.text(), item.font(), m_Transform.map(p), m_ClipOn ? m_Clip : QRectF()});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<PAINTED_TEXT> texts;

private:
    QTransform m_Transform;
    QFont m_Font;
    QRectF m_Clip;
    bool m_ClipOn = false;
};

class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size) : m_Size(size) {}
    QPaintEngine* paintEngine() const override { return &m_Engine; }
    std::vector<PAINTED_TEXT>& Texts() { return m_Engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int dpiX = screen != nullptr ? qRound(screen->logicalDotsPerInchX()) : 96;
        const int dpiY = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
        switch (m) {
        case PdmWidth: return m_Size.width();
        case PdmHeight: return m_Size.height();
        case PdmWidthMM: return m_Size.width() * 254 / (dpiX * 10);
        case PdmHeightMM: return m_Size.height() * 254 / (dpiY * 10);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return dpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize m_Size;
    mutable RecordingEngine m_Engine;
};

// The texts widget paints now, children included, in its own pixels.
inline std::vector<PAINTED_TEXT> TextsPainted(QWidget* widget)
{
    RecordingDevice device(widget->size());
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return std::move(device.Texts());
}

} // namespace painted_texts
