/*
 * Parses and resolves the description text into a blueprint, constructs the form from it under
 * owner, builds it, and returns it to the caller.
 */
#include "ReadForm.h"

#include "description/ReadBlueprint.h"

std::unique_ptr<TForm> readForm(TComponent* owner, std::string_view text, const std::string& fileName)
{
    const desc::Resolved resolved = desc::readBlueprint(text, fileName);
    auto form = std::make_unique<TForm>(owner, resolved.blueprint());
    form->build();
    return form;
}
