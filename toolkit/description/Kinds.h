#pragma once

// The one registry of control kinds. The form compiler validates descriptions against it and
// names the generated fields' classes and headers from it; the run-time builder creates controls
// by the same names, and a test holds each run-time kind to the settings listed here.

#include <span>
#include <string_view>

namespace desc {

enum class Type {
    Integer,
    Boolean,
    String,
    StringList,
    Colour,  // an integer 0x00BBGGRR or one of the named colours
    Enum,    // one identifier of `members`
    Set,     // a set of identifiers of `members`
    Reference,
    Event,
};

struct PropertySpec {
    std::string_view path;
    Type type;
    std::span<const std::string_view> members = {};
    // For references: the kind the referenced component must have.
    std::string_view referenceKind = {};
};

struct KindSpec {
    std::string_view name;
    std::string_view header;  // include path of the run-time class, relative to the toolkit's root
    std::span<const std::span<const PropertySpec>> propertyGroups;
    bool isForm = false;
    bool visual = true;

    const PropertySpec* property(std::string_view path) const;
};

std::span<const KindSpec> kinds();
const KindSpec* findKind(std::string_view name);
// The root of every description is the window, whose kind names the generated class; it takes
// the form's settings.
const KindSpec& formKind();

std::span<const std::string_view> namedColours();

}  // namespace desc
