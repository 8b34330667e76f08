// A stand-in for the web service, for running the program on a machine without one:
//   ravossa-devservice [port] [--hang] [--slow]   (default 8742, on 127.0.0.1 only)
// A request under the service path is answered from the reply file of its controller and action, when
// there is one: tools/devservice/replies/<controller>.<action>.json ("light/getLight/..." reads
// light.getLight.json), sent as it stands but for "{{host}}", which becomes the host and port the request
// was sent to. Every other request gets a success envelope with an empty data object. Paths outside the
// service path are served from the files in tools/devservice/files (pictures, downloads; the update
// installer download/QorvexDL.exe with its signed manifest, made by tools/make-test-installer.sh). Each request
// is printed with its controller and action only (the values after them can be passwords), and an upload
// with its field names. With --hang it takes every request and never answers, like a service that has
// stopped responding. With --slow the files go out at 200 bytes a second, so that a download (the update
// installer) can be watched.

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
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

// The whole file, or nothing when it does not exist. Names come from request paths: only plain names
// are looked up, never anything that could climb out of the folder.
bool readFile(const std::string& folder, const std::string& name, std::string& content)
{
    if (name.empty() || name.find("..") != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    content = s.str();
    return true;
}

std::string contentType(const std::string& name)
{
    auto ends = [&](const char* e) { const std::string x(e); return name.size() >= x.size() && name.compare(name.size() - x.size(), x.size(), x) == 0; };
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    if (ends(".json")) return "application/json; charset=utf-8";
    if (ends(".manifest")) return "text/plain; charset=us-ascii";   // the update installer's signed manifest
    return "application/octet-stream";
}

}  // namespace

int main(int argc, char** argv)
{
    int port = 8742;
    bool hang = false;
    bool slow = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hang") == 0)
            hang = true;
        else if (std::strcmp(argv[i], "--slow") == 0)
            slow = true;
        else
            port = std::atoi(argv[i]);
    }
    httplib::Server server;
    server.set_tcp_nodelay(true);

    const std::string replies = RAVOSSA_DEVSERVICE_DIR "/replies";
    const std::string files = RAVOSSA_DEVSERVICE_DIR "/files";

    auto handler = [hang, slow, replies, files](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind(kServicePath, 0) != 0) {
            std::string content;
            if (req.path.size() > 1 && readFile(files, req.path.substr(1), content)) {
                if (slow) {
                    const size_t size = content.size();
                    res.set_content_provider(size, contentType(req.path),
                                             [body = std::move(content)](size_t offset, size_t length, httplib::DataSink& sink) {
                                                 std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                                 return sink.write(body.data() + offset, std::min<size_t>(length, 20));
                                             });
                } else {
                    res.set_content(content, contentType(req.path));
                }
                std::printf("%s %s\n", req.method.c_str(), req.path.c_str());
            } else {
                res.status = 404;
                std::printf("%s %s -> 404\n", req.method.c_str(), req.path.c_str());
            }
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
        std::string file = what;
        for (char& c : file)
            if (c == '/')
                c = '.';
        std::string body;
        if (!readFile(replies, file + ".json", body))
            body = envelope("{}");
        // A reply that names the service's own files (an avatar, a poster) writes {{host}} for the
        // host and port it was asked on.
        const std::string host = req.get_header_value("Host");
        for (auto at = body.find("{{host}}"); at != std::string::npos; at = body.find("{{host}}", at + host.size()))
            body.replace(at, 8, host);
        res.set_content(body, "application/json; charset=utf-8");
        std::printf("%s %s", req.method.c_str(), what.c_str());
        for (const auto& [name, part] : req.files)
            std::printf(" [%s%s%s]", name.c_str(), part.filename.empty() ? "" : " file ", part.filename.c_str());
        std::printf("\n");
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
