/*
 * Spreads numbered cases over forked processes and gathers their results by case index. The
 * children write fixed-size records into one shared pipe; the parent reads until every write end
 * is closed, then reaps them. Shares of workers that could not be forked are played in this
 * process last.
 */
#include "levels/WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace inkway::levels {

namespace {

// Small enough that one write() is atomic on a pipe.
struct Wire {
  // Names the result's slot, since records from different children arrive in no fixed order.
  uint64_t index;
  uint64_t trace;
  float seconds;
  float ink;
  uint32_t won;
};
static_assert(sizeof(Wire) <= PIPE_BUF);

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

std::vector<std::optional<RunResult>> RunCases(size_t count, int workers,
                                               const std::function<CaseRunner()>& makeRunner) {
  std::vector<std::optional<RunResult>> results(count);
  if (count == 0) return results;
  // No worker is started without a case to play.
  if (workers > static_cast<int>(count)) workers = static_cast<int>(count);
  if (workers <= 1) {
    CaseRunner run = makeRunner();
    for (size_t i = 0; i < count; ++i) results[i] = run(i);
    return results;
  }
  int fds[2];
  if (::pipe(fds) != 0) return results;
  std::vector<pid_t> children;
  for (int w = 0; w < workers; ++w) {
    const pid_t pid = ::fork();
    if (pid < 0) break;
    if (pid == 0) {
      ::close(fds[0]);
      int code = 0;
      {
        // The inner block destroys the runner before _exit, which runs no destructors.
        CaseRunner run = makeRunner();
        // With 3 workers and 8 cases, child 1 takes cases 1, 4 and 7.
        for (size_t i = static_cast<size_t>(w); i < count; i += static_cast<size_t>(workers)) {
          const RunResult r = run(i);
          const Wire wire{i, r.trace, r.seconds, r.ink, r.won ? 1u : 0u};
          if (!WriteAll(fds[1], &wire, sizeof wire)) {
            code = 1;
            break;
          }
        }
      }
      // The parent owns everything inherited; leave without its exit hooks.
      ::_exit(code);
    }
    children.push_back(pid);
  }
  ::close(fds[1]);
  // The parent's own write end must be closed by now, or the read below would never see the end of
  // the pipe.
  Wire wire{};
  size_t have = 0;
  char* buf = reinterpret_cast<char*>(&wire);
  for (;;) {
    const ssize_t n = ::read(fds[0], buf + have, sizeof wire - have);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // A read may return part of a record, so bytes gather until one is complete.
    have += static_cast<size_t>(n);
    if (have < sizeof wire) continue;
    have = 0;
    if (wire.index < count) {
      RunResult r;
      r.won = wire.won != 0;
      r.seconds = wire.seconds;
      r.trace = wire.trace;
      r.ink = wire.ink;
      results[wire.index] = r;
    }
  }
  ::close(fds[0]);
  for (pid_t pid : children) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // Cases the forked workers could not take (fork failed) run here.
  if (static_cast<int>(children.size()) < workers) {
    // With 4 workers wanted and 2 forked, case 6 runs here (6 % 4 = 2), while case 5 belongs to
    // child 1 and stays empty if that child died. The runner is built only once a case needs it.
    CaseRunner run;
    for (size_t i = 0; i < count; ++i) {
      if (results[i] ||
          static_cast<int>(i % static_cast<size_t>(workers)) < static_cast<int>(children.size()))
        continue;
      if (!run) run = makeRunner();
      results[i] = run(i);
    }
  }
  return results;
}

}  // namespace inkway::levels
