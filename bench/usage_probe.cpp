// The bench's probe of what a program uses (processor time in
// microseconds, peak memory in KiB), in two roles:
//
//   usage_probe --run NOTE PROGRAM [ARGUMENT...]
//       runs PROGRAM as its child and notes the child's usage in NOTE once it
//       has ended, then ends with the child's exit status. The child is
//       forked from this small process, not from the bench: a forked child
//       starts with its parent's memory, and the kernel counts that memory
//       in the child's peak and the dropping of it in the child's time.
//   as the next program of a hand-over (any other arguments)
//       a process keeps its usage across exec, so what it has used when this
//       program starts is what the program that handed over used: notes
//       that in handover.txt in the working directory.
//
// It is linked statically, so that it adds next to nothing to the figures.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

long microseconds(const timeval& time) { return time.tv_sec * 1000000L + time.tv_usec; }

bool note(const char* path, const rusage& usage) {
    char figures[64];
    std::snprintf(figures, sizeof figures, "%ld %ld\n", microseconds(usage.ru_utime) + microseconds(usage.ru_stime),
                  usage.ru_maxrss);
    const std::string text = figures;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

int run(const char* note_path, char** program_argv) {
    const pid_t child = ::fork();
    if (child < 0) return 127;
    if (child == 0) {
        ::execv(program_argv[0], program_argv);
        std::fprintf(stderr, "usage_probe: cannot start %s: %s\n", program_argv[0], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) return 127;
    }
    if (!note(note_path, usage)) return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::strcmp(argv[1], "--run") == 0) return run(argv[2], argv + 3);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return note("handover.txt", usage) ? 0 : 1;
}
