// The form-wide keyboard rules: Tab and Shift+Tab visit tab stops in TabOrder, and the arrow keys
// move along the same order without skipping controls that are not tab stops. They replace
// Qt's focus chain, which knows nothing of TabOrder or of tab stops that change at run time.

#include "TForm.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

void TForm::sortTabSequence()
{
    m_tabSequence.clear();
    for (TControl* c : m_controls)
        if (c->windowed())
            m_tabSequence.push_back(c);
    // Controls the description gives no TabOrder follow the others in creation order.
    std::stable_sort(m_tabSequence.begin(), m_tabSequence.end(), [](const TControl* a, const TControl* b) {
        if (a->hasTabOrder() != b->hasTabOrder())
            return a->hasTabOrder();
        return a->tabOrder() < b->tabOrder();
    });
    for (std::size_t i = 0; i < m_tabSequence.size(); ++i)
        m_tabSequence[i]->m_tabPlace = static_cast<long>(i);
}

TControl* TForm::focusedControl() const
{
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
        if (auto* c = dynamic_cast<TControl*>(w))
            return c;
    return nullptr;
}

bool TForm::canTakeFocus(const TControl* c)
{
    return c->widget()->isVisibleTo(c->widget()->window()) && c->widget()->isEnabled();
}

TControl* TForm::neighbour(TControl* from, bool forward, bool tabStopsOnly) const
{
    const auto& seq = m_tabSequence;
    const auto n = static_cast<long>(seq.size());
    if (n == 0)
        return nullptr;
    long start = forward ? -1 : n;
    if (from && from->m_tabPlace >= 0)
        start = from->m_tabPlace;
    for (long step = 1; step <= n; ++step) {
        const long i = ((start + (forward ? step : -step)) % n + n) % n;
        TControl* c = seq[static_cast<std::size_t>(i)];
        // Whether it is a tab stop first: Tab passes every unchecked button of a group on its
        // way, and asking each whether it is shown walks its parents.
        if ((!tabStopsOnly || c->isTabStop()) && canTakeFocus(c))
            return c;
    }
    return nullptr;
}

bool TForm::focusNextPrevChild(bool next)
{
    TControl* target = neighbour(focusedControl(), next, true);
    if (target)
        target->widget()->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // With no tab stop anywhere else the focus stays where it is, as it does with one.
    return true;
}

bool TForm::moveFocusByArrow(TControl* from, bool forward)
{
    TControl* target = neighbour(from, forward, false);
    if (!target || target == from)
        return true;
    target->widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    target->arrivedByArrowKey();
    return true;
}

bool TForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
    const bool backward = key->key() == Qt::Key_Left || key->key() == Qt::Key_Up;
    if ((!forward && !backward) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QWidget::eventFilter(watched, e);
    auto* control = dynamic_cast<TControl*>(watched);
    if (!control)
        return QWidget::eventFilter(watched, e);
    switch (control->arrowKeys()) {
    case ArrowKeys::Caret:
        return false;
    case ArrowKeys::Swallow:
        return true;
    case ArrowKeys::Navigate:
        return moveFocusByArrow(control, forward);
    }
    return false;
}
