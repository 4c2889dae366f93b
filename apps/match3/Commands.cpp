/*
 * Carries out the play, check and batch commands; each loads the rules before it touches a level.
 * Play runs one game with optional log and board files, and check only tries to load each level.
 * Batch first checks its levels, then forks workers that play interleaved shares of the games and
 * send one text line per game through a pipe of their own. The parent gathers those lines into
 * totals per level, waits for the workers and prints the averages. Separate processes give each
 * worker its own copy of the director and the model's static state.
 */
#include "apps/match3/Commands.h"

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MatchThree/Director/GameDirector.h"
#include "MatchThree/Model/MatchDataPool.h"
#include "apps/match3/DriverError.h"
#include "apps/match3/GameRun.h"

namespace match3app {

using namespace MatchThree;

namespace {

// Lets FilePtr close the file on every way out of a function, an exception included.
struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file != nullptr) std::fclose(file);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openOutput(const std::string& path, const std::string& key) {
  // An empty path means the option was not given; the null result is passed on to the game as "no
  // such output".
  if (path.empty()) return nullptr;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    throw DriverError(path,
                      keyedReason(key, path, std::string("cannot be written: ") + std::strerror(errno)));
  return FilePtr(file);
}

// Measures processor time of this process rather than wall time, so waiting for a core does not
// count. Only differences between two calls are meaningful.
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Loads the level once and ends the director: "" when it loads, else the loader's error.
std::string checkLevel(const std::string& text) {
  // A director left from an earlier load is ended and the static state reset, so that one level
  // does not influence the check of the next.
  if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
  MatchDataPool::resetStatics();
  std::string error;
  try {
    GameDirector::getInstance()->loadLevelData(text, MatchVec2(0.0f, 0.0f));
  } catch (const std::exception& failure) {
    error = DriverError::oneLine(failure.what());
    // An empty string is the sign of success, so a failure without a message needs a text of its
    // own.
    if (error.empty()) error = "the level text cannot be loaded";
  }
  // This runs after a failed load too, since the exception was caught above and the director may
  // already exist.
  if (GameDirector::hasInstance()) GameDirector::getInstance()->exitGame();
  return error;
}

// One game's figures as a worker reports them to the batch.
struct GameFigures {
  // The index of the level in the batch's list, which tells the parent where to add the figures.
  size_t level = 0;
  int victory = 0;
  int over = 0;
  int stars = 0;
  long long score = 0;
  long long steps = 0;
  long long frames = 0;
  double cpu = 0.0;
};

// Sums over the games of one level; averages are worked out only when they are printed.
struct LevelTotals {
  long long games = 0;
  long long victories = 0;
  long long unfinished = 0;
  long long stars = 0;
  long long score = 0;
  long long steps = 0;
  long long frames = 0;
  double cpu = 0.0;
};

// Plays every task whose index falls to this worker and writes one line per game to fd.
void batchWorker(const DriverOptions& options, const std::vector<std::string>& texts, int32_t worker,
                 int32_t workers, int fd) {
  // Widened before multiplying, as levels times games can exceed 32 bits.
  const int64_t total = static_cast<int64_t>(texts.size()) * options.games;
  // Workers take tasks in strides, so no coordination is needed: with 3 workers, worker 1 plays
  // tasks 1, 4, 7 and so on.
  for (int64_t task = worker; task < total; task += workers) {
    // Tasks are numbered level by level. With 10 games per level, task 23 is level 2 played with
    // the base seed plus 3, so every level meets the same seeds however many workers there are.
    const size_t level = static_cast<size_t>(task / options.games);
    const uint64_t seed = options.seed + static_cast<uint64_t>(task % options.games);
    GameSetup setup;
    setup.levelPath = options.levels[level];
    setup.levelText = &texts[level];
    setup.boardSeed = seed;
    setup.aiSeed = seed;
    setup.dt = options.dt;
    setup.maxFrames = options.maxFrames;
    const double start = cpuSeconds();
    const GameOutcome outcome = runGame(setup);
    const double cpu = cpuSeconds() - start;
    char line[256];
    // The order of the fields must stay the same as in parseFigures, and each line must end in a
    // line break, which the parent uses to split the stream.
    const int length = std::snprintf(line, sizeof line, "%zu %d %d %d %d %d %" PRId64 " %.9f\n", level,
                                     outcome.victory ? 1 : 0, outcome.over ? 1 : 0, outcome.stars,
                                     outcome.score, outcome.usedSteps, outcome.frames, cpu);
    // A write may accept only part of the line, so the rest is sent from where it stopped. An
    // interrupted write is repeated.
    for (int written = 0; written < length;) {
      const ssize_t n = ::write(fd, line + written, static_cast<size_t>(length - written));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      written += static_cast<int>(n);
    }
  }
}

// All eight fields must convert; a line that is cut short is refused.
bool parseFigures(const std::string& line, GameFigures& figures) {
  return std::sscanf(line.c_str(), "%zu %d %d %d %lld %lld %lld %lf", &figures.level, &figures.victory,
                     &figures.over, &figures.stars, &figures.score, &figures.steps, &figures.frames,
                     &figures.cpu) == 8;
}

}  // namespace

