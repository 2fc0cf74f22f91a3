/*
 * Filters the events of each watched form and reports an activation only when the active TForm
 * changes.
 */
#include "Activation.h"

#include "TForm.h"

#include <QEvent>

namespace form {

void Activation::watch(TForm& form)
{
    form.installEventFilter(this);
}

bool Activation::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        if (auto* form = dynamic_cast<TForm*>(watched); form && form != m_active) {
            m_active = form;
            form->becameActiveForm();
        }
    // The event is always passed on, never consumed.
    return QObject::eventFilter(watched, e);
}

}  // namespace form
