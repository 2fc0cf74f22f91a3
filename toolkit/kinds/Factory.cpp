#include "Factory.h"

#include "TBevel.h"
#include "TButton.h"
#include "TChart.h"
#include "TEdit.h"
#include "toolkit/form/TForm.h"
#include "TImage.h"
#include "TMainMenu.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TPopupMenu.h"
#include "TRadioButton.h"
#include "TSpeedButton.h"
#include "TTimer.h"

TComponent* createComponent(desc::KindId kind, TForm& form)
{
    using enum desc::KindId;
    switch (kind) {
    case TImage: return makeComponent<::TImage>(form);
    case TBevel: return makeComponent<::TBevel>(form);
    case TButton: return makeComponent<::TButton>(form);
    case TRadioButton: return makeComponent<::TRadioButton>(form);
    case TEdit: return makeComponent<::TEdit>(form);
    case TPanel: return makeComponent<::TPanel>(form);
    case TChart: return makeComponent<::TChart>(form);
    case TSpeedButton: return makeComponent<::TSpeedButton>(form);
    case TMemo: return makeComponent<::TMemo>(form);
    case TTimer: return makeComponent<::TTimer>(form);
    case TMainMenu: return makeComponent<::TMainMenu>(form);
    case TPopupMenu: return makeComponent<::TPopupMenu>(form);
    case TForm: break;
    }
    return nullptr;
}

TComponent* createComponent(std::string_view kind, TForm& form)
{
    const auto id = desc::kindId(kind);
    return id ? createComponent(*id, form) : nullptr;
}
