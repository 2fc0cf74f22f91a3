/*
 * Builds a window's menu bar from its top menu items and answers for it afterwards. adopt only
 * collects the top items, and makeBar later puts their actions on a bar, so makeBar has to come
 * after every item is adopted. placeBar runs at each layout and reports the height the bar takes,
 * with 0 while every top item is hidden. itemOfMnemonic and open serve Alt with a letter, and
 * toggleBar serves F10; each needs a bar that is made and shown.
 */
#include "TMainMenu.h"
#include "TMenuItem.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

TMainMenu::TMainMenu(QObject* parent)
    : QObject(parent)
    , TComponent(desc::KindId::TMainMenu)
{
}

bool TMainMenu::adopt(TComponent& child)
{
    // No popup is given, so the top items go into none; makeBar puts their actions straight on the
    // bar.
    return TMenuItem::adoptInto(child, m_items, nullptr);
}

QMenuBar* TMainMenu::makeBar(QWidget& window, std::function<void()> changed)
{
    // Later calls return the bar already made, so items adopted after the first call never reach
    // it; with no items it returns nullptr and no bar is made.
    if (m_bar || m_items.empty())
        return m_bar;
    m_bar = new QMenuBar(&window);
    m_bar->setObjectName(objectName());
    // The system's menu font and colours, whatever the window's own are.
    m_bar->setFont(QApplication::font(m_bar));
    m_bar->setPalette(QApplication::palette(m_bar));
    for (TMenuItem* item : m_items) {
        m_bar->addAction(item->action());
        // The bar is the connection's context, so `changed` stops running once the bar is
        // destroyed.
        QObject::connect(item->action(), &QAction::visibleChanged, m_bar, changed);
    }
    return m_bar;
}

int TMainMenu::placeBar(int width)
{
    if (!m_bar)
        return 0;
    const bool shown = std::any_of(m_items.begin(), m_items.end(), [](const TMenuItem* i) { return i->Visible(); });
    m_bar->setVisible(shown);
    if (!shown)
        return 0;
    // A bar that wraps its items takes more rows at a narrow width; where it gives no height, the
    // size hint's height is taken.
    int height = m_bar->heightForWidth(width);
    if (height <= 0)
        height = m_bar->sizeHint().height();
    m_bar->setGeometry(0, 0, width, height);
    return height;
}

TMenuItem* TMainMenu::itemOfMnemonic(int key) const
{
    if (!m_bar || !m_bar->isVisible())
        return nullptr;
    for (TMenuItem* item : m_items) {
        if (!item->Visible() || !item->Enabled() || item->isSeparator())
            continue;
        // The mnemonic is the key after '&' in the caption: "&File" gives Alt+F, and only its key,
        // Qt::Key_F, is compared with `key`.
        if (const QKeySequence mnemonic = QKeySequence::mnemonic(item->Caption()); !mnemonic.isEmpty() && mnemonic[0].key() == key)
            return item;
    }
    return nullptr;
}

void TMainMenu::open(TMenuItem& top)
{
    QMenu* menu = top.menu();
    if (!menu) {
        top.action()->trigger();
        return;
    }
    // As from the keyboard: the menu open with its first item that can be chosen highlighted.
    m_bar->setActiveAction(top.action());
    const QList<QAction*> actions = menu->actions();
    // Hidden and disabled items and separators are passed over; where none is left, the menu opens
    // with nothing highlighted.
    const auto first = std::find_if(actions.begin(), actions.end(),
                                    [](const QAction* a) { return a->isVisible() && a->isEnabled() && !a->isSeparator(); });
    if (first != actions.end())
        menu->setActiveAction(*first);
}

void TMainMenu::toggleBar()
{
    if (!m_bar || !m_bar->isVisible())
        return;
    // The bar keeps its keyboard state to itself and turns it over for Alt pressed and released
    // alone; F10 is told to it as that.
    QKeyEvent asked(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    asked.ignore();
    QCoreApplication::sendEvent(m_bar->window(), &asked);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(m_bar->window(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(m_bar->window(), &release);
}
