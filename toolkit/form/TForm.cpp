#include "TForm.h"

#include "toolkit/kinds/Factory.h"
#include "toolkit/platform/Fonts.h"
#include "TApplication.h"
#include "toolkit/kinds/TMainMenu.h"
#include "toolkit/kinds/Values.h"
#include "toolkit/platform/X11Window.h"


#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <stdexcept>

namespace {

// Rounded to the nearest pixel. A description may state a text height far below its font's, and
// the factor would then carry a control's edges past any coordinate a description may state:
// they stop at the window system's 16-bit range, where no sum over the window's controls (the
// heights of those docked to the bottom) can overflow.
int scaled(int value, int numerator, int denominator)
{
    const double exact = double(value) * numerator / denominator;
    return int(std::lround(std::clamp(exact, -32768.0, 32767.0)));
}

// The widget hears of no exposure of its native window, and a window nothing activates (a
// manager without focus on map) may get no other event once it is first framed.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QObject* owner, std::function<void()> onExpose)
        : QObject(owner)
        , m_onExpose(std::move(onExpose))
    {
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Expose)
            QMetaObject::invokeMethod(this, m_onExpose, Qt::QueuedConnection);
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_onExpose;
};

// Runs once, at the window's first exposure, before anything else of that event: the moment the
// window system has mapped it.
class FirstExpose : public QObject {
public:
    FirstExpose(QObject* owner, std::function<void()> onExpose)
        : QObject(owner)
        , m_onExpose(std::move(onExpose))
    {
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && m_onExpose) {
            watched->removeEventFilter(this);
            std::exchange(m_onExpose, nullptr)();
            deleteLater();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_onExpose;
};

}  // namespace

TForm::TForm(TComponent* owner, const desc::Blueprint& window, CreateComponent create)
    : TForm(owner, nullptr, nullptr, create)
{
    m_blueprint = &window;
}

TForm::TForm(TComponent*, const char* description, Reader read, CreateComponent create)
    : QWidget(nullptr, Qt::Window)
    , m_description(description)
    , m_read(read)
    , m_create(create)
    , m_viewport(new QWidget(this))
    , m_client(new QWidget(m_viewport))
    , m_hbar(new QScrollBar(Qt::Horizontal, this))
    , m_vbar(new QScrollBar(Qt::Vertical, this))
{
    // The window's colour is the button face, and everything without a colour of its own
    // shows it through.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    m_client->setObjectName(QStringLiteral("client"));
    m_viewport->setObjectName(QStringLiteral("viewport"));
    for (QScrollBar* bar : {m_hbar, m_vbar}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] { relayout(); });
    }
}

TForm::~TForm()
{
    // A form built later may come to the same address, and must not be taken for this one.
    if (TApplication* app = TApplication::instance(); app && app->focusedForm() == this)
        app->setFocusedForm(nullptr);
}

void TForm::build()
{
    if (m_blueprint) {
        buildFrom(*m_blueprint);
        return;
    }
    // Read, checked and resolved here, then dropped once the window is built: nothing of the
    // text stays.
    const desc::Resolved resolved = m_read(m_description ? m_description : "", "description");
    buildFrom(resolved.blueprint());
}

void TForm::buildFrom(const desc::Blueprint& window)
{
    setObjectName(QString::fromUtf8(window.name.data(), qsizetype(window.name.size())));

    m_components.reserve(window.parts.size());
    for (const auto& part : window.parts) {
        TComponent* c = m_create(part.kind, *this);
        if (!c)
            throw std::logic_error("no run-time kind " + std::string(desc::kindName(part.kind)));
        c->qobject()->setObjectName(QString::fromUtf8(part.name.data(), qsizetype(part.name.size())));
        m_components.push_back(c);
        if (auto* control = dynamic_cast<TControl*>(c))
            m_controls.push_back(control);
    }

    // Settings come after creation, so that a reference may name a component created later.
    for (const auto& s : window.settings)
        apply(s, *this);
    for (std::size_t i = 0; i < window.parts.size(); ++i)
        for (const auto& s : window.parts[i].settings)
            m_components[i]->apply(s, *this);
    bindFields();

    scaleToDisplay();
    sortTabSequence();
    for (TControl* c : m_controls) {
        c->updateHint(false);
        if (c->windowed())
            c->widget()->installEventFilter(this);
    }
    resize(m_outer.size());
    relayout();
}

