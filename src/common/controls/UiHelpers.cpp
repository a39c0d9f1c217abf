#include "common/controls/UiHelpers.h"

#include "common/Base.h"
#include "common/Globals.h"
#include "common/TextIdsShared.h"
#include "common/controls/MessageBox.h"
#include "common/controls/UiGlobals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QImageReader>
#include <QPixmap>
#include <QLibraryInfo>
#include <QTranslator>
#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

// A menu bar normally has this many top-level items.
constexpr int kMainMenuItems = 8;

QPointer<QMenuBar> g_MainMenuBar;

} // namespace

std::u16string GetUiFontName()
{
    const int version = CBase::GetWindowsVersion();
    if (version >= 1 && version <= 3)
        return u"MS Sans Serif(Western)";
    return u"Arial";
}

double GetUiFontSize(int /*versionClass*/)
{
    return 8.5;
}

namespace {

// Keeps a label's enabled state the one of the control it names.
class CLabelFollower final : public QObject
{
public:
    CLabelFollower(QLabel* label, QWidget* control) : QObject(label), m_pLabel(label), m_pControl(control)
    {
        setObjectName(QStringLiteral("labelFollower"));
        control->installEventFilter(this);
        m_pLabel->setEnabled(control->isEnabled());
    }
    ~CLabelFollower() override
    {
        if (!m_pControl.isNull())
            m_pControl->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_pControl && event->type() == QEvent::EnabledChange)
            m_pLabel->setEnabled(m_pControl->isEnabled());
        return QObject::eventFilter(watched, event);
    }

    const QWidget* Control() const { return m_pControl; }

private:
    QLabel* m_pLabel;
    QPointer<QWidget> m_pControl;
};

} // namespace

void LabelFollowsControl(QLabel* label, QWidget* control)
{
    if (label == nullptr || control == nullptr)
        return;
    for (const CLabelFollower* f : label->findChildren<CLabelFollower*>(Qt::FindDirectChildrenOnly))
        if (f->Control() == control)
            return;
    label->setBuddy(control);
    new CLabelFollower(label, control);
}

namespace {

// A box a label names: one the user types into or picks from.
bool IsLabelledBox(const QWidget* w)
{
    return w != nullptr
           && (qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr
               || qobject_cast<const QAbstractSpinBox*>(w) != nullptr);
}

// The widget an item places: its widget, or the first widget of the row of
// boxes it holds (an edit and its arrows).
QWidget* PlacedWidget(QLayoutItem* item)
{
    if (item == nullptr)
        return nullptr;
    if (QWidget* w = item->widget())
        return w;
    if (QLayout* inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            if (QWidget* w = inner->itemAt(i)->widget())
                return w;
    return nullptr;
}

void FollowIfLabel(QLayoutItem* labelItem, QLayoutItem* controlItem)
{
    auto* label = qobject_cast<QLabel*>(labelItem != nullptr ? labelItem->widget() : nullptr);
    QWidget* control = PlacedWidget(controlItem);
    if (label != nullptr && label->buddy() == nullptr && IsLabelledBox(control))
        LabelFollowsControl(label, control);
}

} // namespace

void LabelsFollowTheirControls(QWidget* top)
{
    if (top == nullptr)
        return;
    for (QLabel* label : top->findChildren<QLabel*>())
        if (label->buddy() != nullptr)
            LabelFollowsControl(label, label->buddy());
    for (QGridLayout* grid : top->findChildren<QGridLayout*>()) {
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, col = 0, rowSpan = 0, colSpan = 0;
            grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
            FollowIfLabel(grid->itemAt(i), grid->itemAtPosition(row, col + colSpan));
        }
    }
    for (QBoxLayout* box : top->findChildren<QBoxLayout*>())
        if (box->direction() == QBoxLayout::LeftToRight)
            for (int i = 0; i + 1 < box->count(); ++i)
                FollowIfLabel(box->itemAt(i), box->itemAt(i + 1));
    for (QFormLayout* form : top->findChildren<QFormLayout*>())
        for (int row = 0; row < form->rowCount(); ++row) {
            FollowIfLabel(form->itemAt(row, QFormLayout::LabelRole), form->itemAt(row, QFormLayout::FieldRole));
        }
}

void SetFontForChildren(QWidget* window)
{
    if (window == nullptr)
        return;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->setFont(g_UiFont);
}