int runPlay(const DriverOptions& options) {
  loadRules(options.rules);
  const std::string& levelPath = options.levels.front();
  // The level is read before the outputs are opened, because opening with "wb" empties an existing
  // file. If the read throws, earlier logs are still intact.
  const std::string text = readTextFile(levelPath, "LEVEL");
  FilePtr log = openOutput(options.logPath, "--log");
  FilePtr boardJson = openOutput(options.boardJsonPath, "--board-json");

  GameSetup setup;
  setup.levelPath = levelPath;
  setup.levelText = &text;
  setup.boardSeed = options.seed;
  setup.aiSeed = options.aiSeed.value_or(options.seed);
  setup.dt = options.dt;
  setup.maxFrames = options.maxFrames;
  // Null means that no moves were given, while an empty list is still passed as a list.
  setup.moves = options.moves ? &*options.moves : nullptr;
  // Quiet drops only the game's own text; the result line below is printed regardless.
  setup.text = options.quiet ? nullptr : stdout;
  setup.log = log.get();
  setup.boardJson = boardJson.get();
  const GameOutcome outcome = runGame(setup);
  std::fputs(resultLine(outcome).c_str(), stdout);
  std::fflush(stdout);
  if (outcome.maxFramesReached) {
    std::fprintf(stderr, "match3: %s: the game reached --max-frames %" PRId64 " without an end\n",
                 levelPath.c_str(), options.maxFrames);
    return kExitMaxFrames;
  }
  return kExitOk;
}

// Goes on after a bad level so that each file gets its line; one bad level is enough to make the
// final code kExitBadInput.
int runCheck(const DriverOptions& options) {
  loadRules(options.rules);
  int code = kExitOk;
  for (const std::string& path : options.levels) {
    std::string error;
    try {
      error = checkLevel(readTextFile(path, "LEVEL"));
    } catch (const DriverError& failure) {
      std::printf("%s\n", failure.what());
      code = kExitBadInput;
      continue;
    }
    if (error.empty()) {
      std::printf("%s: ok\n", path.c_str());
    } else {
      std::printf("%s: %s\n", path.c_str(), error.c_str());
      code = kExitBadInput;
    }
  }
  std::fflush(stdout);
  return code;
}

