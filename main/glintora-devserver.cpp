// glintora-devserver: the consent server and the promotion service on loopback, answered from
// sample data, for development runs and the tests. Not part of the shipped game.
#include <CLI/CLI.hpp>
#include <httplib.h>

#include <pthread.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

#include "devserver/RequestLog.h"
#include "devserver/Routes.h"

namespace {

// SIGINT and SIGTERM are taken by one thread with sigwait, never by a handler: stopping the
// server takes locks, which a signal handler must not.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// The sample data installed beside the executable (share/glintora/devserver), else the checkout's.
std::filesystem::path defaultData() {
    std::error_code ec;
    auto installed = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "../share/glintora/devserver";
    if (!ec && std::filesystem::is_directory(installed, ec)) return installed.lexically_normal();
    return GLINTORA_DEVSERVER_DATA;
}

}  // namespace

int main(int argc, char** argv) {
    sigset_t blocked = stopSignals();
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);  // every thread made from here on inherits it
    CLI::App app("Glintora's development consent and promotion services", "glintora-devserver");
    int port = 8765;
    std::filesystem::path data = defaultData();
    app.add_option("--port", port, "Loopback port; 0 picks a free one (the `listening` line says which)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data", data, "Folder of the sample data (consent/, promo/)")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    devserver::RequestLog log(std::cout);
    httplib::Server server;
    devserver::addConsentRoutes(server, data, log);
    devserver::addPromoRoutes(server, data, log);
    server.set_error_handler([&log](const httplib::Request& request, httplib::Response& response) {
        if (response.status == 404) log.request(request, response.status);
    });

    int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) {
        std::cerr << "glintora-devserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::thread stopper([&server, set = stopSignals()] {
        int signal = 0;
        sigwait(&set, &signal);
        // A stop asked for before the server runs would do nothing and leave it running for good.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.stop();
    });
    stopper.detach();
    log.write({{"event", "listening"}, {"host", "127.0.0.1"}, {"port", bound}, {"data", data.string()}});
    server.listen_after_bind();
    log.write({{"event", "stopped"}});
    return 0;
}
