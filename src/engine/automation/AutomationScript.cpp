/*
 * Turns a JSON list of steps into checked records and plays them against the running engine from a
 * hook called at the input stage of the frame. Parsing refuses the whole script at the first
 * malformed step, so the playing code relies on the fields having the right types. Attach must
 * come before anything that looks up objects or ends the run, as both go through the engine
 * pointer it sets. A step that needs several frames is entered again each frame and keeps its
 * progress in members that the step kinds share. A failure, a quit step or the end of the list
 * stops the run and hands the engine an exit code.
 */
#include "engine/automation/AutomationScript.h"

#include "base/BoundedJson.h"
#include "base/RegularFile.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "base/Log.h"
#include "engine/automation/AutomationPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RectTransform.h"

namespace Beatclash::Platform {

namespace {

using nlohmann::json;

// Each kind present is counted and checked for its type, and the count is judged last. {"int": 5,
// "float": 1} passes both type checks and is then refused with a count of 2; a spec with none of
// the three is refused with 0.
std::optional<AutomationStoreAccess::Value> StoredValueOf(const json& spec, std::string& error) {
    int kinds = 0;
    std::optional<AutomationStoreAccess::Value> value;
    if (spec.contains("int")) {
        ++kinds;
        const json& v = spec["int"];
        // The number is read in a wider type first, so 2147483648 is refused here instead of being
        // narrowed to an int.
        if (!v.is_number_integer() || v.get<long long>() < INT32_MIN || v.get<long long>() > INT32_MAX) {
            error = "\"int\" wants a 32-bit whole number";
            return std::nullopt;
        }
        value = static_cast<int>(v.get<long long>());
    }
    if (spec.contains("float")) {
        ++kinds;
        // A whole number is accepted too: {"float": 5} gives the float 5, which is a different
        // kind from {"int": 5} when values are compared.
        if (!spec["float"].is_number()) {
            error = "\"float\" wants a number";
            return std::nullopt;
        }
        value = spec["float"].get<float>();
    }
    if (spec.contains("string")) {
        ++kinds;
        if (!spec["string"].is_string()) {
            error = "\"string\" wants a text";
            return std::nullopt;
        }
        value = spec["string"].get<std::string>();
    }
    if (kinds != 1) {
        error = "wants exactly one of \"int\", \"float\" or \"string\"";
        return std::nullopt;
    }
    return value;
}

std::string Describe(const AutomationStoreAccess::Value& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) {
        std::ostringstream out;
        // The stream's default of six significant digits applies, so 0.1234567 appears as 0.123457
        // in the failure message.
        out << *f;
        return out.str();
    }
    return "\"" + std::get<std::string>(v) + "\"";
}

// Values of different kinds are unequal even when their numbers agree; whole numbers and texts
// must match exactly.
bool SameValue(const AutomationStoreAccess::Value& a, const AutomationStoreAccess::Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        // The margin grows with the expected value above 1 and stays fixed below it: 0.001 for
        // 1000, and 0.000001 for 0.01. This absorbs the rounding of a float that was stored and
        // read back.
        return std::fabs(*fa - fb) <= 1e-6f * std::max(1.0f, std::fabs(fb));
    }
    return a == b;
}

}  // namespace

std::optional<AutomationScript> AutomationScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const auto text = ReadRegularFile(file, MAX_SCRIPT_BYTES, why);
    if (!text) {
        error = "cannot read the script '" + file.string() + "': " + why;
        return std::nullopt;
    }
    auto script = Parse(*text, error);
    // Parse knows the step but not the file, so the file name is put in front of its message here.
    if (!script) error = "script '" + file.string() + "': " + error;
    return script;
}

