// soak: autoplays every sample level under every rules file for many seeds, checks the settled board after
// every turn, on the final board and against the reported result at the end, and reports each game that
// breaks an invariant, reports a result its missions and limits contradict, throws, crashes, hangs inside a
// frame or never ends, with the seed that replays it. A lost game is no failure: losses are counted beside
// the victories.
//
//   soak [--games N] [--seed S] [--jobs J] [--max-frames F] [--game-seconds T]
//        [--show-failures N] [--level FILE]... [--rules FILE]...
//        [--random-levels N] [--failures-dir DIR]
//
// Without --level: every data/levels/*.json; without --rules: every data/rules/*.yaml. --random-levels plays
// N levels drawn from seeds S, S+1, ... instead (one game each unless --games is given), of which it keeps
// those the level loader accepts; each level that fails is written to DIR (default soak-failures) for replay.
// Exit 0 when every game ended cleanly, 1 when any failed, 2 on bad arguments.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Director/LevelDataError.h"
#include "MatchThree/Director/LevelDataLoader.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "MatchThree/Model/MatchUUIDCreator.h"
#include "apps/match3/DriverError.h"
#include "apps/match3/GameRun.h"
#include "apps/soak/RandomLevel.h"
#include "apps/soak/SoakGame.h"

#ifndef M3_SOURCE_DIR
#define M3_SOURCE_DIR "."
#endif

namespace {

using namespace match3app;

struct SoakOptions {
  std::vector<std::string> levels;
  std::vector<std::string> rules;
  int64_t games = 10;
  uint64_t seed = 1;
  int32_t jobs = 0;
  int64_t maxFrames = 100000;
  unsigned gameSeconds = 60;
  int64_t shownFailures = 10;  // per level and rules file
  int64_t randomLevels = 0;    // levels drawn instead of the sample levels
  bool gamesGiven = false;
  std::string failuresDir = "soak-failures";
};

// One game: rules file, level, seed. Tasks are numbered rules-major so a worker reloads rules rarely.
struct Task {
  size_t rules = 0;
  size_t level = 0;
  uint64_t seed = 0;
};

Task taskAt(const SoakOptions& options, int64_t index) {
  const int64_t perRules = static_cast<int64_t>(options.levels.size()) * options.games;
  Task task;
  task.rules = static_cast<size_t>(index / perRules);
  task.level = static_cast<size_t>((index % perRules) / options.games);
  task.seed = options.seed + static_cast<uint64_t>(index % options.games);
  return task;
}

std::vector<std::string> filesIn(const std::string& dir, const std::string& extension) {
  std::vector<std::string> out;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.is_regular_file() && entry.path().extension() == extension)
      out.push_back(entry.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Paths under the source tree are shown from its root.
std::string shown(const std::string& path) {
  const std::string root = std::string(M3_SOURCE_DIR) + "/";
  return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
}

[[noreturn]] void badArguments(const std::string& why) {
  std::fprintf(stderr, "soak: %s\n", why.c_str());
  std::exit(2);
}

int64_t numberArg(const std::vector<std::string>& args, size_t& i, int64_t low) {
  if (i + 1 >= args.size()) badArguments(args[i] + " needs a value");
  const std::string& text = args[++i];
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || value < low)
    badArguments(args[i - 1] + " " + text + ": not a whole number of at least " + std::to_string(low));
  return value;
}

SoakOptions parseArgs(const std::vector<std::string>& args) {
  SoakOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& key = args[i];
    if (key == "--games") {
      options.games = numberArg(args, i, 1);
      options.gamesGiven = true;
    } else if (key == "--random-levels") {
      options.randomLevels = std::min<int64_t>(numberArg(args, i, 1), 1000000);
    } else if (key == "--failures-dir") {
      if (i + 1 >= args.size()) badArguments(key + " needs a folder");
      options.failuresDir = args[++i];
    } else if (key == "--seed") {
      options.seed = static_cast<uint64_t>(numberArg(args, i, 0));
    } else if (key == "--jobs") {
      options.jobs = static_cast<int32_t>(std::min<int64_t>(numberArg(args, i, 0), 256));
    } else if (key == "--max-frames") {
      options.maxFrames = numberArg(args, i, 1);
    } else if (key == "--game-seconds") {
      options.gameSeconds = static_cast<unsigned>(std::min<int64_t>(numberArg(args, i, 1), 86400));
    } else if (key == "--show-failures") {
      options.shownFailures = numberArg(args, i, 0);
    } else if (key == "--level" || key == "--rules") {
      if (i + 1 >= args.size()) badArguments(key + " needs a file");
      (key == "--level" ? options.levels : options.rules).push_back(args[++i]);
    } else {
      badArguments("unknown argument " + key);
    }
  }
  const std::string root = M3_SOURCE_DIR;
  if (options.randomLevels > 0) {
    if (!options.levels.empty()) badArguments("--random-levels and --level exclude each other");
    if (!options.gamesGiven) options.games = 1;
  }
  if (options.levels.empty() && options.randomLevels == 0)
    options.levels = filesIn(root + "/data/levels", ".json");
  if (options.rules.empty()) options.rules = filesIn(root + "/data/rules", ".yaml");
  if ((options.levels.empty() && options.randomLevels == 0) || options.rules.empty())
    badArguments("no levels or no rules files found");
  return options;
}

