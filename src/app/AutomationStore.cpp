/*
 * Supplies the two callbacks a script uses to write and read saved values. Each looks up the
 * current store when called rather than keeping a reference, so one access object goes on working
 * after another store is attached.
 */
#include "app/AutomationStore.h"

#include "persistence/CustomPlayerPrefs.h"

namespace Beatclash::App {

using Value = Platform::AutomationStoreAccess::Value;
using Platform::Store;

Platform::AutomationStoreAccess AutomationStoreOfTheGame() {
    Platform::AutomationStoreAccess access;
    access.write = [](const std::string& key, const Value& value) {
        Store& store = CustomPlayerPrefs::CurrentStore();
        if (const int* i = std::get_if<int>(&value)) {
            store.SetInt(key, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            store.SetFloat(key, *f);
        } else {
            // Whatever is neither int nor float must be a string here; std::get throws otherwise.
            store.SetString(key, std::get<std::string>(value));
        }
    };
    access.read = [](const std::string& key, const Value& like) -> std::optional<Value> {
        const Store& store = CustomPlayerPrefs::CurrentStore();
        const auto kind = store.KindOf(key);
        if (!kind) return std::nullopt;
        // The stored kind must match that of the expected value, with no conversion: an expected
        // int 3 against a stored float 3.0 reads as nothing, the same as a missing key.
        if (std::holds_alternative<int>(like) && *kind == Store::Kind::Int) return Value{store.GetInt(key, 0)};
        if (std::holds_alternative<float>(like) && *kind == Store::Kind::Float) return Value{store.GetFloat(key, 0.0f)};
        if (std::holds_alternative<std::string>(like) && *kind == Store::Kind::String) {
            return Value{store.GetString(key, "")};
        }
        return std::nullopt;
    };
    return access;
}

}  // namespace Beatclash::App
