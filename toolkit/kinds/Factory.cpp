#include "Factory.h"

#include "KindHeaders.h"  // every kind's, the form's included, made from the table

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
#define TOOLKIT_CREATE(name, ...) \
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
