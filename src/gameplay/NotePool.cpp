/*
 * Keeps two lists of plain pointers: all_ holds the copies made, and free_ those that are inactive
 * and ready to hand out, so the difference in size is the number in use. Init must come before
 * Get, because Make copies the stored template under the stored parent, and both must outlive that
 * use.
 */
#include "gameplay/NotePool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "gameplay/NoteObject.h"

namespace Beatclash::GamePlay {

void NotePool::Init(const Platform::GameObject& prefab, Platform::GameObject& parent, int initialSize) {
    prefab_ = &prefab;
    parent_ = &parent;
    all_.reserve(static_cast<std::size_t>(initialSize));
    free_.reserve(static_cast<std::size_t>(initialSize));
    for (int i = 0; i < initialSize; ++i) {
        NoteObject& note = Make();
        note.GetGameObject().SetActive(false);
        free_.push_back(&note);
    }
}

NoteObject& NotePool::Make() {
    Platform::GameObject& copy = Platform::GameObject::Instantiate(*prefab_, *parent_);
    NoteObject* note = copy.GetComponent<NoteObject>();
    all_.push_back(note);
    return *note;
}

NoteObject& NotePool::Get() {
    NoteObject* note = nullptr;
    if (free_.empty()) {
        note = &Make();
    } else {
        note = free_.back();
        free_.pop_back();
    }
    note->GetGameObject().SetActive(true);
    return *note;
}

void NotePool::Release(NoteObject& note) {
    if (!note.GetGameObject().ActiveSelf()) return;  // already back
    note.GetGameObject().SetActive(false);
    free_.push_back(&note);
}

void NotePool::ReleaseAll() {
    // Release skips copies that are already inactive, so none enters free_ twice.
    for (NoteObject* note : all_) Release(*note);
}

void NotePool::Forget(NoteObject& note) {
    std::erase(all_, &note);
    // Left in free_, a destroyed copy would be handed out by a later Get.
    std::erase(free_, &note);
}

}  // namespace Beatclash::GamePlay
