// A pool of note objects copied from one template: it hands out an inactive copy (making a
// new one when none is free), takes copies back by deactivating them, and can take back
// every copy it handed out.
#pragma once

#include <vector>

namespace Beatclash::Platform {
class GameObject;
}

namespace Beatclash::GamePlay {

class NoteObject;

class NotePool {
 public:
    void Init(const Platform::GameObject& prefab, Platform::GameObject& parent, int initialSize);

    NoteObject& Get();
    void Release(NoteObject& note);
    void ReleaseAll();
    // A copy destroyed outside the pool: forget it.
    void Forget(NoteObject& note);

    std::size_t CountAll() const { return all_.size(); }
    std::size_t CountActive() const { return all_.size() - free_.size(); }

 private:
    NoteObject& Make();

    const Platform::GameObject* prefab_ = nullptr;
    Platform::GameObject* parent_ = nullptr;
    std::vector<NoteObject*> all_;
    std::vector<NoteObject*> free_;
};

}  // namespace Beatclash::GamePlay
