/*
 * Turns the program's arguments into a filled options struct or a single error message. The
 * argc/argv overload drops the program name and hands the rest to the list overload, which walks
 * the arguments once: it splits off the value, looks the name up in the two option tables and
 * stores the checked value. Rules between options wait until the walk is over, so the order on the
 * command line does not matter to them. The first failure returns at once, so one run reports one
 * error.
 */
#include "app/CommandLine.h"

#include "base/DateTime.h"
#include "platform/DataDirectory.h"

#include <charconv>

namespace Beatclash::App {

namespace {

// The whole text must be the number: "60" parses, while "60x" stops at the x and gives nothing.
// from_chars takes no leading space or plus sign, and no minus for an unsigned type.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text and a number too large for T both come back as an error code, so neither reaches
    // the caller as a 0 or a clipped value.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The options that take a value.
constexpr std::string_view VALUE_OPTIONS[] = {
    "--fps",        "--seed", "--now",        "--data-dir",  "--settings",  "--assets",    "--play",
    "--mode",       "--week", "--difficulty", "--chart",     "--input",     "--report",    "--script",
    "--screenshot", "--at",   "--skeleton",   "--animation", "--log-level", "--frame-log",
};
// An option belongs in exactly one of the two tables and also needs a branch in ParseCommandLine.
// That chain has no final else, so a name listed here without a branch would be accepted and do
// nothing.
constexpr std::string_view FLAG_OPTIONS[] = {"--headless", "--autoplay", "--no-die", "--catalogue",
                                             "--help",     "-h",         "--version"};

// Compares whole names, so shortened options do not match. The list is a template parameter
// because the two tables are arrays of different lengths.
bool Contains(const auto& list, std::string_view name) {
    for (std::string_view n : list) {
        if (n == name) return true;
    }
    return false;
}

// Leaves the options empty, so a caller cannot start a run on half-parsed ones.
CommandLineResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

// An empty result from the strict parse is passed on, which the --now branch turns into its error.
std::optional<Platform::LocalDateTime> ParseLocalDateTime(std::string_view text) {
    const auto moment = Platform::DateTime::Parse(text, Platform::DateTime::Reading::Strict);
    if (!moment) return std::nullopt;
    return moment->ToLocalTime();
}

std::filesystem::path DefaultDataDir() { return Platform::DataDirectory::DefaultRoot(); }

// The views point into argv and are needed only during the call, since the options keep their own
// strings and paths.
CommandLineResult ParseCommandLine(int argc, char** argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return ParseCommandLine(arguments);
}

// A repeated option overwrites the earlier one: "--fps 30 --fps 90" runs at 90.
CommandLineResult ParseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLineOptions o;
    // The default folders go in before the walk, so that --data-dir can replace them.
    const Platform::DataDirectory folders = Platform::DataDirectory::Default();
    o.dataDir = folders.Root();
    o.configDir = folders.ConfigRoot();
    o.stateDir = folders.StateRoot();
    // Mode and difficulty always hold a value, so "--mode free" would look the same as no --mode
    // at all. These two remember that the option was given, for the checks after the loop.
    bool sawMode = false, sawDifficulty = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> value;
        // Only the first equals sign splits: "--chart=a=b.json" gives the name "--chart" and the
        // value "a=b.json". Names with a single dash are left whole, so "-h=1" is an unknown
        // option.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (!name.starts_with("-"))
            return Fail("unexpected argument '" + std::string(name) + "' (options start with --)");
        if (Contains(FLAG_OPTIONS, name)) {
            // An empty value counts too: "--headless=" is refused like "--headless=1".
            if (value) return Fail(std::string(name) + " takes no value");
        } else if (Contains(VALUE_OPTIONS, name)) {
            // Without an equals sign the next argument is the value, even when it starts with a
            // dash; that is what lets "--report -" through. "--play=" has a value already, an
            // empty one, and is refused in its own branch.
            if (!value) {
                if (i + 1 >= arguments.size()) return Fail(std::string(name) + " needs a value");
                // Moving i on keeps the loop from reading the value again as an option.
                value = arguments[++i];
            }
        } else {
            return Fail("unknown option '" + std::string(name) + "'");
        }
        const std::string text = value ? std::string(*value) : std::string();