void ShowMessage(const QString& text)
{
    AppMessageBox(text, PromptButtons::Ok, PromptIcon::None);
}

void ShowMessage(std::u16string_view text)
{
    ShowMessage(QString::fromStdU16String(std::u16string(text)));
}

void ShowRefusal(const QString& text)
{
    AppMessageBox(text, PromptButtons::Ok, PromptIcon::Warning);
}

void ShowRefusal(std::u16string_view text)
{
    ShowRefusal(QString::fromStdU16String(std::u16string(text)));
}

std::u16string GetOnOffText(int flag)
{
    return CBase::GetLangString(flag == 1 ? TextId::FlagOn : TextId::FlagOff);
}

void SetMainMenuBar(QMenuBar* menuBar)
{
    g_MainMenuBar = menuBar;
}

QMenuBar* GetMainMenuBar()
{
    return g_MainMenuBar.data();
}

bool MainMenuHasManyItems()
{
    const QMenuBar* bar = g_MainMenuBar.data();
    if (bar == nullptr)
        return false;
    int items = 0;
    for (const QAction* action : bar->actions()) {
        if (action->isVisible())
            ++items;
    }
    return items > kMainMenuItems;
}

bool InstallToolkitTranslations(bool chinese)
{
    static QTranslator* installed = nullptr;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (!chinese)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

namespace {

// The program's picture, decoded when a size of it is first wanted: a window
// system that shows window icons asks for them as the main window appears,
// one that does not never needs the picture. Decoded once, it is kept as a
// picture, so the icon never goes back to the file.
class CPictureIconEngine : public QIconEngine
{
public:
    explicit CPictureIconEngine(QString path) : m_Path(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Picture().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Picture().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Picture().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Picture().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Picture().availableSizes(mode, state);
    }
    // Not null before the picture is decoded: its file was found readable.
    bool isNull() override { return m_Read && m_Picture.isNull(); }
    QString key() const override { return QStringLiteral("CPictureIconEngine"); }
    QIconEngine* clone() const override
    {
        auto* copy = new CPictureIconEngine(m_Path);
        copy->m_Read = m_Read;
        copy->m_Picture = m_Picture;
        return copy;
    }

    // True when the file is a picture the reader can read (its header is
    // looked at, nothing is decoded).
    static bool Readable(const QString& path)
    {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        return reader.canRead();
    }

private:
    const QIcon& Picture()
    {
        if (!m_Read) {
            m_Read = true;
            // Read by the toolkit's own PNG reader alone: a reader left to
            // find the format loads and asks every image format plug-in
            // (and the libraries behind them) first.
            QImageReader reader(m_Path, "png");
            reader.setAutoDetectImageFormat(false);
            const QPixmap picture = QPixmap::fromImage(reader.read());
            if (!picture.isNull())
                m_Picture.addPixmap(picture);
        }
        return m_Picture;
    }

    QString m_Path;
    bool m_Read = false;
    QIcon m_Picture;
};

} // namespace

QIcon AppIcon()
{
    static QIcon icon;
    // The drawing's own picture (256 pixels) first: it gives every size a
    // window asks for without the drawing's reader. Drawing the vector file
    // at each size is slow at start-up (its reader is loaded and the drawing
    // parsed once per size), so the drawing itself is used only where no
    // picture is installed.
    for (const char16_t* name : {u"pic/radiotool.png", u"pic/radiotool.svg"}) {
        if (!icon.isNull())
            break;
        const QString path = QString::fromStdU16String(AppFilePath(name));
        if (!QFileInfo::exists(path))
            continue;
        if (path.endsWith(QStringLiteral(".png"))) {
            if (CPictureIconEngine::Readable(path))
                icon = QIcon(new CPictureIconEngine(path));
            continue;
        }
        // Kept as pictures, so the icon never goes back to the file (an
        // icon engine reads it again for a new size).
        QIcon pictures;
        const QIcon drawing(path);
        for (int size : {16, 20, 24, 32, 48, 64, 128, 256}) {
            const QPixmap pixmap = drawing.pixmap(size, size);
            if (!pixmap.isNull())
                pictures.addPixmap(pixmap);
        }
        // A reader that cannot read the file gives no pixmap.
        if (!pictures.availableSizes().isEmpty())
            icon = pictures;
    }
    return icon;
}
