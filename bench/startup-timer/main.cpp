// Start-up of two programs compared as whole processes, in interleaved
// pairs. The clock runs from just before posix_spawn to the return of
// waitpid; homes, environment and the pause between runs are prepared
// outside it. Four series: a new account's empty home (a fresh one for every
// run) and a used one, each with either program first in every pair.
//
//   bench_startup_timer -n PAIRS -d WORK_DIR -- BASELINE ARGS... -- SUBJECT ARGS...
//
// "{home}" in an argument becomes the run's home folder. Prints one line per
// series and, last, the median ratio subject/baseline of all pairs with its
// spread. Exits 1 when a run fails.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

using Command = std::vector<std::string>;

struct Series {
    const char *name;
    bool freshHome;
    bool baselineFirst;
};

double nowMs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

std::string replaced(std::string text, const std::string &home)
{
    const std::string key = "{home}";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + home.size()))
        text.replace(at, key.size(), home);
    return text;
}

// The environment of a run: ours, with the home and the XDG folders under it.
std::vector<std::string> environmentFor(const std::string &home)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replacedHere = false;
        for (const char *name : { "HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_DATA_HOME=" })
            replacedHere = replacedHere || entry.rfind(name, 0) == 0;
        if (!replacedHere)
            env.push_back(entry);
    }
    env.push_back("HOME=" + home);
    return env;
}

std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> out;
    for (std::string &s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Milliseconds from spawn to exit of `command` run in `home`.
double timeOne(const Command &command, const std::string &home)
{
    std::vector<std::string> args;
    for (const std::string &arg : command)
        args.push_back(replaced(arg, home));
    std::vector<std::string> env = environmentFor(home);
    std::vector<char *> argv = pointers(args);
    std::vector<char *> envp = pointers(env);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const double start = nowMs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    if (spawned == 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }
    const double end = nowMs();
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_startup_timer: %s failed (%s)\n", argv[0],
            spawned != 0 ? std::strerror(spawned) : "exit status not 0");
        std::exit(1);
    }
    return end - start;
}

double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t low = size_t(at);
    const size_t high = std::min(low + 1, v.size() - 1);
    return v[low] + (v[high] - v[low]) * (at - double(low));
}

std::string freshHome(const std::string &work)
{
    std::string pattern = work + "/home-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("bench_startup_timer: mkdtemp");
        std::exit(1);
    }
    return pattern;
}

void settle()
{
    // Lets the X server finish with the last client before the next starts.
    const timespec t { 0, 50 * 1000 * 1000 };
    nanosleep(&t, nullptr);
}

int usage()
{
    std::fprintf(stderr, "usage: bench_startup_timer -n PAIRS -d WORK_DIR -- BASELINE... -- SUBJECT...\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int pairs = 0;
    std::string work;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc)
            pairs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "-d") == 0 && i + 1 < argc)
            work = argv[++i];
        else
            return usage();
    }
    Command baseline, subject;
    Command *filling = nullptr;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            filling = filling ? &subject : &baseline;
            continue;
        }
        filling->push_back(argv[i]);
    }
    if (pairs < 1 || work.empty() || baseline.empty() || subject.empty())
        return usage();

    // The used home: both programs have run in it before.
    const std::string used = work + "/used-home";
    mkdir(used.c_str(), 0700);
    for (int warm = 0; warm < 3; ++warm) {
        timeOne(baseline, used);
        timeOne(subject, used);
    }

    const Series series[] = {
        { "new empty home, baseline first", true, true },
        { "new empty home, simulator first", true, false },
        { "used home, baseline first", false, true },
        { "used home, simulator first", false, false },
    };
    std::printf("start-up to the first paint of both windows, whole processes under Xvfb,\n"
                "%d interleaved pairs a series (ms: medians; ratio: median of the pairs' ratios, p25-p75)\n",
        pairs);
    std::printf("  %-34s %10s %10s   %s\n", "series", "simulator", "baseline", "ratio");
    std::vector<double> allRatios;
    double worst = 0;
    for (const Series &s : series) {
        std::vector<double> base, subj, ratios;
        for (int p = 0; p < pairs; ++p) {
            const std::string home = s.freshHome ? freshHome(work) : used;
            double b = 0, m = 0;
            if (s.baselineFirst) {
                b = timeOne(baseline, home);
                settle();
                m = timeOne(subject, s.freshHome ? freshHome(work) : used);
            } else {
                m = timeOne(subject, home);
                settle();
                b = timeOne(baseline, s.freshHome ? freshHome(work) : used);
            }
            settle();
            base.push_back(b);
            subj.push_back(m);
            ratios.push_back(m / b);
        }
        const double median = quantile(ratios, 0.5);
        worst = std::max(worst, median);
        allRatios.insert(allRatios.end(), ratios.begin(), ratios.end());
        std::printf("  %-34s %10.1f %10.1f   %.2f (%.2f-%.2f)\n", s.name, quantile(subj, 0.5),
            quantile(base, 0.5), median, quantile(ratios, 0.25), quantile(ratios, 0.75));
    }
    std::printf(
        "median ratio %.2f over %zu pairs, spread (p25-p75) %.2f-%.2f, worst series %.2f (goal <= 1.10)\n",
        quantile(allRatios, 0.5), allRatios.size(), quantile(allRatios, 0.25), quantile(allRatios, 0.75),
        worst);
    return 0;
}