bool TForm::apply(const desc::Step& s, const BuildContext& context)
{
    using enum desc::SettingId;
    switch (s.setting) {
    case Left: m_outer.moveLeft(values::toInt(s)); break;
    case Top: m_outer.moveTop(values::toInt(s)); break;
    case Width: m_outer.setWidth(values::toInt(s)); break;
    case Height: m_outer.setHeight(values::toInt(s)); break;
    case Caption: setWindowTitle(values::toString(s)); break;
    case Color: m_colour = values::toColour(s); break;
    case FontCharset: /* Qt picks faces by script; the substitutes cover Japanese. */ break;
    case FontColor: m_fontColour = values::toColour(s); break;
    case FontHeight: m_fontHeight = values::toInt(s); break;
    case FontName: m_fontName = values::toString(s); break;
    case FontStyle:
        m_fontStyle = desc::hasMember(s.number(), desc::FontStyle::fsItalic) ? QFont::StyleItalic : QFont::StyleNormal;
        m_fontBold = desc::hasMember(s.number(), desc::FontStyle::fsBold);
        m_fontUnderline = desc::hasMember(s.number(), desc::FontStyle::fsUnderline);
        m_fontStrikeOut = desc::hasMember(s.number(), desc::FontStyle::fsStrikeOut);
        break;
    case PixelsPerInch: m_pixelsPerInch = values::toInt(s); break;
    case TextHeight: m_textHeight = values::toInt(s); break;
    case Menu: m_menu = dynamic_cast<TMainMenu*>(context.component(s.number())); break;
    case OnActivate: this->OnActivate = context.handler(s.number()); break;
    default: return TComponent::apply(s, context);
    }
    return true;
}

void TForm::handleEvent(std::int64_t, TObject*)
{
}

TNotifyEvent TForm::handler(std::int64_t index) const
{
    auto* self = const_cast<TForm*>(this);
    return [self, index](TObject* sender) { self->handleEvent(index, sender); };
}

TComponent* TForm::component(std::int64_t index) const
{
    return index >= 0 && std::size_t(index) < m_components.size() ? m_components[std::size_t(index)] : nullptr;
}

TComponent* TForm::findComponent(const QString& name) const
{
    // Names are for tests and tools; the window's own code reaches its parts through fields.
    for (TComponent* c : m_components)
        if (c->qobject()->objectName() == name)
            return c;
    return nullptr;
}

void TForm::applyFont()
{
    QFont f = fonts::fromHeight(m_fontName, m_fontHeight);
    f.setStyle(m_fontStyle);
    f.setBold(m_fontBold);
    f.setUnderline(m_fontUnderline);
    f.setStrikeOut(m_fontStrikeOut);
    setFont(f);
    QPalette p = palette();
    if (m_fontColour.isValid()) {
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(QPalette::Active, role, m_fontColour), p.setColor(QPalette::Inactive, role, m_fontColour);
    }
    if (m_colour.isValid())
        p.setColor(QPalette::Button, m_colour);
    setPalette(p);
}

void TForm::scaleToDisplay()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int ppi = screen ? int(std::lround(screen->logicalDotsPerInch())) : m_pixelsPerInch;
    if (ppi != m_pixelsPerInch && m_pixelsPerInch > 0)
        m_fontHeight = scaled(m_fontHeight, ppi, m_pixelsPerInch);
    m_pixelsPerInch = ppi;
    applyFont();

    const int measured = fonts::textHeight(font());
    if (measured != m_textHeight && m_textHeight > 0) {
        for (TControl* c : m_controls) {
            const QRect r = c->bounds();
            const int left = scaled(r.left(), measured, m_textHeight);
            const int top = scaled(r.top(), measured, m_textHeight);
            const int right = scaled(r.left() + r.width(), measured, m_textHeight);
            const int bottom = scaled(r.top() + r.height(), measured, m_textHeight);
            c->setBounds(QRect(left, top, right - left, bottom - top));
        }
    }
    m_textHeight = measured;
    for (TControl* c : m_controls) {
        const QRect r = c->bounds();
        const int h = c->heightForTextHeight(measured);
        if (h != r.height())
            c->setBounds(QRect(r.topLeft(), QSize(r.width(), h)));
    }
}

QSize TForm::extent() const
{
    int right = 0;
    int bottom = 0;
    int docked = 0;
    for (const TControl* c : m_controls) {
        if (c->widget()->isHidden())
            continue;
        if (c->align() == TAlign::Bottom) {
            docked += c->Height();
            continue;
        }
        right = std::max(right, c->Left() + c->Width());
        bottom = std::max(bottom, c->Top() + c->Height());
    }
    return {right, bottom + docked};
}

