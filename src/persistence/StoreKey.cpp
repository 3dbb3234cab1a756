/*
 * Collects key parts in a fixed buffer and moves to a string once a part no longer fits. View()
 * reads whichever holds the key, so a view taken before an append must not be used after it.
 * AddMode() builds a second, suffixed key to find the mode.
 */
#include "persistence/StoreKey.h"

#include "persistence/CustomPlayerPrefs.h"
#include "persistence/DataEnums.h"

#include <algorithm>

StoreKey& StoreKey::Add(std::string_view part) {
    if (overflow_.empty() && length_ + part.size() <= INLINE_CAPACITY) {
        std::copy(part.begin(), part.end(), inline_.begin() + static_cast<std::ptrdiff_t>(length_));
        length_ += part.size();
        return *this;
    }
    // Runs once, as when 118 characters gain 5 more; from then on a non-empty overflow_ marks the
    // string as the live copy.
    if (overflow_.empty()) overflow_.assign(inline_.data(), length_);
    overflow_.append(part);
    return *this;
}

StoreKey& StoreKey::AddLower(std::string_view part) {
    const std::size_t start = View().size();
    Add(part);
    // Chosen after Add(), which may have just moved the key.
    char* begin = overflow_.empty() ? inline_.data() : overflow_.data();
    std::transform(begin + start, begin + start + part.size(), begin + start,
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return *this;
}

StoreKey& StoreKey::AddSuffix() {
    const auto stored = CustomPlayerPrefs::CurrentStore().PeekString(NAME_GAME_KEY);
    return Add(stored ? *stored : DEFAULT_NAME_GAME);
}

StoreKey& StoreKey::AddMode() {
    StoreKey modeKey(TYPE_MODE_KEY);
    modeKey.AddSuffix();
    const auto stored = CustomPlayerPrefs::CurrentStore().PeekString(modeKey);
    const auto mode =
        Beatclash::Data::ParseEnumOrFirst<Beatclash::Data::NameMode>(stored ? *stored : DEFAULT_TYPE_MODE);
    return Add(Beatclash::Data::EnumName(mode));
}

std::string_view StoreKey::View() const {
    if (!overflow_.empty()) return overflow_;
    return std::string_view(inline_.data(), length_);
}