void writeLine(int fd, const std::string& line) {
  for (size_t written = 0; written < line.size();) {
    const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<size_t>(n);
  }
}

// How a game that ended cleanly ended, as reported by a worker.
enum Ending : char { kLoss = '0', kVictory = '1', kLossImpossible = '2' };

// Plays tasks first, first + stride, ... and reports "B index" before and "E index ending" or
// "F index reason" after each game.
void worker(const SoakOptions& options, const std::vector<std::string>& levelTexts, int64_t first,
            int64_t stride, int fd) {
  const int64_t total = static_cast<int64_t>(options.rules.size() * options.levels.size()) * options.games;
  size_t loadedRules = options.rules.size();
  for (int64_t index = first; index < total; index += stride) {
    const Task task = taskAt(options, index);
    writeLine(fd, "B " + std::to_string(index) + "\n");
    std::string failure;
    char ending = kLoss;
    try {
      if (loadedRules != task.rules) {
        loadRules(options.rules[task.rules]);
        loadedRules = task.rules;
      }
      GameSetup setup;
      setup.levelPath = options.levels[task.level];
      setup.levelText = &levelTexts[task.level];
      setup.boardSeed = task.seed;
      setup.aiSeed = task.seed;
      setup.maxFrames = options.maxFrames;
      ::alarm(options.gameSeconds);
      const soak::CheckedGame game = soak::playChecked(setup);
      ::alarm(0);
      failure = game.failure;
      ending = game.ending == soak::Ending::Victory          ? kVictory
               : game.ending == soak::Ending::LossImpossible ? kLossImpossible
                                                             : kLoss;
    } catch (const std::exception& error) {
      ::alarm(0);
      failure = std::string("exception: ") + DriverError::oneLine(error.what());
    }
    std::replace(failure.begin(), failure.end(), '\n', ' ');
    writeLine(fd, failure.empty() ? "E " + std::to_string(index) + " " + ending + "\n"
                                  : "F " + std::to_string(index) + " " + failure + "\n");
  }
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  int64_t stride = 1;
  int64_t current = -1;  // the game begun and not yet reported
  std::string pending;
};

struct Totals {
  int64_t games = 0;
  int64_t victories = 0;
  int64_t losses = 0;
  int64_t impossible = 0;  // of the losses: the director found the missions impossible
  int64_t failures = 0;
};

// Levels drawn for the random mode: those the loader accepts, with the file each is written to should it
// fail. A loader that throws anything but its refusal is a failure of its own.
struct RandomLevels {
  std::vector<std::string> paths;
  std::vector<std::string> texts;
  int64_t drawn = 0;
  int64_t refused = 0;
  std::vector<std::string> loaderFailures;
};

std::string randomLevelPath(const SoakOptions& options, uint64_t seed) {
  return options.failuresDir + "/random-" + std::to_string(seed) + ".json";
}

