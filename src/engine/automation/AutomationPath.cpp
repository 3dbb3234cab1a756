/*
 * Finds objects in the loaded scenes by a wildcard path and lists those scenes as JSON. A search
 * splits the pattern into parts, feeds the scene's name and then the object names down the tree to
 * the set of parts that may match next, and drops a branch once that set is empty. The dump walks
 * the same trees without a pattern, parent before children, and takes an object's text from the
 * same lookup that other callers can use.
 */
#include "engine/automation/AutomationPath.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/display/FrameBoxes.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextSource.h"
#include "engine/ui/Toggle.h"

namespace Beatclash::Platform {

namespace {

// Empty parts are dropped, so "/A//B/" gives the same two parts as "A/B". The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// The pattern is matched like a small automaton walking down the tree: a state is the index
// of the next part to match, and a node's states are its parent's after reading its name.
class PatternWalk {
 public:
    explicit PatternWalk(std::string_view pattern) : parts_(SplitPath(pattern)) {}

    GameObject* Run(const SceneManager& scenes) {
        if (parts_.empty()) return nullptr;
        std::vector<std::size_t> start{0};
        for (Scene* scene : scenes.LoadedScenes()) {
            const std::vector<std::size_t> states = Step(start, scene->Name());
            if (states.empty()) continue;
            for (const auto& root : scene->Roots()) {
                if (Visit(*root, states)) return firstActive_;
            }
        }
        // Without an active match the whole tree has been walked, and the first hidden match is
        // the answer, or null when there was none.
        return firstActive_ ? firstActive_ : firstMatch_;
    }

 private:
    // Adds `i` and, past every `**`, the parts after it (a `**` may match no level at all).
    void Close(std::size_t i, std::vector<std::size_t>& into) const {
        while (true) {
            bool known = false;
            for (std::size_t s : into) known = known || s == i;
            // Adding an index once keeps the set no larger than the number of parts plus one,
            // however deep the tree goes.
            if (!known) into.push_back(i);
            if (i < parts_.size() && parts_[i] == "**") {
                ++i;
                continue;
            }
            return;
        }
    }

    std::vector<std::size_t> Step(const std::vector<std::size_t>& from, std::string_view name) const {
        std::vector<std::size_t> closed;
        for (std::size_t s : from) Close(s, closed);
        std::vector<std::size_t> next;
        for (std::size_t s : closed) {
            // This state has used up the pattern, so a name one level further down cannot continue
            // it.
            if (s >= parts_.size()) continue;
            const std::string_view part = parts_[s];
            if (part == "**") {
                Close(s, next);
            } else if (part == "*" || part == name) {
                Close(s + 1, next);
            }
        }
        return next;
    }

    bool Matches(const std::vector<std::size_t>& states) const {
        for (std::size_t s : states) {
            if (s == parts_.size()) return true;
        }
        return false;
    }

    // True once an active match is found: nothing later in tree order can win over it.
    bool Visit(GameObject& object, const std::vector<std::size_t>& parentStates) {
        const std::vector<std::size_t> states = Step(parentStates, object.Name());
        if (states.empty()) return false;
        if (Matches(states)) {
            if (!firstMatch_) firstMatch_ = &object;
            if (object.ActiveInHierarchy()) {
                firstActive_ = &object;
                return true;
            }
        }
        // The walk goes on below a hidden match too, since a `**` may still match deeper down.
        for (const auto& child : object.Children()) {
            if (Visit(*child, states)) return true;
        }
        return false;
    }

    std::vector<std::string_view> parts_;
    GameObject* firstMatch_ = nullptr;
    GameObject* firstActive_ = nullptr;
};

// Optional keys are left out, not written as null, when the object lacks the component or has no
// such box. A parent's entry is added before those of its children, which gives tree order.
void Describe(const GameObject& object, const FrameBoxes& boxes, nlohmann::json& out) {
    nlohmann::json entry = {{"path", object.Path()}, {"active", object.ActiveInHierarchy()}};
    std::string text;
    if (ShownTextOf(object, text)) entry["text"] = text;
    if (const auto* selectable = object.GetComponent<Selectable>())
        entry["interactable"] = selectable->IsInteractable();
    if (const auto* toggle = object.GetComponent<Toggle>()) entry["on"] = toggle->IsOn();
    if (const auto box = boxes.BoxOf(object)) entry["rect"] = *box;
    if (const auto box = boxes.TextBoxOf(object)) entry["textRect"] = *box;
    if (const auto box = boxes.ClipOf(object)) entry["clip"] = *box;
    out.push_back(std::move(entry));
    for (const auto& child : object.Children()) Describe(*child, boxes, out);
}

}  // namespace

GameObject* FindObjectByPattern(const SceneManager& scenes, std::string_view pattern) {
    return PatternWalk(pattern).Run(scenes);
}

nlohmann::json DescribeLoadedObjects(const SceneManager& scenes, float frameScale) {
    nlohmann::json out = nlohmann::json::array();
    const FrameBoxes boxes(scenes, frameScale);
    for (Scene* scene : scenes.LoadedScenes()) {
        for (const auto& root : scene->Roots()) Describe(*root, boxes, out);
    }
    return out;
}

// On false, `text` is left as it was.
bool ShownTextOf(const GameObject& object, std::string& text) {
    if (const auto* field = object.GetComponent<TextField>()) {
        text = field->GetText();
    } else if (const auto* label = object.GetComponent<Text>()) {
        text = label->GetText();
    } else if (const auto* source = object.GetComponent<TextSource>()) {
        text = source->CurrentText();
    } else {
        return false;
    }
    return true;
}

}  // namespace Beatclash::Platform
