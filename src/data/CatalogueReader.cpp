/*
 * Checks and converts members of one JSON object into typed fields. The Read overloads share a
 * pattern: look the member up, return early if it is absent or null, check its kind, then assign.
 * Failures pass through FailAt, which throws, so code after a failed check does not run. The
 * location text grows as readers are created for nested elements, which lets an error deep in a
 * list name its full path.
 */
#include "data/CatalogueReader.h"

#include <cmath>
#include <limits>

namespace Beatclash::Data {

// Keeps a reference to the node, not a copy, so the JSON document must outlive the reader. The
// object check here is what lets the other methods look members up by name.
CatalogueReader::CatalogueReader(const nlohmann::json& node, std::string where)
    : node_(node), where_(std::move(where)) {
    if (!node_.is_object()) FailAt(where_, "expected an object");
}

// Treating null like an absent member means a default cannot be cleared by writing null. The
// pointer refers into the document and is valid only while that is unchanged.
const nlohmann::json* CatalogueReader::Member(std::string_view name) const {
    auto it = node_.find(name);
    if (it == node_.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string CatalogueReader::Path(std::string_view name) const {
    // The first level joins the file with ": ", deeper levels with ".".
    const bool atFile = where_.find(": ") == std::string::npos;
    return where_ + (atFile ? ": " : ".") + std::string(name);
}

void CatalogueReader::FailAt(const std::string& path, std::string_view message) {
    throw CatalogueError(path + ": " + std::string(message));
}

void CatalogueReader::Fail(std::string_view name, std::string_view message) const {
    // An empty name reports the object itself instead of one of its members.
    FailAt(name.empty() ? where_ : Path(name), message);
}

void CatalogueReader::RequireArray(const nlohmann::json& member, std::string_view name) const {
    if (!member.is_array()) Fail(name, "expected a list");
}

void CatalogueReader::Read(std::string_view name, bool& field) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) return;
    if (!member->is_boolean()) Fail(name, "expected true or false");
    field = member->get<bool>();
}

void CatalogueReader::Read(std::string_view name, int& field) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) return;
    // 3.0 counts as a whole number (some tools write every number with a fraction).
    if (!member->is_number()) Fail(name, "expected a whole number");
    const double value = member->get<double>();
    // Numbers stored as integers are range-checked as long long, before narrowing to int could
    // change them. Those written with a fraction or exponent take the double path below.
    if (member->is_number_integer()) {
        const auto whole = member->get<long long>();
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
            Fail(name, "number out of range");
        }
        field = static_cast<int>(whole);
        return;
    }
    // 3.0 equals its floor and passes; 2.5 has floor 2 and fails. The finite test is needed
    // because infinity equals its own floor.
    if (!std::isfinite(value) || std::floor(value) != value) Fail(name, "expected a whole number");
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Fail(name, "number out of range");
    }
    // The range check must come first, since converting a double that does not fit into int is
    // undefined.
    field = static_cast<int>(value);
}

void CatalogueReader::Read(std::string_view name, float& field) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) return;
    if (!member->is_number()) Fail(name, "expected a number");
    field = member->get<float>();
}

void CatalogueReader::Read(std::string_view name, std::string& field) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) return;
    if (!member->is_string()) Fail(name, "expected text");
    field = member->get<std::string>();
}

void CatalogueReader::Read(std::string_view name, Vector3& field) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) return;
    // The size is checked before the fixed indexes 0 to 2 are used, and all parts are checked
    // before the assignment, so a failure leaves the vector as it was.
    if (!member->is_array() || member->size() != 3) Fail(name, "expected three numbers [x, y, z]");
    for (const auto& part : *member) {
        if (!part.is_number()) Fail(name, "expected three numbers [x, y, z]");
    }
    field = {(*member)[0].get<float>(), (*member)[1].get<float>(), (*member)[2].get<float>()};
}

void CatalogueReader::Read(std::string_view name, std::vector<std::string>& field) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) return;
    RequireArray(*member, name);
    // A list that is present replaces the default entries, so [] empties the field while an absent
    // member keeps it. A bad element throws after earlier ones were stored.
    field.clear();
    for (std::size_t i = 0; i < member->size(); ++i) {
        // The index goes into the name, so the message points at the element, for example
        // "names[1]".
        if (!(*member)[i].is_string()) Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected text");
        field.push_back((*member)[i].get<std::string>());
    }
}

void CatalogueReader::Read(std::string_view name, std::vector<std::array<float, 2>>& field) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) return;
    RequireArray(*member, name);
    field.clear();
    for (std::size_t i = 0; i < member->size(); ++i) {
        const nlohmann::json& pair = (*member)[i];
        // The size test precedes the indexing because the conditions short-circuit from left to
        // right.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number()) {
            Fail(std::string(name) + "[" + std::to_string(i) + "]", "expected a pair of numbers [x, y]");
        }
        field.push_back({pair[0].get<float>(), pair[1].get<float>()});
    }
}

void CatalogueReader::Read(std::string_view name,
                           std::map<std::string, std::map<std::string, std::string>>& field) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr) return;
    if (!member->is_object()) Fail(name, "expected an object of objects of text");
    // The default map is replaced as a whole, not merged with the file's keys.
    field.clear();
    for (const auto& [outerKey, inner] : member->items()) {
        if (!inner.is_object()) Fail(std::string(name) + "." + outerKey, "expected an object of text");
        // Indexing creates the outer entry even when its inner object is empty, so that key still
        // appears in the map.
        auto& target = field[outerKey];
        for (const auto& [innerKey, text] : inner.items()) {
            if (!text.is_string()) Fail(std::string(name) + "." + outerKey + "." + innerKey, "expected text");
            target[innerKey] = text.get<std::string>();
        }
    }
}

std::string AssetFileName(std::string_view resourcePath) { return std::string(resourcePath) + ".json"; }

}  // namespace Beatclash::Data