// Writes a failing level's text where its replay line points; false when that cannot be done.
bool writeLevelFile(const std::string& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

RandomLevels drawRandomLevels(const SoakOptions& options) {
  RandomLevels out;
  for (int64_t i = 0; i < options.randomLevels; ++i) {
    const uint64_t seed = options.seed + static_cast<uint64_t>(i);
    std::string text = soak::randomLevelText(seed);
    ++out.drawn;
    try {
      MatchThree::MatchDataPool::resetStatics();
      MatchThree::MatchUUIDCreator::getInstance().clearUUID();
      MatchThree::MatchDataPool store;
      MatchThree::LevelDataLoader loader(&store);
      loader.loadLevelFromDataString(text, false);
    } catch (const MatchThree::LevelDataError&) {
      ++out.refused;
      continue;
    } catch (const std::exception& error) {
      const std::string path = randomLevelPath(options, seed);
      writeLevelFile(path, text);
      out.loaderFailures.push_back("FAIL " + path +
                                   ": the loader threw: " + DriverError::oneLine(error.what()));
      continue;
    }
    out.paths.push_back(randomLevelPath(options, seed));
    out.texts.push_back(std::move(text));
  }
  MatchThree::MatchDataPool::resetStatics();
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  SoakOptions options = parseArgs(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  std::vector<std::string> levelTexts;
  try {
    for (const std::string& path : options.levels) levelTexts.push_back(readTextFile(path, "--level"));
    for (const std::string& path : options.rules) loadRules(path);
  } catch (const std::exception& error) {
    badArguments(error.what());
  }
  RandomLevels drawn;
  if (options.randomLevels > 0) {
    drawn = drawRandomLevels(options);
    options.levels = drawn.paths;
    levelTexts = drawn.texts;
    if (options.levels.empty()) {
      std::printf("soak: random levels drawn=%" PRId64 " accepted=0 refused=%" PRId64 "\n", drawn.drawn,
                  drawn.refused);
      return drawn.loaderFailures.empty() ? 0 : 1;
    }
  }
  const int64_t total = static_cast<int64_t>(options.rules.size() * options.levels.size()) * options.games;
  int64_t workers =
      options.jobs > 0 ? options.jobs : static_cast<int64_t>(std::thread::hardware_concurrency());
  workers = std::clamp<int64_t>(workers, 1, total);
  std::fflush(stdout);
  std::fflush(stderr);

  std::vector<Worker> pool;
  const auto start = [&](int64_t first, int64_t stride) {
    int fds[2];
    if (::pipe(fds) != 0) badArguments(std::string("cannot make a pipe: ") + std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) badArguments(std::string("cannot start a worker: ") + std::strerror(errno));
    if (child == 0) {
      ::close(fds[0]);
      for (const Worker& other : pool)
        if (other.fd >= 0) ::close(other.fd);
      worker(options, levelTexts, first, stride, fds[1]);
      ::close(fds[1]);
      ::_exit(0);
    }
    ::close(fds[1]);
    Worker w;
    w.pid = child;
    w.fd = fds[0];
    w.stride = stride;
    pool.push_back(w);
  };
  for (int64_t i = 0; i < workers; ++i) start(i, workers);

  std::map<std::pair<size_t, size_t>, Totals> totals;
  std::vector<std::string> failures;
  const auto fail = [&](int64_t index, std::string reason) {
    const Task task = taskAt(options, index);
    Totals& t = totals[{task.rules, task.level}];
    ++t.games;
    // Every failure counts; the first few of each level and rules file are shown.
    if (++t.failures > options.shownFailures) return;
    const std::string level = shown(options.levels[task.level]);
    const std::string rules = shown(options.rules[task.rules]);
    if (options.randomLevels > 0 && !writeLevelFile(options.levels[task.level], levelTexts[task.level]))
      reason += " (the level file could not be written)";
    failures.push_back("FAIL " + level + " rules=" + rules + " seed=" + std::to_string(task.seed) + ": " +
                       reason + "\n  replay: match3 play " + level + " --rules " + rules + " --seed " +
                       std::to_string(task.seed) + " --max-frames " + std::to_string(options.maxFrames));
  };
  for (;;) {
    std::vector<pollfd> polls;
    std::vector<size_t> owners;
    for (size_t i = 0; i < pool.size(); ++i) {
      if (pool[i].fd < 0) continue;
      polls.push_back(pollfd{pool[i].fd, POLLIN, 0});
      owners.push_back(i);
    }
    if (polls.empty()) break;
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t p = 0; p < polls.size(); ++p) {
      if (polls[p].revents == 0) continue;
      Worker& w = pool[owners[p]];
      char buffer[4096];
      const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        w.pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = w.pending.find('\n')) != std::string::npos; w.pending.erase(0, end + 1)) {
          const std::string line = w.pending.substr(0, end);
          char kind = line.empty() ? '?' : line[0];
          const int64_t index = std::strtoll(line.c_str() + std::min<size_t>(2, line.size()), nullptr, 10);
          if (kind == 'B') {
            w.current = index;
          } else if (kind == 'E' || kind == 'F') {
            w.current = -1;
            if (kind == 'F') {
              const size_t space = line.find(' ', 2);
              fail(index, space == std::string::npos ? "failed" : line.substr(space + 1));
            } else {
              const Task task = taskAt(options, index);
              Totals& t = totals[{task.rules, task.level}];
              ++t.games;
              const char ending = line.size() >= 2 ? line.back() : static_cast<char>(kLoss);
              if (ending == kVictory) {
                ++t.victories;
              } else {
                ++t.losses;
                if (ending == kLossImpossible) ++t.impossible;
              }
            }
          }
        }
        continue;
      }
      // The worker ended: a game it had begun crashed or hung inside a frame; go on after that game.
      ::close(w.fd);
      w.fd = -1;
      int status = 0;
      while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
      if (w.current >= 0) {
        std::string reason;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
          reason = "still inside a frame after " + std::to_string(options.gameSeconds) + " s (hang)";
        else if (WIFSIGNALED(status))
          reason = std::string("crashed: ") + strsignal(WTERMSIG(status));
        else
          reason = "the worker exited with " + std::to_string(WEXITSTATUS(status)) + " mid-game";
        fail(w.current, reason);
        const int64_t next = w.current + w.stride;
        const int64_t stride = w.stride;
        w.current = -1;
        if (next < total) start(next, stride);
      }
    }
  }

  Totals all;
  for (size_t r = 0; r < options.rules.size(); ++r) {
    Totals rules;
    for (size_t l = 0; l < options.levels.size(); ++l) {
      const Totals& t = totals[{r, l}];
      // Drawn levels are too many to list one by one: their rules file's sums are shown.
      if (options.randomLevels == 0) {
        std::printf("%s rules=%s: games=%" PRId64 " victories=%" PRId64 " losses=%" PRId64
                    " impossible=%" PRId64 " failures=%" PRId64 "\n",
                    shown(options.levels[l]).c_str(), shown(options.rules[r]).c_str(), t.games, t.victories,
                    t.losses, t.impossible, t.failures);
      }
      rules.games += t.games;
      rules.victories += t.victories;
      rules.losses += t.losses;
      rules.impossible += t.impossible;
      rules.failures += t.failures;
    }
    if (options.randomLevels > 0) {
      std::printf("random levels rules=%s: games=%" PRId64 " victories=%" PRId64 " losses=%" PRId64
                  " impossible=%" PRId64 " failures=%" PRId64 "\n",
                  shown(options.rules[r]).c_str(), rules.games, rules.victories, rules.losses,
                  rules.impossible, rules.failures);
    }
    all.games += rules.games;
    all.victories += rules.victories;
    all.losses += rules.losses;
    all.impossible += rules.impossible;
    all.failures += rules.failures;
  }
  if (options.randomLevels > 0) {
    std::printf("soak: random levels drawn=%" PRId64 " accepted=%zu refused=%" PRId64 "\n", drawn.drawn,
                options.levels.size(), drawn.refused);
    for (const std::string& line : drawn.loaderFailures) std::printf("%s\n", line.c_str());
    all.failures += static_cast<int64_t>(drawn.loaderFailures.size());
  }
  for (const std::string& line : failures) std::printf("%s\n", line.c_str());
  std::printf("soak: games=%" PRId64 " victories=%" PRId64 " losses=%" PRId64 " impossible=%" PRId64
              " failures=%" PRId64 "\n",
              all.games, all.victories, all.losses, all.impossible, all.failures);
  const bool complete = all.games == total;
  if (!complete) std::printf("soak: %" PRId64 " of %" PRId64 " games unreported\n", total - all.games, total);
  return all.failures == 0 && complete ? 0 : 1;
}
