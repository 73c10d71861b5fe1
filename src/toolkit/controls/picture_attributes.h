#pragma once

#include "toolkit/core/attribute.h"
#include "toolkit/core/control_style.h"

// The three attributes that can name one picture of a control.
struct PictureAttributes {
  AttributeId file;
  AttributeId package;
  AttributeId id;

  // Returns whether the attribute is one of them.
  bool Apply(const AttributeListEntry& attribute, PictureSource& picture) const {
    if (attribute.Id() == file) {
      picture.file = attribute.AsGuid();
    } else if (attribute.Id() == package) {
      picture.package = attribute.AsGuid();
    } else if (attribute.Id() == id) {
      picture.id = attribute.AsImageId();
    } else {
      return false;
    }
    return true;
  }
};
