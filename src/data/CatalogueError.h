// The error a catalogue asset raises when it is missing or malformed. The message names the
// asset's file and, where it can, the entry and member at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace Beatclash::Data {

class CatalogueError : public std::runtime_error {
 public:
    using std::runtime_error::runtime_error;
};

}  // namespace Beatclash::Data
