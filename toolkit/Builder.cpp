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

struct Factory {
    std::string_view kind;
    TComponent* (*create)(TForm&);
};

// Names as the registry of kinds spells them; a test holds the two lists together.
constexpr Factory kFactories[] = {
    {"TImage", control<TImage>},
    {"TBevel", control<TBevel>},
    {"TButton", control<TButton>},
    {"TRadioButton", control<TRadioButton>},
    {"TEdit", control<TEdit>},
    {"TPanel", control<TPanel>},
    {"TChart", control<TChart>},
    {"TSpeedButton", control<TSpeedButton>},
    {"TMemo", control<TMemo>},
    {"TTimer", component<TTimer>},
    {"TMainMenu", component<TMainMenu>},
    {"TPopupMenu", component<TPopupMenu>},
};

}  // namespace

TComponent* createComponent(std::string_view kind, TForm& form)
{
    for (const auto& f : kFactories)
        if (f.kind == kind)
            return f.create(form);
    return nullptr;
}
