// Strict reading of a catalogue record from its JSON object. A member that is left out keeps
// the field's default; a member of the wrong kind, an enumeration name that is not a member,
// or a list where an object belongs fails the whole asset with a CatalogueError that names the
// file, the entry and the member ("DataSongs.json: listSongConfig[2].typeSong: ...").
#pragma once

#include "data/CatalogueError.h"
#include "data/Vector3.h"
#include "persistence/DataEnums.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Beatclash::Data {

class CatalogueReader {
 public:
    // `where` names the object: the file, then the path of members leading to it.
    CatalogueReader(const nlohmann::json& node, std::string where);

    const std::string& Where() const { return where_; }

    void Read(std::string_view name, bool& field) const;
    void Read(std::string_view name, int& field) const;
    void Read(std::string_view name, float& field) const;
    void Read(std::string_view name, std::string& field) const;
    void Read(std::string_view name, Vector3& field) const;
    void Read(std::string_view name, std::vector<std::string>& field) const;
    // A list of [x, y] number pairs (curve keys).
    void Read(std::string_view name, std::vector<std::array<float, 2>>& field) const;
    void Read(std::string_view name, std::map<std::string, std::map<std::string, std::string>>& field) const;

    template <typename E>
    void ReadEnum(std::string_view name, E& field) const {
        if (const nlohmann::json* member = Member(name)) field = EnumFrom<E>(*member, Path(name));
    }

    template <typename E>
    void ReadEnumList(std::string_view name, std::vector<E>& field) const {
        const nlohmann::json* member = Member(name);
        if (member == nullptr) return;
        RequireArray(*member, name);
        field.clear();
        for (std::size_t i = 0; i < member->size(); ++i) {
            field.push_back(EnumFrom<E>((*member)[i], Path(name) + "[" + std::to_string(i) + "]"));
        }
    }

    // Each element must be an object; `readItem(reader, item)` fills one element.
    template <typename T, typename ReadItem>
    void ReadList(std::string_view name, std::vector<T>& field, ReadItem readItem) const {
        const nlohmann::json* member = Member(name);
        if (member == nullptr) return;
        RequireArray(*member, name);
        field.clear();
        field.reserve(member->size());
        for (std::size_t i = 0; i < member->size(); ++i) {
            CatalogueReader item((*member)[i], Path(name) + "[" + std::to_string(i) + "]");
            T value{};
            readItem(item, value);
            field.push_back(std::move(value));
        }
    }

    // Fails the asset with a message about this object (or one of its members).
    [[noreturn]] void Fail(std::string_view name, std::string_view message) const;

 private:
    // The member, or nothing when it is left out or null.
    const nlohmann::json* Member(std::string_view name) const;
    std::string Path(std::string_view name) const;
    void RequireArray(const nlohmann::json& member, std::string_view name) const;

    template <typename E>
    E EnumFrom(const nlohmann::json& value, const std::string& path) const {
        if (!value.is_string()) FailAt(path, "expected the name of a member, as text");
        const auto& text = value.get_ref<const std::string&>();
        if (auto parsed = TryParseEnum<E>(text)) return *parsed;
        FailAt(path, "\"" + text + "\" names no member");
    }
    [[noreturn]] static void FailAt(const std::string& path, std::string_view message);

    const nlohmann::json& node_;
    std::string where_;
};

// The file an asset's resource path is read from, for messages: "SourceData/Song/FreeMode.json".
std::string AssetFileName(std::string_view resourcePath);

}  // namespace Beatclash::Data
