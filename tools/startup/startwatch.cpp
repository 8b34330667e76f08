// How long a program takes until its first window is viewable on the X display, run by hand (not a test):
//   ravossa-startwatch RUNS NAME PROGRAM [ARGS...]
// Starts PROGRAM once more than RUNS times in a HOME and runtime folder of its own (never the user's),
// and measures from the start until a top-level window titled NAME is mapped, then ends the program
// with SIGTERM. The first start, which writes the first settings, is shown apart; the median is of the
// starts after it, as a user sees them at every log-in. Prints each run in milliseconds, with the CPU
// time the program had used by then (all its threads), which a loaded machine hardly changes. Needs
// DISPLAY.

#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string windowName(xcb_connection_t* c, xcb_window_t w)
{
    for (const char* atomName : {"_NET_WM_NAME", "WM_NAME"}) {
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(atomName)), atomName), nullptr);
        if (!atom)
            continue;
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        free(atom);
        if (!p)
            continue;
        std::string name(static_cast<const char*>(xcb_get_property_value(p)), size_t(xcb_get_property_value_length(p)));
        free(p);
        if (!name.empty())
            return name;
    }
    return {};
}

// CPU time a process has used so far, all threads, in milliseconds.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(tasks.c_str());
    if (!d)
        return -1;
    double ns = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        FILE* f = std::fopen((tasks + "/" + e->d_name + "/schedstat").c_str(), "r");
        if (!f)
            continue;
        unsigned long long run = 0;
        if (std::fscanf(f, "%llu", &run) == 1)
            ns += double(run);
        std::fclose(f);
    }
    closedir(d);
    return ns / 1e6;
}

std::string freshFolder()
{
    char tmpl[] = "/tmp/ravossa-start-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: ravossa-startwatch RUNS NAME PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    const std::string name = argv[2];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "ravossa-startwatch: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    std::vector<double> times;
    std::vector<double> cpu;
    const std::string home = freshFolder();
    const std::string runtime = freshFolder();
    for (int run = 0; run <= runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            execvp(argv[3], argv + 3);
            _exit(127);
        }
        double ms = -1;
        double cpuAtMap = -1;
        int status = 0;
        bool ended = false;
        while (ms < 0 && !ended) {
            xcb_generic_event_t* e = xcb_poll_for_event(c);
            if (!e) {
                // A program that ends (or cannot start) without a window ends the watch.
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    ended = true;
                    break;
                }
                pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
                poll(&fd, 1, 20);
                if (xcb_connection_has_error(c))
                    break;
                continue;
            }
            if ((e->response_type & ~0x80) == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                if (windowName(c, m->window) == name) {
                    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                    cpuAtMap = cpuMs(pid);
                }
            }
            free(e);
        }
        if (!ended) {
            kill(pid, SIGTERM);
            waitpid(pid, &status, 0);
        }
        if (ms < 0) {
            std::fprintf(stderr, "ravossa-startwatch: %s ended without showing a window titled %s\n", argv[3], name.c_str());
            return 1;
        }
        if (run == 0) {
            std::printf("first start: %.1f ms (CPU %.1f ms)\n", ms, cpuAtMap);
            continue;
        }
        std::printf("run %d: %.1f ms (CPU %.1f ms)\n", run, ms, cpuAtMap);
        times.push_back(ms);
        cpu.push_back(cpuAtMap);
    }
    const std::string cleanup = "rm -rf '" + home + "' '" + runtime + "'";
    if (std::system(cleanup.c_str()) != 0)
        std::fprintf(stderr, "ravossa-startwatch: could not remove the run's folders\n");
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("median of %d: %.1f ms (CPU %.1f ms)\n", runs, times[times.size() / 2], cpu[cpu.size() / 2]);
    xcb_disconnect(c);
    return 0;
}