void TForm::relayout()
{
    if (m_inLayout)
        return;
    m_inLayout = true;
    const QSize area = size();
    const QSize need = extent();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Each bar takes room from the other direction, so decide twice.
    bool needH = false;
    bool needV = false;
    for (int pass = 0; pass < 2; ++pass) {
        needH = need.width() > area.width() - (needV ? bar : 0);
        needV = need.height() > area.height() - (needH ? bar : 0);
    }
    const QSize view(std::max(0, area.width() - (needV ? bar : 0)), std::max(0, area.height() - (needH ? bar : 0)));

    m_hbar->setRange(0, std::max(0, need.width() - view.width()));
    m_hbar->setPageStep(std::max(1, view.width()));
    m_hbar->setSingleStep(8);
    m_hbar->setGeometry(0, view.height(), view.width(), bar);
    m_hbar->setVisible(needH);
    m_vbar->setRange(0, std::max(0, need.height() - view.height()));
    m_vbar->setPageStep(std::max(1, view.height()));
    m_vbar->setSingleStep(8);
    m_vbar->setGeometry(view.width(), 0, bar, view.height());
    m_vbar->setVisible(needV);

    m_viewport->setGeometry(QRect(QPoint(0, 0), view));
    const QSize content(std::max(view.width(), need.width()), std::max(view.height(), need.height()));
    m_client->setGeometry(QRect(QPoint(needH ? -m_hbar->value() : 0, needV ? -m_vbar->value() : 0), content));

    // Docked controls stack up from the bottom of the scrolled area, the first one lowest.
    int bottom = content.height();
    for (TControl* c : m_controls) {
        if (c->align() != TAlign::Bottom || c->widget()->isHidden())
            continue;
        bottom -= c->Height();
        c->setBounds(QRect(0, bottom, content.width(), c->Height()));
    }
    m_inLayout = false;
}

void TForm::resizeEvent(QResizeEvent* e)
{
    // The outer size wanted follows the window's, once the window system has granted what was
    // last asked of it; a maximised or minimised window's size is not its own.
    bool stale = false;
    if (e->size() == m_pendingClient) {
        m_pendingClient = QSize();
    } else if (!m_pendingClient.isValid()) {
        // A Wayland compositor may still answer a configure of before the correction with the
        // size of then; the outer size is the correction's, asked for again. The platform may
        // grant that within the asking, so this event's size is never taken after it.
        stale = e->size() == m_uncorrectedClient;
        m_uncorrectedClient = QSize();
    }
    if (stale)
        resizeClient(clientRect().size());
    else if (!m_pendingClient.isValid() && isVisible()
             && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        m_outer.setSize(e->size().grownBy(m_frame));
    QWidget::resizeEvent(e);
    relayout();
}

int TForm::Left() const
{
    return isVisible() ? frameGeometry().left() : m_outer.left();
}

int TForm::Top() const
{
    return isVisible() ? frameGeometry().top() : m_outer.top();
}

int TForm::Width() const
{
    return isVisible() ? frameGeometry().width() : m_outer.width();
}

int TForm::Height() const
{
    return isVisible() ? frameGeometry().height() : m_outer.height();
}

void TForm::setWidth(int outerWidth)
{
    if (!isVisible()) {
        m_outer.setWidth(outerWidth);
        return;
    }
    // A window manager owns the geometry of a maximised window and ignores the client's; the
    // restored geometry stays what it was.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    m_outer.setWidth(outerWidth);
    resizeClient(clientRect().size());
}

void TForm::resizeClient(const QSize& size)
{
    // Granted later on X11 and Wayland alike; the widget's own size says nothing till then.
    // Qt would send its own idea of where the frame's corner is along with the size; a window
    // placed by that corner keeps it by asking for the size alone.
    if (size != this->size())
        m_pendingClient = size;
    if (m_byCorner && x11::resizeClient(*this, size))
        return;
    resize(size);
}

QMargins TForm::frameNow()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return x11::frameOf(*this).value_or(QMargins());
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

QRect TForm::clientRect() const
{
    return QRect(m_outer.left() + m_frame.left(), m_outer.top() + m_frame.top(),
                 std::max(0, m_outer.width() - m_frame.left() - m_frame.right()),
                 std::max(0, m_outer.height() - m_frame.top() - m_frame.bottom()));
}

void TForm::placeAtOuterGeometry()
{
    if (m_placed)
        return;
    m_placed = true;
    // Where the window manager tells its frame in advance, the client gets the outer size less
    // that frame and the window is mapped at its outer geometry at once; a maximised or
    // minimised start then keeps exactly that as its normal geometry. Elsewhere the frame is
    // taken as none until the window manager has put one round the window.
    if (const auto frame = x11::frameOfNewWindow()) {
        m_frame = *frame;
        m_frameKnown = true;
    } else if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        // Platforms without a separate window manager know their frame once the window exists,
        // or, where Qt draws it itself (Wayland), once it is first shown.
        winId();
        m_frame = windowHandle()->frameMargins();
        m_frameKnown = !m_frame.isNull();
    }
    // Set before the native window exists, so that the normal hints the window manager reads
    // at mapping already hold it. With the frame known, the client's own rectangle with static
    // gravity says exactly where everything goes, and every manager keeps it as the normal
    // geometry of a window mapped maximised. Without, the hints give the frame's corner with
    // north-west gravity, which puts the frame there whatever it turns out to be.
    if (m_frameKnown) {
        setGeometry(clientRect());
    } else {
        resize(clientRect().size());
        move(m_outer.topLeft());
        m_byCorner = true;
    }
}

