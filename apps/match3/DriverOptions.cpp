/*
 * Turns the command-line words into DriverOptions and stops at the first mistake by throwing a
 * DriverError. parseOptions takes the command from the first word, since that decides which
 * options are allowed, then walks the rest, where level files and options may be mixed. Values go
 * through strict parsers that must use up the whole text, and parseMoves does the same for
 * scripted swaps. Refusals all pass through badOption, so they share one message form. The number
 * of level files is checked last, once every word has been seen.
 */
#include "apps/match3/DriverOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

#include "apps/match3/DriverError.h"

namespace match3app {

std::string keyedReason(const std::string& key, const std::string& value, const std::string& reason) {
  return "key \"" + key + "\" value \"" + value + "\": " + reason;
}

namespace {

constexpr const char* kCommandLine = "command line";

// Callers rely on this never returning: they carry on after the call as if the value were good.
[[noreturn]] void badOption(const std::string& key, const std::string& value, const std::string& reason) {
  throw DriverError(kCommandLine, keyedReason(key, value, reason));
}

// Accepts a value only when the number fills the whole text and lies within lo and hi, both
// included. from_chars takes no leading space or plus sign, and no minus for unsigned types, so
// "12x", " 5" and a seed of "-1" are all refused. A number too large for T comes back as an error
// rather than wrapped.
template <class T>
T parseWhole(const std::string& key, const std::string& value, T lo, T hi) {
  T parsed{};
  const char* first = value.data();
  const char* last = value.data() + value.size();
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (value.empty() || error != std::errc() || end != last || parsed < lo || parsed > hi) {
    badOption(key, value, "not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  }
  return parsed;
}

float parseFrameTime(const std::string& key, const std::string& value) {
  double parsed = 0.0;
  const char* last = value.data() + value.size();
  const auto [end, error] = std::from_chars(value.data(), last, parsed);
  // from_chars also understands "inf" and "nan", hence the isfinite test. Exponents are accepted,
  // so "1e-2" gives 0.01.
  if (value.empty() || error != std::errc() || end != last || !std::isfinite(parsed) || parsed <= 0.0 ||
      parsed > 1.0) {
    badOption(key, value, "not a number of seconds above 0 and at most 1");
  }
  return static_cast<float>(parsed);
}

// Splits at the first comma, so "3,4" gives column 3 and row 4, while in "3,4,5" the row part
// "4,5" fails. Only the form is checked: negative or very large cells pass. The outputs may have
// been changed even when the result is false.
bool parseCell(std::string_view text, int32_t& column, int32_t& row) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const auto number = [](std::string_view part, int32_t& out) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return !part.empty() && error == std::errc() && end == part.data() + part.size();
  };
  return number(text.substr(0, comma), column) && number(text.substr(comma + 1), row);
}

}  // namespace

// Reads swaps such as "0,1:0,2;3,3:4,3", which gives two entries in the order written. Empty text
// gives an empty list.
std::vector<ScriptedSwap> parseMoves(const std::string& text) {
  std::vector<ScriptedSwap> moves;
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t semicolon = rest.find(';');
    // Without a semicolon the position is npos, and substr then takes everything that is left.
    const std::string_view entry = rest.substr(0, semicolon);
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    const size_t colon = entry.find(':');
    ScriptedSwap swap;
    // An empty entry, as between two semicolons in a row, has no colon and is refused here.
    if (colon == std::string_view::npos ||
        !parseCell(entry.substr(0, colon), swap.fromColumn, swap.fromRow) ||
        !parseCell(entry.substr(colon + 1), swap.toColumn, swap.toRow)) {
      // Appended piece by piece: g++ 12 at -O3 warns falsely on a literal + string chain here.
      std::string reason = "\"";
      reason.append(entry);
      reason.append("\" is not a swap column,row:column,row");
      badOption("--moves", text, reason);
    }
    moves.push_back(swap);
    // A closing semicolon leaves nothing to read, so the loop would end without noticing the
    // missing swap. In "0,1:0,2;" the first swap is good, yet the text is refused.
    if (semicolon != std::string_view::npos && rest.empty()) {
      badOption("--moves", text, "a swap is missing after the last ';'");
    }
  }
  return moves;
}

