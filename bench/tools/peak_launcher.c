/* peak_launcher.c: runs a program and prints its peak resident memory in KiB. The kernel counts into a
 * program's peak the memory of the process that started it up to its exec, so a program started by a
 * large process reads at least that process's size; started by this small one it reads its own.
 * With "-i" first, the program starts with SIGINT blocked and pending, as the start-up benchmark runs
 * the application. The program is killed with the launcher, so that a benchmark that kills a launcher
 * overstaying its patience leaves nothing running. Usage: vorl_peak_launcher [-i] program [arguments...];
 * exit status: the program's. */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    int first = 1;
    const int interrupt = argc > 1 && strcmp(argv[1], "-i") == 0;
    if (interrupt)
        ++first;
    if (first >= argc)
        return 2;
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    if (interrupt)
        sigprocmask(SIG_BLOCK, &blocked, NULL);
    const pid_t launcher = getpid();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != launcher)
            _exit(127);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    if (child < 0)
        return 1;
    if (interrupt)
        kill(child, SIGINT);
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child)
        return 1;
    printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