        if (name == "--headless") {
            o.headless = true;
        } else if (name == "--autoplay") {
            o.autoplay = true;
        } else if (name == "--no-die") {
            o.noDie = true;
        } else if (name == "--catalogue") {
            o.catalogue = true;
        } else if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--fps") {
            auto fps = ParseNumber<int>(text);
            if (!fps || *fps < 1 || *fps > 1000)
                return Fail("--fps wants a whole number from 1 to 1000, not '" + text + "'");
            o.fps = *fps;
        } else if (name == "--seed") {
            auto seed = ParseNumber<std::uint64_t>(text);
            // 0 is a seed like any other; having no seed is the empty optional. "-1" and numbers
            // past the 64-bit limit fail in ParseNumber.
            if (!seed) return Fail("--seed wants a whole number from 0 to 18446744073709551615, not '" + text + "'");
            o.seed = *seed;
        } else if (name == "--now") {
            o.now = ParseLocalDateTime(text);
            if (!o.now) return Fail("--now wants a date and time as YYYY-MM-DDTHH:MM:SS, not '" + text + "'");
        } else if (name == "--data-dir") {
            if (text.empty()) return Fail("--data-dir needs a folder");
            // One folder stands in for all three, whatever the XDG defaults were.
            o.dataDir = o.configDir = o.stateDir = text;
        } else if (name == "--settings") {
            if (text.empty()) return Fail("--settings needs a file");
            o.settings = text;
        } else if (name == "--assets") {
            if (text.empty()) return Fail("--assets needs a folder");
            o.assets = text;
        } else if (name == "--play") {
            if (text.empty()) return Fail("--play needs a song name");
            o.play = text;
        } else if (name == "--mode") {
            if (text == "free")
                o.mode = PlayMode::Free;
            else if (text == "story")
                o.mode = PlayMode::Story;
            else
                return Fail("--mode is free or story, not '" + text + "'");
            sawMode = true;
        } else if (name == "--week") {
            auto week = ParseNumber<int>(text);
            // Only the sign is checked here; whether such a week exists is not known at this
            // point.
            if (!week || *week < 0) return Fail("--week wants a week number (0 or more), not '" + text + "'");
            o.week = *week;
        } else if (name == "--difficulty") {
            if (text == "easy")
                o.difficulty = PlayDifficulty::Easy;
            else if (text == "normal")
                o.difficulty = PlayDifficulty::Normal;
            else if (text == "hard")
                o.difficulty = PlayDifficulty::Hard;
            else
                return Fail("--difficulty is easy, normal or hard, not '" + text + "'");
            sawDifficulty = true;
        } else if (name == "--chart") {
            if (text.empty()) return Fail("--chart needs a file");
            o.chart = text;
        } else if (name == "--input") {
            if (text.empty()) return Fail("--input needs a file");
            o.input = text;
        } else if (name == "--report") {
            if (text.empty()) return Fail("--report needs a file, or - for standard output");
            o.report = text;
        } else if (name == "--script") {
            if (text.empty()) return Fail("--script needs a file");
            o.script = text;
        } else if (name == "--screenshot") {
            if (text.empty()) return Fail("--screenshot needs a file");
            o.screenshot = text;
        } else if (name == "--at") {
            // The negated comparison also catches "nan", which from_chars accepts: a plain "less
            // than 0" test is false for it and would let it in. "inf" fails the upper limit, and
            // 86400 itself is allowed.
            auto at = ParseNumber<double>(text);
            // At most a day of game time: a headless run simulates every frame up to it.
            if (!at || !(*at >= 0.0) || *at > 86400.0)
                return Fail("--at wants seconds (0 to 86400), not '" + text + "'");
            o.at = *at;
        } else if (name == "--frame-log") {
            if (text.empty()) return Fail("--frame-log needs a file");
            o.frameLog = text;
        } else if (name == "--skeleton") {
            if (text.empty()) return Fail("--skeleton needs a skeleton name");
            o.skeleton = text;
        } else if (name == "--animation") {
            if (text.empty()) return Fail("--animation needs an animation name");
            o.animation = text;
        } else if (name == "--log-level") {
            if (text == "info")
                o.logLevel = Platform::LogLevel::Info;
            else if (text == "warning")
                o.logLevel = Platform::LogLevel::Warning;
            else if (text == "error")
                o.logLevel = Platform::LogLevel::Error;
            else if (text == "off")
                o.logLevel = Platform::LogLevel::Off;
            else
                return Fail("--log-level is info, warning, error or off, not '" + text + "'");
        }
    }

    // Help and version skip the rules below, so "--help --week 2" still shows the help. Errors
    // found during the walk come first, so "--help --bogus" fails.
    if (o.help || o.version) return {o, {}};
    // Options that only make sense together.
    if (!o.play) {
        if (sawMode) return Fail("--mode needs --play SONG");
        if (o.week) return Fail("--week needs --play SONG");
        if (sawDifficulty) return Fail("--difficulty needs --play SONG");
        if (o.chart) return Fail("--chart needs --play SONG");
        if (o.autoplay) return Fail("--autoplay needs --play SONG");
        if (o.noDie) return Fail("--no-die needs --play SONG");
    }
    // Free is the default mode, so "--play SONG --week 2" fails here until --mode story is added.
    if (o.week && o.mode != PlayMode::Story) return Fail("--week needs --mode story");
    if (o.screenshot && !o.at) return Fail("--screenshot needs --at SECONDS");
    if (o.at && !o.screenshot) return Fail("--at needs --screenshot FILE");
    if (o.now && !o.headless) return Fail("--now needs --headless (a windowed game uses the real date and time)");
    if (o.animation && !o.skeleton) return Fail("--animation needs --skeleton NAME");
    // Each of the three picks a different kind of run. A sum of 0 is the normal game, 1 is fine,
    // and "--play" with "--skeleton" makes 2 and is refused.
    int exclusive = (o.catalogue ? 1 : 0) + (o.play ? 1 : 0) + (o.skeleton ? 1 : 0);
    if (exclusive > 1) return Fail("--catalogue, --play and --skeleton cannot be combined");
    return {o, {}};
}