// Expects the words without the program name. When an option is repeated, the last value replaces
// the earlier one.
DriverOptions parseOptions(const std::vector<std::string>& args) {
  DriverOptions options;
  if (args.empty()) badOption("command", "", "missing; one of play, batch, check");
  const std::string& command = args[0];
  if (command == "play") {
    options.command = Command::Play;
  } else if (command == "batch") {
    options.command = Command::Batch;
  } else if (command == "check") {
    options.command = Command::Check;
  } else {
    badOption("command", command, "unknown; one of play, batch, check");
  }

  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only a double dash marks an option; a word such as "-x" is taken as a level file.
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      options.levels.push_back(arg);
      continue;
    }
    std::string key = arg;
    std::optional<std::string> inlineValue;
    // The split is at the first equals sign, so "--log=a=b" has the value "a=b".
    if (const size_t equals = arg.find('='); equals != std::string::npos) {
      key = arg.substr(0, equals);
      inlineValue = arg.substr(equals + 1);
    }
    const bool isPlay = options.command == Command::Play;
    const bool isBatch = options.command == Command::Batch;
    // This is tested before a value is fetched, so an option of another command is reported as
    // such and not as lacking a value.
    const bool known = key == "--rules" ||
                       ((isPlay || isBatch) && (key == "--seed" || key == "--dt" || key == "--max-frames")) ||
                       (isPlay && (key == "--ai-seed" || key == "--moves" || key == "--log" ||
                                   key == "--board-json" || key == "--quiet")) ||
                       (isBatch && (key == "--games" || key == "--jobs"));
    if (!known) {
      // Used for the message only: the next word is shown as the value unless it looks like an
      // option itself.
      const bool nextIsValue = !inlineValue && i + 1 < args.size() && args[i + 1].compare(0, 2, "--") != 0;
      badOption(key, inlineValue.value_or(nextIsValue ? args[i + 1] : ""), "not an option of " + command);
    }
    // Handled before the value is fetched, or the flag would swallow the word after it, possibly
    // the level file.
    if (key == "--quiet") {
      if (inlineValue) badOption(key, *inlineValue, "takes no value");
      options.quiet = true;
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next word is taken whatever it looks like, even with leading dashes, and the step of i
      // keeps it from being read again as an option or level.
      value = args[++i];
    } else {
      badOption(key, "", "needs a value");
    }
    constexpr uint64_t kMaxSeed = std::numeric_limits<uint64_t>::max();
    if (key == "--rules") {
      if (value.empty()) badOption(key, value, "needs a file name");
      options.rules = value;
    } else if (key == "--seed") {
      options.seed = parseWhole<uint64_t>(key, value, 0, kMaxSeed);
    } else if (key == "--ai-seed") {
      options.aiSeed = parseWhole<uint64_t>(key, value, 0, kMaxSeed);
    } else if (key == "--dt") {
      options.dt = parseFrameTime(key, value);
    } else if (key == "--max-frames") {
      options.maxFrames = parseWhole<int64_t>(key, value, 1, 1000000000);
    } else if (key == "--moves") {
      // An empty value still sets moves, to an empty list, which differs from leaving the option
      // out.
      options.moves = parseMoves(value);
    } else if (key == "--log") {
      if (value.empty()) badOption(key, value, "needs a file name");
      options.logPath = value;
    } else if (key == "--board-json") {
      if (value.empty()) badOption(key, value, "needs a file name");
      options.boardJsonPath = value;
    } else if (key == "--games") {
      options.games = parseWhole<int32_t>(key, value, 1, 1000000);
    } else if (key == "--jobs") {
      options.jobs = parseWhole<int32_t>(key, value, 1, 256);
    }
  }

  if (options.levels.empty()) badOption("LEVEL", "", "no level file given");
  // Only play is limited to one level; the message names the second file as the surplus one.
  if (options.command == Command::Play && options.levels.size() > 1) {
    badOption("LEVEL", options.levels[1], "play takes one level file");
  }
  return options;
}

const char* usageText() {
  return "usage:\n"
         "  match3 play LEVEL.json [--rules RULES.yaml] [--seed N] [--ai-seed N] [--dt S] [--max-frames N]\n"
         "              [--moves \"c,r:c,r;...\"] [--log FILE] [--board-json FILE] [--quiet]\n"
         "  match3 batch LEVEL.json... [--rules RULES.yaml] [--games G] [--seed S] [--jobs J]\n"
         "  match3 check LEVEL.json... [--rules RULES.yaml]\n";
}

}  // namespace match3app