int runBatch(const DriverOptions& options) {
  loadRules(options.rules);
  std::vector<std::string> texts;
  for (const std::string& path : options.levels) {
    texts.push_back(readTextFile(path, "LEVEL"));
    const std::string error = checkLevel(texts.back());
    // Unlike the check command, a batch ends at the first bad level, before any worker exists.
    if (!error.empty()) throw DriverError(path, error);
  }
  const int64_t tasks = static_cast<int64_t>(texts.size()) * options.games;
  int32_t workers =
      options.jobs > 0 ? options.jobs : static_cast<int32_t>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0 when the number is unknown.
  if (workers < 1) workers = 1;
  // More workers than tasks would leave some idle: 2 levels of 3 games use at most 6.
  if (workers > tasks) workers = static_cast<int32_t>(tasks);

  // Fork copies unwritten stdio buffers, and a child that flushed its copy would print the text a
  // second time.
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<pid_t> children;
  std::vector<int> pipes;
  for (int32_t worker = 0; worker < workers; ++worker) {
    // The parent keeps the read end fds[0] and the child the write end fds[1]. The parent has to
    // close its own copy of the write end, or reading would never report the end of the stream.
    int fds[2];
    if (::pipe(fds) != 0) {
      std::fprintf(stderr, "match3: batch: cannot make a pipe: %s\n", std::strerror(errno));
      return kExitFailure;
    }
    const pid_t child = ::fork();
    if (child < 0) {
      std::fprintf(stderr, "match3: batch: cannot start a worker: %s\n", std::strerror(errno));
      return kExitFailure;
    }
    if (child == 0) {
      ::close(fds[0]);
      // The child also inherits the read ends of the workers started before it, which it has no
      // use for.
      for (int fd : pipes) ::close(fd);
      int code = kExitOk;
      try {
        batchWorker(options, texts, worker, workers, fds[1]);
      } catch (const std::exception& failure) {
        std::fprintf(stderr, "match3: batch worker: %s\n", failure.what());
        code = kExitFailure;
      }
      ::close(fds[1]);
      // The _exit below skips the flushing of stdio and the exit handlers inherited from the
      // parent, so stderr is flushed by hand.
      std::fflush(stderr);
      ::_exit(code);
    }
    ::close(fds[1]);
    children.push_back(child);
    pipes.push_back(fds[0]);
  }

  std::vector<LevelTotals> totals(texts.size());
  // Holds the unfinished line of each pipe; pipes, pending and polls share one index.
  std::vector<std::string> pending(pipes.size());
  std::vector<pollfd> polls;
  for (int fd : pipes) polls.push_back(pollfd{fd, POLLIN, 0});
  size_t open = polls.size();
  while (open > 0) {
    if (::poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t i = 0; i < polls.size(); ++i) {
      if (polls[i].fd < 0 || polls[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(polls[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ::close(polls[i].fd);
        // Poll ignores negative descriptors, so a closed pipe keeps its slot and the indexes stay
        // aligned.
        polls[i].fd = -1;
        --open;
        continue;
      }
      pending[i].append(buffer, static_cast<size_t>(n));
      // One read can bring several lines or stop inside one. Complete lines are consumed here and
      // the tail waits for the next read.
      for (size_t end; (end = pending[i].find('\n')) != std::string::npos;) {
        GameFigures figures;
        // The level is used as an index, so its range is checked first; a line that fails either
        // test is not counted.
        if (parseFigures(pending[i].substr(0, end), figures) && figures.level < totals.size()) {
          LevelTotals& level = totals[figures.level];
          ++level.games;
          level.victories += figures.victory;
          level.unfinished += figures.over ? 0 : 1;
          level.stars += figures.stars;
          level.score += figures.score;
          level.steps += figures.steps;
          level.frames += figures.frames;
          level.cpu += figures.cpu;
        }
        pending[i].erase(0, end + 1);
      }
    }
  }

  bool workerFailed = false;
  // The children are awaited only after the pipes are drained, since a worker facing a full pipe
  // would block and never exit.
  for (pid_t child : children) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A worker ended by a signal counts as failed too, not just one with a nonzero exit code.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) workerFailed = true;
  }

  bool unfinished = false;
  for (size_t i = 0; i < totals.size(); ++i) {
    const LevelTotals& level = totals[i];
    // A level without counted games is divided by 1 and so prints zeros. With 4 games and 3
    // victories the win rate is 0.750.
    const double games = level.games > 0 ? static_cast<double>(level.games) : 1.0;
    std::printf(
        "%s: games=%lld victories=%lld win_rate=%.3f mean_stars=%.2f mean_score=%.1f mean_steps=%.2f "
        "frames_per_cpu_second=%.0f unfinished=%lld\n",
        options.levels[i].c_str(), level.games, level.victories, static_cast<double>(level.victories) / games,
        static_cast<double>(level.stars) / games, static_cast<double>(level.score) / games,
        static_cast<double>(level.steps) / games,
        level.cpu > 0.0 ? static_cast<double>(level.frames) / level.cpu : 0.0, level.unfinished);
    if (level.unfinished > 0) unfinished = true;
  }
  std::fflush(stdout);
  // The totals are printed even then, but a failed worker takes precedence over unfinished games
  // in the exit code.
  if (workerFailed) {
    std::fprintf(stderr, "match3: batch: a worker failed\n");
    return kExitFailure;
  }
  return unfinished ? kExitMaxFrames : kExitOk;
}

}  // namespace match3app
