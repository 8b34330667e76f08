// A stand-in for the web service, for running the program on a machine without one:
//   ravossa-devservice [port] [--hang]        (default 8742, on 127.0.0.1 only)
// Every request under the service path gets a success envelope with an empty data object; the version
// request answers with the installed version, so the update check finds nothing to do. With --hang it
// takes every request and never answers, like a service that has stopped responding.

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

const std::string kServicePath = "/screen_qorvex/public/index.php/index/";

std::string envelope(const std::string& data) { return R"({"error_code":0,"msg":"ok","data":)" + data + "}"; }

// The controller and action only: the values after them can be passwords.
std::string action(const std::string& path)
{
    const std::string rest = path.substr(kServicePath.size());
    const auto first = rest.find('/');
    if (first == std::string::npos)
        return rest;
    const auto second = rest.find('/', first + 1);
    return rest.substr(0, second);
}

}  // namespace

int main(int argc, char** argv)
{
    int port = 8742;
    bool hang = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hang") == 0)
            hang = true;
        else
            port = std::atoi(argv[i]);
    }
    httplib::Server server;
    server.set_tcp_nodelay(true);

    auto handler = [hang](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind(kServicePath, 0) != 0) {
            res.status = 404;
            std::printf("%s %s -> 404\n", req.method.c_str(), req.path.c_str());
            std::fflush(stdout);
            return;
        }
        const std::string what = action(req.path);
        if (hang) {
            std::printf("%s %s -> held, never answered\n", req.method.c_str(), what.c_str());
            std::fflush(stdout);
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        }
        std::string body = envelope("{}");
        if (what == "message/getVersion")
            body = envelope(R"({"version":"2020.12.10.1","content":""})");
        res.set_content(body, "application/json; charset=utf-8");
        std::printf("%s %s\n", req.method.c_str(), what.c_str());
        std::fflush(stdout);
    };
    server.Get(".*", handler);
    server.Post(".*", handler);

    std::printf("dev service on http://127.0.0.1:%d%s\n", port, kServicePath.c_str());
    std::fflush(stdout);
    if (!server.listen("127.0.0.1", port)) {
        std::fprintf(stderr, "ravossa-devservice: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    return 0;
}
