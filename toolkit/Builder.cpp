/*
 * Maps a kind of the description to a new run-time component owned by the form. Visual controls
 * are parented to the form's client widget, and the timer and the menus to the form itself. The
 * form kind and any unknown name give nullptr. The name overload goes through desc::kindId first.
 */
#include "Builder.h"

#include "TBevel.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TForm.h"
#include "TImage.h"
#include "TMainMenu.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TPopupMenu.h"
#include "TRadioButton.h"
#include "TSpeedButton.h"
#include "TTimer.h"

namespace {

template <class T>
TComponent* control(TForm& form)
{
    return new T(form.clientWidget());
}

template <class T>
TComponent* component(TForm& form)
{
    return new T(&form);
}

}  // namespace

TComponent* createComponent(desc::KindId kind, TForm& form)
{
    using enum desc::KindId;
    switch (kind) {
    case TImage: return control<::TImage>(form);
    case TBevel: return control<::TBevel>(form);
    case TButton: return control<::TButton>(form);
    case TRadioButton: return control<::TRadioButton>(form);
    case TEdit: return control<::TEdit>(form);
    case TPanel: return control<::TPanel>(form);
    case TChart: return control<::TChart>(form);
    case TSpeedButton: return control<::TSpeedButton>(form);
    case TMemo: return control<::TMemo>(form);
    case TTimer: return component<::TTimer>(form);
    case TMainMenu: return component<::TMainMenu>(form);
    case TPopupMenu: return component<::TPopupMenu>(form);
    // A form is not built here; this case falls through to nullptr.
    case TForm: break;
    }
    return nullptr;
}

TComponent* createComponent(std::string_view kind, TForm& form)
{
    const auto id = desc::kindId(kind);
    // An unknown name gives no id, and so nullptr.
    return id ? createComponent(*id, form) : nullptr;
}