void TForm::showWithState(ShowState state)
{
    placeAtOuterGeometry();
    switch (state) {
    case ShowState::Normal: show(); break;
    case ShowState::Minimized: showMinimized(); break;
    case ShowState::Maximized:
        // Asked of a manager with no such state, the window would believe itself maximised
        // while shown at its normal geometry, and keep no rule of a normal window.
        if (!x11::managerCanMaximize()) {
            show();
        } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // Mapped maximised, with its normal geometry as its X geometry and in its normal
            // hints, a window still restores to full screen under IceWM, which keeps no normal
            // geometry for it. Mapped in its normal state and maximised the moment it is mapped,
            // it restores to its place under every manager. The state is the window's at once,
            // so the activation that follows the mapping finds the window maximised.
            show();
            if (windowHandle())
                windowHandle()->installEventFilter(new FirstExpose(this, [this] {
                    if (!(windowState() & Qt::WindowMinimized))
                        setWindowState(windowState() | Qt::WindowMaximized);
                }));
        } else {
            showMaximized();
        }
        break;
    }
    if (!m_frameKnown && windowHandle())
        windowHandle()->installEventFilter(new ExposeWatch(this, [this] { keepOuterSize(); }));
}

void TForm::keepOuterSize()
{
    // A frame told in advance is the window manager's own word; only a guessed one is corrected,
    // once, when the window is first framed in its normal state. Frames of maximised windows
    // differ and say nothing of the normal one.
    if (m_frameKnown || !windowHandle() || !windowHandle()->isExposed()
        || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    const QMargins frame = frameNow();
    if (frame.isNull())
        return;
    m_frameKnown = true;
    if (frame == m_frame)
        return;
    m_frame = frame;
    // From the rectangle wanted, not from the window's last geometry: coming back from a
    // maximised or minimised start, the window's geometry may still be the old state's.
    const QSize uncorrected = m_pendingClient.isValid() ? m_pendingClient : size();
    if (m_byCorner) {
        resizeClient(clientRect().size());
    } else {
        if (clientRect().size() != size())
            m_pendingClient = clientRect().size();
        setGeometry(clientRect());
    }
    if (clientRect().size() != uncorrected)
        m_uncorrectedClient = uncorrected;
}

bool TForm::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowStateChange:
    case QEvent::UpdateRequest:
        keepOuterSize();
        break;
    case QEvent::WindowActivate:
        activated();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TForm::activated()
{
    TApplication* app = TApplication::instance();
    if (app && app->focusedForm() == this)
        return;
    if (app)
        app->setFocusedForm(this);
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        if (TControl* first = neighbour(nullptr, true, true))
            first->widget()->setFocus(Qt::TabFocusReason);
    }
    // Raised from the loop, once the platform has finished whatever brought the window back:
    // restoring from a minimised state sets the normal geometry after activating, and a
    // handler that changes the geometry must come after that.
    if (OnActivate)
        QMetaObject::invokeMethod(this, [this] { OnActivate(this); }, Qt::QueuedConnection);
}