std::optional<AutomationScript> AutomationScript::Parse(std::string_view text, std::string& error) {
    // Steps hold values a few levels deep at most; a deeper text is refused before anything
    // walks it.
    const auto parsed = ParseBoundedJson(text, {.maxBytes = MAX_SCRIPT_BYTES, .maxDepth = 16}, &error);
    if (!parsed) return std::nullopt;
    const json& root = *parsed;
    if (!root.is_object() || !root.contains("steps") || !root["steps"].is_array()) {
        error = "wants an object with a \"steps\" list";
        return std::nullopt;
    }
    AutomationScript script;
    std::size_t number = 0;
    // An empty list is accepted and gives a script that ends with exit code 0 in its first frame.
    for (const json& s : root["steps"]) {
        ++number;
        const std::string where = "step " + std::to_string(number) + " " + s.dump() + ": ";
        if (!s.is_object() || s.empty()) {
            error = where + "a step is an object such as {\"wait\": 1}";
            return std::nullopt;
        }
        Step step{};
        step.source = s;
        // Checks and stores the text argument of several step kinds. The caller must have made
        // sure the field exists, because reading a missing key from a constant JSON object is
        // undefined. The text lands in `path` whatever it names: an object for a click, a file for
        // a screenshot or dump.
        auto stringField = [&](const char* name) -> bool {
            if (!s[name].is_string() || s[name].get<std::string>().empty()) {
                error = where + "\"" + name + "\" wants a non-empty text";
                return false;
            }
            step.path = s[name].get<std::string>();
            return true;
        };
        // The branches below test the number of fields as well as the names, so an extra or
        // misspelled field is refused, not ignored: {"wait": 1, "timeout": 5} has two fields, fits
        // no branch and ends as an unknown step.
        const std::size_t fields = s.size();
        if (s.contains("wait") && fields == 1) {
            // The type is tested first, as converting a text to a number would throw. The range is
            // written as a negated "inside" test so that a value that is not a number would be
            // refused as well.
            if (!s["wait"].is_number() ||
                !(s["wait"].get<double>() >= 0.0 && s["wait"].get<double>() <= MAX_WAIT_SECONDS)) {
                error = where + "\"wait\" wants seconds (0 to 86400)";
                return std::nullopt;
            }
            step.kind = Kind::Wait;
            step.seconds = s["wait"].get<double>();
        } else if (s.contains("waitVisible") && (fields == 1 || (fields == 2 && s.contains("timeout")))) {
            step.kind = Kind::WaitVisible;
            if (!stringField("waitVisible")) return std::nullopt;
            // The default holds unless "timeout" replaces it. The same field carries the length of
            // a wait and the lines of a wheel step.
            step.seconds = 10.0;
            if (s.contains("timeout")) {
                if (!s["timeout"].is_number() ||
                    !(s["timeout"].get<double>() >= 0.0 && s["timeout"].get<double>() <= MAX_WAIT_SECONDS)) {
                    error = where + "\"timeout\" wants seconds (0 to 86400)";
                    return std::nullopt;
                }
                step.seconds = s["timeout"].get<double>();
            }
        } else if ((s.contains("focus") || s.contains("suspend")) && fields == 1) {
            const bool focus = s.contains("focus");
            step.kind = focus ? Kind::Focus : Kind::Suspend;
            const json& flag = s[focus ? "focus" : "suspend"];
            if (!flag.is_boolean()) {
                error = where + "\"" + (focus ? "focus" : "suspend") + "\" wants true or false";
                return std::nullopt;
            }
            // `down` carries the flag of both kinds here: focus gained or lost, suspended or
            // resumed.
            step.down = flag.get<bool>();
        } else if (s.contains("dump") && fields == 1) {
            step.kind = Kind::Dump;
            if (!stringField("dump")) return std::nullopt;
        } else if (s.contains("wheel") && fields == 2 && s.contains("dy")) {
            step.kind = Kind::Wheel;
            if (!stringField("wheel")) return std::nullopt;
            if (!s["dy"].is_number() || !(std::fabs(s["dy"].get<double>()) <= 1000.0)) {
                error = where + "\"dy\" wants wheel lines (-1000 to 1000; above zero scrolls up)";
                return std::nullopt;
            }
            step.seconds = s["dy"].get<double>();
        } else if (s.contains("click") && fields == 1) {
            step.kind = Kind::Click;
            if (!stringField("click")) return std::nullopt;
        } else if (s.contains("key") && (fields == 1 || (fields == 2 && s.contains("down")))) {
            step.kind = Kind::Key;
            // A value that is not a text and a name that is not known both become Unknown, so one
            // message covers them.
            const Key key = s["key"].is_string() ? KeyFromName(s["key"].get<std::string>()) : Key::Unknown;
            if (key == Key::Unknown) {
                error = where + "\"key\" wants a key name such as \"Left\", \"D\" or \"Escape\"";
                return std::nullopt;
            }
            step.key = static_cast<int>(key);
            // Without "down" the field keeps its default of true, which alone cannot tell a tap
            // from a key held down; RunStep looks at the source again for that.
            if (s.contains("down")) {
                if (!s["down"].is_boolean()) {
                    error = where + "\"down\" wants true or false";
                    return std::nullopt;
                }
                step.down = s["down"].get<bool>();
            }
        } else if (s.contains("expectVisible") && fields == 1) {
            step.kind = Kind::ExpectVisible;
            if (!stringField("expectVisible")) return std::nullopt;
        } else if (s.contains("expectHidden") && fields == 1) {
            step.kind = Kind::ExpectHidden;
            if (!stringField("expectHidden")) return std::nullopt;
        } else if (s.contains("expectText") && fields == 1) {
            step.kind = Kind::ExpectText;
            const json& spec = s["expectText"];
            // The size test makes "equals" and "contains" exclude each other: a spec with both has
            // three fields and is refused.
            const bool wellFormed = spec.is_object() && spec.size() == 2 && spec.contains("path") &&
                                    spec["path"].is_string() &&
                                    ((spec.contains("equals") && spec["equals"].is_string()) ||
                                     (spec.contains("contains") && spec["contains"].is_string()));
            if (!wellFormed) {
                error = where + "\"expectText\" wants {\"path\": text, \"equals\" or \"contains\": text}";
                return std::nullopt;
            }
            step.path = spec["path"].get<std::string>();
            step.textContains = spec.contains("contains");
            step.text = spec[step.textContains ? "contains" : "equals"].get<std::string>();
        } else if (s.contains("screenshot") && fields == 1) {
            step.kind = Kind::Screenshot;
            if (!stringField("screenshot")) return std::nullopt;
        } else if ((s.contains("store") || s.contains("expectStore")) && fields == 1) {
            // Writing and checking a stored value take the same spec, so both are read here and
            // differ in their kind alone.
            const bool expect = s.contains("expectStore");
            step.kind = expect ? Kind::ExpectStore : Kind::Store;
            const json& spec = s[expect ? "expectStore" : "store"];
            if (!spec.is_object() || !spec.contains("key") || !spec["key"].is_string() ||
                spec["key"].get<std::string>().empty()) {
                error = where + "wants {\"key\": text, \"int\"|\"float\"|\"string\": value}";
                return std::nullopt;
            }
            std::string why;
            auto value = StoredValueOf(spec, why);
            if (!value) {
                error = where + why;
                return std::nullopt;
            }
            // For the store steps `path` holds the settings key, not an object path.
            step.path = spec["key"].get<std::string>();
            step.value = *value;
        } else if (s.contains("quit") && fields == 1) {
            // {"quit": false} is refused, since accepting it would leave a step with no meaning.
            if (s["quit"] != true) {
                error = where + "\"quit\" wants true";
                return std::nullopt;
            }
            step.kind = Kind::Quit;
        } else {
            error = where +
                    "not a known step (wait, waitVisible, click, wheel, key, focus, suspend, expectVisible, "
                    "expectHidden, expectText, screenshot, dump, store, expectStore, quit)";
            return std::nullopt;
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

// The hook keeps the address of this script, so from here on the script must be neither moved nor
// destroyed while the engine can still call it. Take it out of the optional that Load returns
// before attaching it.
void AutomationScript::Attach(Engine& engine) {
    engine_ = &engine;
    engine.AddHook(FrameHook::InputEvents, [this] { RunFrame(); });
}

// The search is made anew at each call and the result is not kept between frames, so an object
// destroyed while a step waits is simply not found next time.
GameObject* AutomationScript::FindObject(const std::string& path) const {
    return FindObjectByPattern(engine_->Scenes(), path);
}

GameObject* AutomationScript::FindExistingObject(const Step& step) {
    GameObject* object = FindObject(step.path);
    if (!object) Fail(step, "no object at that path");
    return object;
}

// A null result means the failure is already reported and the run is ending; callers just return
// false.
GameObject* AutomationScript::FindShownObject(const Step& step) {
    GameObject* object = FindExistingObject(step);
    if (object && !object->ActiveInHierarchy()) {
        Fail(step, "the object is hidden");
        return nullptr;
    }
    return object;
}

void AutomationScript::Fail(const Step& step, const std::string& why) {
    // The first failure is the one kept. A screenshot result that arrives after the run has ended
    // is dropped here too.
    if (finished_) return;
    // The number comes from the step's address, so `step` must be an element of `steps_` and not a
    // copy. The third element lies 2 past the start and is reported as step 3, counting from 1 as
    // Parse does.
    const std::size_t number = static_cast<std::size_t>(&step - steps_.data()) + 1;
    failure_ = "automation: step " + std::to_string(number) + " failed: " + step.source.dump() + ": " + why;
    // Straight to stderr: the verdict is printed whatever the log level.
    std::cerr << failure_ << std::endl;
    failed_ = true;
    Finish(1);
}

// Setting the flag stops the loop in RunFrame, so no further step runs even if the engine still
// completes the current frame or more.
void AutomationScript::Finish(int exitCode) {
    finished_ = true;
    engine_->Quit(exitCode);
}

void AutomationScript::RunFrame() {
    while (!finished_ && next_ < steps_.size()) {
        // False ends the work for this frame. The index decides what comes next: unchanged, the
        // same step is entered again; already advanced, the following step starts.
        if (!RunStep(steps_[next_])) return;
    }
    // When the last step gives up its frame, as a click or key does, the end is reached one frame
    // later, so the game still gets to see that input.
    if (!finished_ && next_ >= steps_.size()) Finish(0);
}

// Called again each frame until the step advances the index. `stepStarted_` separates the first
// call, which sets a deadline or sends a press, from the later ones.
bool AutomationScript::RunStep(Step& step) {
    Clock& clock = engine_->GetClock();
    Input& input = engine_->GetInput();
    // Completes the step: moves to the next one and clears the started flag, without which the
    // next step would skip its own first stage. The argument becomes RunStep's result: false after
    // input was pushed, so that the game can react before the next step looks.
    auto done = [this](bool sameFrame) {
        ++next_;
        stepStarted_ = false;
        return sameFrame;
    };

    switch (step.kind) {
        case Kind::Wait:
            // The deadline is fixed once; setting it on each call would push it ahead of the clock
            // for ever.
            if (!stepStarted_) {
                stepStarted_ = true;
                waitUntil_ = clock.RealTime() + step.seconds;
            }
            // The tiny margin makes up for rounding in summed frame times: a clock that stands a
            // hair below the deadline counts as having reached it and does not cost another frame.
            if (clock.RealTime() + 1e-9 < waitUntil_) return false;
            return done(true);

        case Kind::WaitVisible: {
            if (!stepStarted_) {
                stepStarted_ = true;
                waitUntil_ = clock.RealTime() + step.seconds;
            }
            const GameObject* object = FindObject(step.path);
            // The object is looked at before the clock, so one that appears in the very frame of
            // the deadline still passes, and a time-out of 0 means a single look.
            if (object && object->ActiveInHierarchy()) return done(true);
            if (clock.RealTime() + 1e-9 >= waitUntil_) {
                Fail(step, object ? "the object stayed hidden until the time-out"
                                  : "no object at that path until the time-out");
            }
            return false;
        }

        case Kind::Focus:
            // The notice is queued as input, so the next step is held back a frame.
            input.PushFocus(step.down);
            return done(false);

        case Kind::Suspend:
            input.PushSuspend(step.down);
            return done(false);

        case Kind::Dump: {
            std::ofstream out(step.path, std::ios::binary | std::ios::trunc);
            // Texts are valid UTF-8 when they come in; should one not be, it is written with
            // U+FFFD rather than ending the run.
            out << DescribeLoadedObjects(engine_->Scenes(), engine_->GetInput().Fit().scale)
                       .dump(1, ' ', false, nlohmann::json::error_handler_t::replace)
                << "\n";
            // A file that could not be opened is caught here as well: the stream is then already
            // in a failed state, the output above is discarded and the flush reports it.
            if (!out.flush()) {
                Fail(step, "the dump could not be written");
                return false;
            }
            return done(true);
        }

        // A click goes through up to three stages: waiting for a size, pressing, and releasing a
        // frame later. The object is looked up in each of them and must still be there and active
        // for the release, or the step fails.
        case Kind::Click: {
            GameObject* object = FindShownObject(step);
            if (!object) return false;
            // A scale of zero on one axis is enough to make the determinant zero. The test applies
            // before the press only; once the pointer is down, the release is sent whatever size
            // the object has.
            if (!stepStarted_ && object->transform.WorldMatrix().Determinant() == 0.0f) {
                // Scaled to nothing, it is not drawn and no press can land on it: wait, as a
                // player would, until it has a size.
                if (!clickWaiting_) {
                    // A flag of its own is needed because `stepStarted_` means for a click that
                    // the pointer is already down. It also keeps the deadline from being set again
                    // each frame.
                    clickWaiting_ = true;
                    waitUntil_ = clock.RealTime() + CLICK_DRAWN_TIMEOUT_SECONDS;
                }
                if (clock.RealTime() + 1e-9 >= waitUntil_) Fail(step, "the object stayed scaled to nothing");
                return false;
            }
            // Cleared so that a later click that has to wait gets a fresh deadline.
            clickWaiting_ = false;
            const RectTransform* rect = object->transform.Rect();
            // The centre of the rectangle is used because the position of an object need not lie
            // in its middle; an object without a rectangle has nothing but its position. The point
            // is worked out again for the release, so it follows an object that moves.
            const Vec2 canvas = rect ? rect->WorldRect().Center() : object->transform.Position();
            const Vec2 pixel = input.Fit().CanvasToWindow(canvas);
            const double nowMs = clock.RealTimeNow() * 1000.0;
            if (!stepStarted_) {
                stepStarted_ = true;
                // The move comes first so that the pointer is over the object by the time it is
                // pressed.
                input.PushPointer(MOUSE_POINTER, PointerPhase::Move, pixel, nowMs);
                input.PushPointer(MOUSE_POINTER, PointerPhase::Down, pixel, nowMs);
                // The index has not advanced, so the next frame enters this step again and goes on
                // to the release.
                return false;
            }
            input.PushPointer(MOUSE_POINTER, PointerPhase::Up, pixel, nowMs);
            return done(false);
        }

        case Kind::Wheel: {
            // A turn of the wheel over the object's centre, seen by the game in the next frame.
            GameObject* object = FindShownObject(step);
            if (!object) return false;
            const RectTransform* rect = object->transform.Rect();
            const Vec2 canvas = rect ? rect->WorldRect().Center() : object->transform.Position();
            // `seconds` holds the "dy" of a wheel step, already limited to 1000 lines either way
            // by Parse.
            input.PushWheel(input.Fit().CanvasToWindow(canvas), static_cast<float>(step.seconds));
            return done(false);
        }

        case Kind::Key:
            // With "down" given, one event is sent and nothing undoes it: a key pressed by {"key":
            // "Left", "down": true} needs a later step with false to be let go.
            if (step.source.contains("down")) {
                input.PushKey(static_cast<Key>(step.key), step.down, clock.RealTimeNow() * 1000.0);
                return done(false);
            }
            // Without "down": a tap, pressed in one frame and released in the next.
            if (!stepStarted_) {
                stepStarted_ = true;
                input.PushKey(static_cast<Key>(step.key), true, clock.RealTimeNow() * 1000.0);
                return false;
            }
            input.PushKey(static_cast<Key>(step.key), false, clock.RealTimeNow() * 1000.0);
            return done(false);

        case Kind::ExpectVisible:
            // This is a single look without waiting; a script that expects an object to appear
            // later needs waitVisible first.
            if (!FindShownObject(step)) return false;
            return done(true);

        case Kind::ExpectHidden: {
            GameObject* object = FindObject(step.path);
            // An object that is not found counts as hidden, so a path that matches nothing passes.
            if (object && object->ActiveInHierarchy()) {
                Fail(step, "the object is visible");
                return false;
            }
            return done(true);
        }

        case Kind::ExpectText: {
            // The object need not be active, so the text of a hidden label can be checked too.
            GameObject* object = FindExistingObject(step);
            if (!object) return false;
            std::string shown;
            if (!ShownTextOf(*object, shown)) {
                Fail(step, "the object shows no text");
                return false;
            }
            // Both comparisons are exact, including upper and lower case.
            const bool matches = step.textContains ? shown.find(step.text) != std::string::npos : shown == step.text;
            if (!matches) {
                Fail(step, "the text is \"" + shown + "\"");
                return false;
            }
            return done(true);
        }

        case Kind::Screenshot: {
            if (!stepStarted_) {
                stepStarted_ = true;
                // Cleared before the request, so that a callback that ran within the call would
                // not have its result overwritten.
                screenshotSaved_ = false;
                // The callback runs after this call may have returned, so it takes the index by
                // value and finds the step again through it.
                const std::size_t index = next_;
                engine_->RequestScreenshot(step.path, [this, index](bool written) {
                    // Set even when writing failed; Fail then ends the run, so the step is not
                    // taken up again.
                    screenshotSaved_ = true;
                    if (!written) Fail(steps_[index], "the screenshot could not be written");
                });
            }
            // The next steps wait for the frame to be drawn and saved: a click or a key in the
            // same frame would otherwise change the picture before it is taken.
            if (!screenshotSaved_) return false;
            return done(true);
        }

        case Kind::Store:
            // The function is empty until SetStoreAccess provides one, and calling an empty
            // std::function throws.
            if (!store_.write) {
                Fail(step, "the stored settings are not available in this build");
                return false;
            }
            store_.write(step.path, step.value);
            // No input was pushed, so an expectStore right after this may run in the same frame.
            return done(true);

        case Kind::ExpectStore: {
            if (!store_.read) {
                Fail(step, "the stored settings are not available in this build");
                return false;
            }
            // The expected value is passed along to tell the reader which kind is wanted; its
            // content is compared afterwards.
            const auto stored = store_.read(step.path, step.value);
            if (!stored) {
                Fail(step, "nothing of that kind is stored under the key");
                return false;
            }
            if (!SameValue(*stored, step.value)) {
                Fail(step, "the stored value is " + Describe(*stored));
                return false;
            }
            return done(true);
        }

        case Kind::Quit:
            // Steps listed after a quit are not run, as Finish ends the loop whatever the index
            // says.
            ++next_;
            Finish(0);
            return false;
    }
    return false;
}

}  // namespace Beatclash::Platform
