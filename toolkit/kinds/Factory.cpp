#include "Factory.h"

#include "TBevel.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "TImage.h"
#include "TMainMenu.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TPopupMenu.h"
#include "TRadioButton.h"
#include "TSpeedButton.h"
#include "TTimer.h"
#include "toolkit/form/TForm.h"

#include <type_traits>

namespace {

// The form is what is being built, never one of its parts.
template <class Kind>
TComponent* create(TForm& form)
{
    if constexpr (std::is_same_v<Kind, TForm>)
        return nullptr;
    else
        return makeComponent<Kind>(form);
}

}  // namespace

TComponent* createComponent(desc::KindId kind, TForm& form)
{
    switch (kind) {
#define TOOLKIT_CREATE(name, folder, settings, look, tabStop) \
    case desc::KindId::name: return create<::name>(form);
        DESC_KINDS(TOOLKIT_CREATE)
#undef TOOLKIT_CREATE
    }
    return nullptr;
}

TComponent* createComponent(std::string_view kind, TForm& form)
{
    const auto id = desc::kindId(kind);
    return id ? createComponent(*id, form) : nullptr;
}
