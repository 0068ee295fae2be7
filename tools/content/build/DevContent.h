#pragma once

#include "engine/codec/Bytes.h"

#include <map>
#include <string>

namespace content {

// The developer overlay's warning sign, a built-in resource "danger": a triangle with an exclamation mark cut out,
// white on clear, so that the button's content colour gives it its colour.
engine::codec::Bytes DangerPicture();
// The built-in pictures of the developer tools, by their path in the data folder ("Resources/danger.vtex").
std::map<std::string, engine::codec::Bytes> shippedDevPictures();

}  // namespace content
