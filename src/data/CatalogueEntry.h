// Guarded access to a catalogue list by id. Ids come from the catalogue and the saved state;
// a saved id that no longer names an entry (content changed since it was saved) gets a
// default record and one logged line per look-up instead of reading outside the list.
#pragma once

#include "base/Log.h"
#include "data/CatalogueReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Data {

// `what` names the list; `owner`, when not negative, the entry of the list that holds it.
template <typename T>
const T& EntryAt(const std::vector<T>& list, long long index, std::string_view what, long long owner = -1) {
    if (index >= 0 && index < static_cast<long long>(list.size())) return list[static_cast<std::size_t>(index)];
    static const T fallback{};
    std::string message(what);
    if (owner >= 0) message.append(" ").append(std::to_string(owner));
    message.append(": no entry ").append(std::to_string(index));
    message.append(" (of ").append(std::to_string(list.size())).append("); using an empty record");
    Platform::LogWarning(message);
    return fallback;
}

// Fails the asset unless every entry's id equals its position in the list: ids found by name
// are used directly as list indices.
template <typename T, typename Id, typename Owner>
void RequireIdsMatchPositions(const CatalogueReader& reader, std::string_view listName, const std::vector<T>& list,
                              std::string_view idName, Id Owner::*id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto value = list[i].*id;
        if (static_cast<long long>(value) != static_cast<long long>(i)) {
            reader.Fail(std::string(listName) + "[" + std::to_string(i) + "]." + std::string(idName),
                        "is " + std::to_string(value) + ", must equal the entry's position " + std::to_string(i));
        }
    }
}

}  // namespace Beatclash::Data