// The text is written by hand, so a new option or a changed default, such as the 60 of --fps, must
// be changed here as well. The raw string prints its line breaks and indents as typed.
std::string CommandLineUsage() {
    return R"(Usage: beatclash [options]
A rhythm battle game. Without options it opens the game window at the loading screen.

  --headless                      no window, no audio device, simulated clock, as fast as possible
  --fps N                         simulated frame rate (default 60); windowed: the frame cap
  --seed N                        random seed
  --now YYYY-MM-DDTHH:MM:SS       headless: the local date and time at start
  --data-dir DIR                  saved state, settings and journals, all in DIR (default: beatclash
                                  in $XDG_DATA_HOME, $XDG_CONFIG_HOME and $XDG_STATE_HOME)
  --settings FILE                 settings JSON
  --assets DIR                    content root
  --play SONG                     skip the menus and open the battle of SONG
    --mode free|story             free play (the default) or the story
    --week N                      story: play week N from SONG
    --difficulty D                easy, normal (the default) or hard
    --chart FILE                  this chart instead of the catalogue's
    --autoplay                    developer switch: the game presses every arrow
    --no-die                      developer switch: the battle cannot be lost
  --input FILE                    a replay of lane presses, fed as keyboard input
  --report FILE|-                 when the battle ends, write its JSON report and exit
  --script FILE                   run an automation script
  --screenshot FILE --at SECONDS  save the frame at that game time as PNG and exit
  --catalogue                     print the content catalogue as JSON and exit
  --skeleton NAME[:SKIN] [--animation ANIM]  show one animated character (arrows: animations, skins)
  --log-level info|warning|error|off  how much the game logs on standard error
  --frame-log FILE                write each frame's real duration, step by step, to FILE
  --help                          this text
  --version                       print the version and exit
)";
}

}  // namespace Beatclash::App
